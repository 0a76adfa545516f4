// The periodic timer on Windows, which has no timerfd: Qt's precise timer, which Qt serves
// from Windows' multimedia timer at a millisecond's resolution whatever its interval, with
// the system clock raised to a millisecond for the whole run (timeBeginPeriod), so that no
// wait of the event loop rounds to Windows' usual 15.6 ms clock tick either.
//
// Qt delivers no timer event to a timer whose previous event is still being handled, so a
// tick whose handler waits in a modal message box would hold its own timer until the box
// closes. The timer therefore only posts each tick, and the tick runs from the event
// queue, which the box's own event loop keeps delivering: like the timerfd, the timer
// ticks on while a handler of its own waits. Expirations missed while the program stalled
// fold into the one tick that is posted, as the timerfd folds them.
#include "system_timer.h"

#include <QTimer>

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

namespace rt {

namespace {

class PostedTimer : public QObject, public TimerBackend {
public:
    explicit PostedTimer(std::function<void()> onTick);

    void start(int intervalMs) override;
    void stop() override;
    void dispose() override;

private:
    void tick(std::uint64_t generation);

    std::function<void()> onTick_;
    QTimer* timer_;
    // Counts starts and stops: a tick posted before the latest one is dropped, so that
    // stopping leaves no tick behind and starting again waits a whole interval.
    std::uint64_t generation_ = 0;
    // A tick is waiting in the queue.
    bool posted_ = false;
    bool running_ = false;
};

void raiseTimerResolution()
{
    // Once for the process; Windows puts the resolution back when the process ends.
    static const bool raised = timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)raised;
}

PostedTimer::PostedTimer(std::function<void()> onTick)
    : onTick_(std::move(onTick))
    , timer_(new QTimer(this))
{
    raiseTimerResolution();
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, this, [this] {
        if (posted_)
            return;
        posted_ = true;
        QMetaObject::invokeMethod(this, [this, generation = generation_] { tick(generation); }, Qt::QueuedConnection);
    });
}

void PostedTimer::start(int intervalMs)
{
    running_ = true;
    ++generation_;
    posted_ = false;
    timer_->start(intervalMs);
}

void PostedTimer::stop()
{
    running_ = false;
    ++generation_;
    posted_ = false;
    timer_->stop();
}

void PostedTimer::dispose()
{
    // The tick that is running now may be the one that let the timer go: keep its
    // function alive until the object itself goes.
    stop();
    deleteLater();
}

void PostedTimer::tick(std::uint64_t generation)
{
    if (generation != generation_)
        return;
    posted_ = false;
    if (running_ && onTick_)
        onTick_();
}

} // namespace

TimerBackend* createSystemTimer(std::function<void()> onTick) { return new PostedTimer(std::move(onTick)); }

} // namespace rt
