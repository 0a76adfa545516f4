#include "qt_services.h"

#include "bell.h"
#include "kernel_timer.h"
#include "question_box.h"

#include <QApplication>

#include <chrono>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
    return new KernelTimer(std::move(onTick));
}

void QtServices::quit()
{
#ifdef __EMSCRIPTEN__
    // In the browser the application's exec() never returns, and leaving its loop would
    // leave the page with nothing on it: the program ends its runtime, which the page
    // hears of and offers to start it again. It ends from a callback of emscripten's own,
    // which takes the end as one (a browser's event handler would report it as an error),
    // and, as on the desktop, after the caller's event is over.
    emscripten_async_call([](void*) { emscripten_force_exit(0); }, nullptr, 0);
#else
    QCoreApplication::exit(0);
#endif
}

} // namespace rt
