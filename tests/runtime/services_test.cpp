// The real services where they reach outside the program.
#include "support/events.h"

#include "runtime/bell.h"
#include "runtime/qt_services.h"
#include "runtime/question_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <dlfcn.h>
#endif
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The bell is played in the program itself: no program is started for it, and none is
// looked up on PATH, whatever lies there.
TEST(QtServicesTest, TheBellStartsNoProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString note = dir.filePath("called");
    for (const char* name : {"canberra-gtk-play", "paplay", "aplay"}) {
        QFile player(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(player.open(QIODevice::WriteOnly));
        player.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(note).toUtf8());
        player.close();
        player.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", (dir.path() + ':' + QString::fromUtf8(path)).toUtf8());
    {
        rt::QtServices services;
        services.beep();
        services.beep();
    }
    QTest::qWait(1000);
    qputenv("PATH", path);
    EXPECT_FALSE(QFile::exists(note)) << "a sound player was started";
}

// The theme's bell where it plays, else the windowing system's.
TEST(QtServicesTest, TheBellFallsBackToTheSystemBell)
{
    struct Theme : rt::SoundTheme {
        bool plays = true;
        std::vector<std::string> asked;
        bool play(const char* id) override
        {
            asked.push_back(id);
            return plays;
        }
    };
    const struct {
        const char* what;
        bool theme, plays;
        int systemBells;
    } cases[] = {{"the theme plays", true, true, 0}, {"the theme fails", true, false, 1}, {"no theme", false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Theme theme;
        theme.plays = c.plays;
        int systemBells = 0;
        EXPECT_EQ(rt::ringBell(c.theme ? &theme : nullptr, [&] { ++systemBells; }), c.systemBells == 0);
        EXPECT_EQ(systemBells, c.systemBells);
        EXPECT_EQ(theme.asked, c.theme ? std::vector<std::string>{"bell"} : std::vector<std::string>{});
    }
}

// ./check installs libcanberra: the bell finds it and makes its context.
TEST(QtServicesTest, TheDesktopsSoundLibraryIsFoundWhereInstalled)
{
    EXPECT_NE(rt::loadSoundTheme(), nullptr);
}

// What `run` writes on standard error, the stream itself and not only Qt's messages.
std::string standardErrorDuring(const std::function<void()>& run)
{
    QTemporaryFile file;
    if (!file.open())
        return "(no temporary file)";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return file.readAll().toStdString();
}

// The bell says nothing on the terminal, whether it plays or not: on a machine without
// a sound card (a builder, a container) the sound library's attempt
// fails, and its reasons are no business of the player's.
TEST(QtServicesTest, TheBellIsQuietOnTheTerminal)
{
    EXPECT_EQ(standardErrorDuring([] {
                  rt::QtServices services;
                  services.beep();
              }),
              "");
}

#ifndef _WIN32 // Windows' sound scheme is no library of the program's
// A theme that cannot play (no sound card) is let go at the first bell, but the sound
// library stays: its sound system keeps state of its own for the process, which
// unloading the library would leak.
TEST(QtServicesTest, TheSoundLibraryStaysLoadedOnceItsThemeIsLetGo)
{
    rt::loadSoundTheme().reset();
    void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr) << "the library was unloaded with its theme";
    if (library)
        dlclose(library);
}
#endif

TEST(QtServicesTest, APromptsCarriageReturnsStartNewLines)
{
    EXPECT_EQ(rt::promptLines("skóre: 5\rChceš opäť hrať?"), "skóre: 5\nChceš opäť hrať?");
    EXPECT_EQ(rt::promptLines("\r\r"), "\n\n");
    EXPECT_EQ(rt::promptLines("bez zmeny"), "bez zmeny");
}

TEST(QtServicesTest, DrawsLieInTheHalfOpenUnitInterval)
{
    rt::QtServices services;
    services.randomize();
    for (int i = 0; i < 100000; ++i) {
        const float r = services.rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ASSERT_LT(int(r * 9), 9);
    }
}

} // namespace

namespace {

// The real question box: Slovak buttons, Yes the default, and timers of loaded windows
// tick on while it waits.
TEST(QtServicesTest, TheQuestionBoxAnswersInSlovakWhileTimersTickOn)
{
    rt::QtServices services;
    int ticks = 0;
    rt::TimerBackend* timer = services.createTimer([&] { ++ticks; });
    timer->start(10);
    int ticksWhenOpen = -1;
    QString yes, no, defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (ticksWhenOpen < 0)
            ticksWhenOpen = ticks;
        if (ticks < ticksWhenOpen + 3)
            return; // let the timer show that it runs on
        poll.stop();
        icon = box->icon();
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::No)->click();
    });
    poll.start();
    const int answer = services.msgBox(nullptr, "Otázka?", rt::YesNo + rt::QuestionIcon, "Titulok");
    timer->dispose();
    EXPECT_EQ(answer, rt::No);
    EXPECT_GE(ticks, ticksWhenOpen + 3);
    EXPECT_EQ(yes, "Áno");
    EXPECT_EQ(no, "Nie");
    EXPECT_EQ(defaultButton, "Áno");
    EXPECT_EQ(icon, QMessageBox::Question);
}

} // namespace
