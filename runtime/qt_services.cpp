#include "qt_services.h"

#include "bell.h"
#include "program_end.h"
#include "question_box.h"
#include "system_timer.h"

#include <QApplication>

#include <chrono>

namespace rt {

QtServices::QtServices() { randomize(); }

QtServices::~QtServices() = default;

void QtServices::randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<std::mt19937::result_type>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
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
    // The sound library is opened at the first bell, not at start-up.
    if (!themeLoaded_) {
        themeLoaded_ = true;
        theme_ = loadSoundTheme();
    }
    // A theme that cannot play (no sound server, no sound card) is not tried again:
    // every attempt would cost time.
    if (!ringBell(theme_.get(), [] { QApplication::beep(); }))
        theme_.reset();
}

TimerBackend* QtServices::createTimer(std::function<void()> onTick)
{
    return createSystemTimer(std::move(onTick));
}

void QtServices::quit() { leaveEventLoop(); }

} // namespace rt
