#include "posted_timer.h"

#include "system_timer.h"

#include <QTimer>

namespace rt {

PostedTimer::PostedTimer(std::function<void()> onTick)
    : onTick_(std::move(onTick))
    , timer_(new QTimer(this))
{
    preparePostedTimers();
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (posted_)
            return;
        posted_ = true;
        QMetaObject::invokeMethod(this, [this, generation = generation_] { wake(generation); }, Qt::QueuedConnection);
    });
}

void PostedTimer::start(int intervalMs)
{
    running_ = true;
    ++generation_;
    posted_ = false;
    schedule_ = {std::chrono::steady_clock::now(), std::chrono::milliseconds(intervalMs), 0};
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

void PostedTimer::wake(std::uint64_t generation)
{
    if (generation != generation_)
        return;
    posted_ = false;
    const std::int64_t due = ticksDue(schedule_);
    // A tick may stop or restart its own timer, or wait in a question box while later
    // wake-ups deliver the ticks owed meanwhile.
    while (running_ && generation == generation_ && schedule_.delivered < due) {
        ++schedule_.delivered;
        tickDelivered(schedule_);
        if (onTick_)
            onTick_();
    }
}

TimerBackend* createSystemTimer(std::function<void()> onTick) { return new PostedTimer(std::move(onTick)); }

} // namespace rt
