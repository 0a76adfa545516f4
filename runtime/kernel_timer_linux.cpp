#include "kernel_timer.h"

#include "system_timer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace rt {

namespace {

timespec fromMs(int ms)
{
    return {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
}

timespec fromNs(long long ns) { return {static_cast<time_t>(ns / 1'000'000'000LL), static_cast<long>(ns % 1'000'000'000LL)}; }

// Timers started within a millisecond of each other (a window's, started as it loads)
// count their periods from one moment, so that those of a period expire together and
// the program wakes once for all of them: the egg game's two 10 ms timers cost one
// wake-up a period, not two. The first tick comes one interval after that moment.
long long sharedOrigin()
{
    static long long origin = 0;
    static bool set = false;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long at = now.tv_sec * 1'000'000'000LL + now.tv_nsec;
    if (!set || at - origin > 1'000'000) {
        origin = at;
        set = true;
    }
    return origin;
}

} // namespace

KernelTimer::KernelTimer(std::function<void()> onTick)
    : onTick_(std::move(onTick))
    , fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (fd_ < 0) {
        fallBack("timerfd_create");
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &KernelTimer::expired);
}

KernelTimer::~KernelTimer()
{
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
}

bool KernelTimer::onKernelTimer() const { return fd_ >= 0; }

void KernelTimer::fallBack(const char* why)
{
    static bool said = false;
    if (!said) {
        said = true;
        std::fprintf(stderr, "Vendrily: %s failed (%s); Qt's precise timers keep the time instead.\n", why,
                     std::strerror(errno));
    }
    delete notifier_;
    notifier_ = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!fallback_) {
        fallback_ = new QTimer(this);
        fallback_->setTimerType(Qt::PreciseTimer);
        connect(fallback_, &QTimer::timeout, this, [this] {
            if (running_ && onTick_)
                onTick_();
        });
    }
}

void KernelTimer::start(int intervalMs)
{
    running_ = true;
    if (fd_ >= 0) {
        const itimerspec period{fromMs(intervalMs), fromNs(sharedOrigin() + intervalMs * 1'000'000LL)};
        if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &period, nullptr) == 0)
            return;
        fallBack("timerfd_settime");
    }
    fallback_->start(intervalMs);
}

void KernelTimer::stop()
{
    running_ = false;
    if (fd_ >= 0) {
        const itimerspec off{};
        timerfd_settime(fd_, 0, &off, nullptr); // a timer that cannot be stopped is not running_ either
    }
    if (fallback_)
        fallback_->stop();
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
    // Expirations missed while the process stalled are folded into one tick.
    std::uint64_t expirations = 0;
    if (::read(fd_, &expirations, sizeof expirations) != sizeof expirations)
        return;
    if (running_ && onTick_)
        onTick_();
}

TimerBackend* createSystemTimer(std::function<void()> onTick) { return new KernelTimer(std::move(onTick)); }

} // namespace rt
