#include "qt_services.h"

#include "kernel_timer.h"
#include "question_box.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

#include <chrono>

namespace rt {

QtServices::QtServices() { randomize(); }

void QtServices::randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    generator_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

float QtServices::rnd()
{
    // 24 random bits fill a float's mantissa exactly: the largest value is 1 - 2^-24.
    return static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
}

int QtServices::msgBox(QWidget* owner, const Text& prompt, int buttons, const Text& title)
{
    return ask(owner, prompt, buttons, title);
}

void QtServices::beep()
{
    // Many desktops keep the X bell silent. The desktop's own event sound, through the
    // sound theme's player, is heard wherever event sounds are on; it runs as a separate
    // process, so the game goes on at once. Without it, the windowing system's bell.
    static const QString player = QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play"));
    if (!player.isEmpty()
        && QProcess::startDetached(player, {QStringLiteral("--id=bell"), QStringLiteral("--description=Vendrily")}))
        return;
    QApplication::beep();
}

TimerBackend* QtServices::createTimer(std::function<void()> onTick)
{
    return new KernelTimer(std::move(onTick));
}

void QtServices::quit() { QCoreApplication::exit(0); }

} // namespace rt
