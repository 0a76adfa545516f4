// Captures the menu's three previews from the game windows themselves, each staged in
// the moment the menu shows: the egg game in play, the hat game after its last pick,
// and the slot machine after a winning spin.
#include "frame.h"
#include "staging_services.h"

#include "menu/program.h"
#include "runtime/runtime.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

float draw(int k, int n) { return (static_cast<float>(k) + 0.5f) / static_cast<float>(n); }

void stageEggs(eggs::EggWindow& w)
{
    w.Show();
    w.skore = 12;
    w.Label1.setCaption("Skóre: " + rt::Str(w.skore));
    w.cas = 37;
    w.Label2.setCaption("Čas: " + rt::Str(w.cas));
    // One egg on its way down over the basket's column; the others still above the window.
    w.vajicko1.setLeft(1920);
    w.vajicko1.setTop(1320);
    w.vajicko2.setLeft(2880);
    w.vajicko2.setTop(600);
    w.Image1.setLeft(1440);
}

void stageHats(hats::HatWindow& w, StagingServices& services)
{
    w.Show();
    // Four misses and a last pick that finds the ball under the third hat: 1 point.
    for (int round = 0; round < 5; ++round) {
        services.draws.push_back(draw(2, 3));
        w.Command1_Click();
        if (round < 4)
            w.klobuk1_Click();
        else
            w.klobuk3_Click();
    }
}

void stageSlots(slots::SlotWindow& w, StagingServices& services)
{
    w.Show();
    // A run of luck: three nines pay 900, which brings the money to 2200 and the wins to 30.
    w.peniaze = 1500;
    w.vyhier = 27;
    for (int reel = 0; reel < 3; ++reel)
        services.draws.push_back(draw(8, 9));
    w.Command1_Click();
    w.Timer1_Timer();
    w.Command1_Click();
}

bool save(rt::Form& form, QSize size, const QString& path)
{
    form.flush();
    const QImage image = framedCapture(form.window(), size);
    if (!image.save(path, "JPEG", 92)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s  %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/menu/");

    StagingServices services;
    rt::Runtime runtime(services);
    menu::Program program(runtime);

    stageEggs(program.vendrila1);
    stageHats(program.vendrila2, services);
    stageSlots(program.vendrila3, services);
    const bool ok = save(program.vendrila1, {265, 259}, dir + QStringLiteral("preview_eggs.jpg"))
        && save(program.vendrila2, {201, 198}, dir + QStringLiteral("preview_hats.jpg"))
        && save(program.vendrila3, {200, 148}, dir + QStringLiteral("preview_slots.jpg"));
    runtime.End();
    return ok ? 0 : 1;
}
