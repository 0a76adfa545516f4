// The real services where they reach outside the program.
#include "support/events.h"

#include "runtime/qt_services.h"
#include "runtime/question_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(QtServicesTest, BeepAsksTheDesktopsSoundThemeForItsBellAndReturnsAtOnce)
{
    // A stand-in for the sound theme's player that notes how it was called.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString note = dir.filePath("called");
    QFile player(dir.filePath("canberra-gtk-play"));
    ASSERT_TRUE(player.open(QIODevice::WriteOnly));
    player.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(note).toUtf8());
    player.close();
    player.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", (dir.path() + ':' + qEnvironmentVariable("PATH")).toUtf8());

    rt::QtServices services;
    services.beep();
    ASSERT_TRUE(testing_support::waitFor([&] { return QFile::exists(note); }, 20000));
    QFile called(note);
    ASSERT_TRUE(called.open(QIODevice::ReadOnly));
    EXPECT_EQ(called.readAll().trimmed(), "--id=bell --description=Vendrily");
}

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
