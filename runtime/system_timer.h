#pragma once

#include "services.h"

#include <functional>

namespace rt {

// The real services' periodic timer, the platform's own, chosen by the build: the
// kernel's timerfd on Linux (kernel_timer_linux.cpp), a timer that posts its ticks on
// Windows (posted_timer_windows.cpp), one timeout shared by the page's timers in the
// browser (page_timer_web.cpp). Each keeps ticking while a handler of its own waits in a
// modal message box. The timer is a QObject of its own, freed by dispose().
TimerBackend* createSystemTimer(std::function<void()> onTick);

} // namespace rt
