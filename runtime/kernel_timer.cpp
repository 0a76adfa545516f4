#include "kernel_timer.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

namespace rt {

namespace {

timespec fromMs(int ms)
{
    return {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
}

} // namespace

KernelTimer::KernelTimer(std::function<void()> onTick)
    : onTick_(std::move(onTick))
    , fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (fd_ < 0)
        qFatal("timerfd_create failed");
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &KernelTimer::expired);
}

KernelTimer::~KernelTimer()
{
    delete notifier_;
    ::close(fd_);
}

void KernelTimer::start(int intervalMs)
{
    const int ms = intervalMs > 0 ? intervalMs : 1;
    const itimerspec period{fromMs(ms), fromMs(ms)};
    timerfd_settime(fd_, 0, &period, nullptr);
    running_ = true;
}

void KernelTimer::stop()
{
    const itimerspec off{};
    timerfd_settime(fd_, 0, &off, nullptr);
    running_ = false;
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

} // namespace rt
