#pragma once

#include "services.h"

#include <functional>

namespace rt {

// The real services' periodic timer, the platform's own, chosen by the build: the
// kernel's timerfd on Linux (KernelTimer), a timer that posts its ticks on Windows and in
// the browser (PostedTimer). Either keeps ticking while a handler of its own waits in a
// modal message box. The timer is a QObject of its own, freed by dispose().
TimerBackend* createSystemTimer(std::function<void()> onTick);

} // namespace rt
