#pragma once

#include "services.h"

#include <QObject>

#include <chrono>
#include <cstdint>

class QTimer;

namespace rt {

// The periodic timer where there is no kernel timer to read: on Windows and in the
// browser. Qt's precise timer only posts each wake-up, and the ticks run from the event
// queue, which a modal message box's own event loop keeps delivering: the timer ticks on
// while a handler of its own waits in the box (Qt delivers no timer event to a timer
// whose previous one is still being handled). How many ticks a wake-up delivers is the
// platform's (posted_timer_windows.cpp, posted_timer_web.cpp).
class PostedTimer : public QObject, public TimerBackend {
    Q_OBJECT
public:
    explicit PostedTimer(std::function<void()> onTick);

    void start(int intervalMs) override;
    void stop() override;
    void dispose() override;

    // One run of the timer, from its latest start.
    struct Schedule {
        std::chrono::steady_clock::time_point started;
        std::chrono::milliseconds interval{0};
        std::int64_t delivered = 0;
    };

private:
    void wake(std::uint64_t generation);

    std::function<void()> onTick_;
    QTimer* timer_;
    Schedule schedule_;
    // Counts starts and stops: a wake-up posted before the latest one is dropped, so that
    // stopping leaves no tick behind and starting again waits a whole interval.
    std::uint64_t generation_ = 0;
    // A wake-up is waiting in the queue: more of them would owe nothing more.
    bool posted_ = false;
    bool running_ = false;
};

// What differs by platform:
// Readies the system's clock before the first timer starts.
void preparePostedTimers();
// The ticks owed by the time of this wake-up, counted from the start; may also let go of
// ticks (raise `delivered`) that are too late to be worth delivering.
std::int64_t ticksDue(PostedTimer::Schedule& schedule);
// A tick is delivered.
void tickDelivered(const PostedTimer::Schedule& schedule);

} // namespace rt
