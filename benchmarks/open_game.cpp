// Opening a game: from a click on its menu button to the game window's first paint,
// repeated for each game in turn; each opening is closed again by the close box, which
// brings the menu back.
//
//   bench_open_game [ROUNDS]
#include "measure.h"

#include "menu/application.h"
#include "menu/display.h"
#include "menu/program.h"
#include "runtime/qt_services.h"
#include "runtime/runtime.h"

#include <QMouseEvent>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A left click in the middle of a widget, as the mouse gives it.
void click(QWidget* widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    menu::pickDisplay(); // as the program starts itself
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    menu::setUpApplication();
    rt::QtServices services;
    rt::Runtime runtime(services);
    menu::Program program(runtime);

    // The window whose first paint is awaited, by its form's name; the menu repaints
    // under a pressed button, and that paint must not count.
    QString awaited = QStringLiteral("Form1");
    QWidget* painted = nullptr;
    long long paintedAt = 0;
    bench::FirstPaint firstPaint([&](QWidget* window) { return window->objectName() == awaited; },
                                 [&](QWidget* window, long long at) {
                                     painted = window;
                                     paintedAt = at;
                                 });
    const auto await = [&](const rt::Form& form) {
        awaited = QString::fromUtf8(form.name());
        painted = nullptr;
        firstPaint.rearm();
    };
    const auto waitForPaint = [&](const rt::Form& form) {
        return bench::spinUntil([&] { return painted && painted == form.window(); }, 10'000, 1);
    };

    program.start();
    if (!waitForPaint(program.Form1)) {
        std::fputs("the menu was never painted\n", stderr);
        return 1;
    }
    bench::spin(300);

    struct Game {
        const char* name;
        rt::Button& button;
        rt::Form& window;
        std::vector<double> ms;
    };
    Game games[] = {
        {"eggs", program.Form1.Command1, program.vendrila1, {}},
        {"hats", program.Form1.Command2, program.vendrila2, {}},
        {"slots", program.Form1.Command3, program.vendrila3, {}},
    };
    std::vector<double> all;
    for (int round = 0; round < rounds; ++round) {
        for (Game& game : games) {
            await(game.window);
            const long long clickedAt = bench::nowNs();
            click(game.button.widget());
            if (!waitForPaint(game.window)) {
                std::fprintf(stderr, "%s: the game window was never painted\n", game.name);
                return 1;
            }
            game.ms.push_back(static_cast<double>(paintedAt - clickedAt) / 1e6);
            all.push_back(game.ms.back());
            bench::spin(200);

            await(program.Form1);
            game.window.window()->close(); // the close box
            if (!waitForPaint(program.Form1)) {
                std::fputs("the menu did not come back\n", stderr);
                return 1;
            }
            bench::spin(200);
        }
    }

    std::printf("opening a game: click on its menu button to the game window's first paint (%d openings each)\n",
                rounds);
    std::printf("  %-6s %8s %8s %8s\n", "game", "median", "min", "max");
    double slowest = 0;
    for (const Game& game : games) {
        const double m = bench::median(game.ms);
        slowest = std::max(slowest, m);
        std::printf("  %-6s %8.1f %8.1f %8.1f ms\n", game.name, m, *std::min_element(game.ms.begin(), game.ms.end()),
                    *std::max_element(game.ms.begin(), game.ms.end()));
    }
    std::printf("open_game_ms_all: %.1f\n", bench::median(all));
    std::printf("open_game_ms: %.1f\n", slowest);
    std::fflush(stdout);
    runtime.End();
    return 0;
}
