// The periodic timer on Windows, which has no timerfd: Qt's precise timer, which Qt serves
// from Windows' multimedia timer at a millisecond's resolution whatever its interval,
// with the system clock raised to a millisecond for the whole run (timeBeginPeriod), so
// that no wait of the event loop rounds to Windows' usual 15.6 ms clock tick either.
//
// Qt delivers no timer event to a timer whose previous event is still being handled, so
// a tick whose handler waits in a modal message box would hold its own timer until the
// box closes. The timer therefore only posts each tick, and the tick runs from the event
// queue, which the box's own event loop keeps delivering: like the timerfd, the timer
// ticks on while a handler of its own waits.
#include "kernel_timer.h"

#include <QTimer>

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

namespace rt {

namespace {

class TickTimer : public QTimer {
public:
    using QTimer::QTimer;
    // Counts starts and stops: a tick posted before the latest one is dropped, so that
    // stopping leaves no tick behind and starting again waits a whole interval.
    std::uint64_t generation = 0;
    // A tick is waiting in the queue: expirations missed while the program stalled
    // fold into that one tick.
    bool posted = false;
};

TickTimer* tickTimer(QTimer* timer) { return static_cast<TickTimer*>(timer); }

void raiseTimerResolution()
{
    // Once for the process; Windows puts the resolution back when the process ends.
    static const bool raised = timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)raised;
}

} // namespace

KernelTimer::KernelTimer(std::function<void()> onTick)
    : onTick_(std::move(onTick))
{
    raiseTimerResolution();
    auto* timer = new TickTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        if (timer->posted)
            return;
        timer->posted = true;
        QMetaObject::invokeMethod(
            this,
            [this, timer, generation = timer->generation] {
                if (generation != timer->generation)
                    return;
                timer->posted = false;
                expired();
            },
            Qt::QueuedConnection);
    });
    fallback_ = timer;
}

KernelTimer::~KernelTimer() = default;

bool KernelTimer::onKernelTimer() const { return true; }

void KernelTimer::start(int intervalMs)
{
    running_ = true;
    TickTimer* timer = tickTimer(fallback_);
    ++timer->generation;
    timer->posted = false;
    timer->start(intervalMs);
}

void KernelTimer::stop()
{
    running_ = false;
    TickTimer* timer = tickTimer(fallback_);
    ++timer->generation;
    timer->posted = false;
    timer->stop();
}

void KernelTimer::dispose()
{
    // The tick that is running now may be the one that let the timer go: keep its
    // function alive until the object itself goes.
    stop();
    deleteLater();
}

void KernelTimer::expired()
{
    if (running_ && onTick_)
        onTick_();
}

} // namespace rt
