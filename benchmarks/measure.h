#pragma once

// What the benchmarks share: the monotonic clock, CPU time, medians and percentiles,
// waiting in the event loop, and watching for a window's first paint.

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

inline long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// User plus system time of the whole process (every thread), in nanoseconds.
inline long long cpuNs()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ns = [](const FILETIME& t) {
        return static_cast<long long>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 100;
    };
    return ns(kernel) + ns(user);
#else
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ns = [](const timeval& t) { return t.tv_sec * 1'000'000'000LL + t.tv_usec * 1000LL; };
    return ns(u.ru_utime) + ns(u.ru_stime);
#endif
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The nearest-rank percentile (0 < p <= 100) of a sample.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t rank = static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size()) + 0.999999);
    rank = std::clamp<std::size_t>(rank, 1, values.size());
    return values[rank - 1];
}

// Runs the event loop for `ms` milliseconds; the one timer that ends it is the only
// wake-up it adds.
inline void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds, looking every `pollMs`; false on timeout.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 5)
{
    const long long deadline = nowNs() + timeoutMs * 1'000'000LL;
    while (!done()) {
        if (nowNs() >= deadline)
            return false;
        spin(pollMs);
    }
    return true;
}

// Notes when a top-level window has been painted and shown for the first time: on its
// first paint event a queued call is made, which runs once the whole repaint (the
// children too) has been flushed to the screen.
class FirstPaint : public QObject {
public:
    // `watch` picks the windows of interest; `painted` gets the window and the time.
    FirstPaint(std::function<bool(QWidget*)> watch, std::function<void(QWidget*, long long)> painted)
        : watch_(std::move(watch))
        , painted_(std::move(painted))
    {
        qApp->installEventFilter(this);
    }

    // Watch for the next first paint again (a window shown anew is a new window).
    void rearm() { armed_ = true; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (armed_ && event->type() == QEvent::Paint && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget->isWindow() && watch_(widget)) {
                armed_ = false;
                QMetaObject::invokeMethod(
                    this, [this, window = QPointer<QWidget>(widget)] {
                        if (window)
                            painted_(window, nowNs());
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> watch_;
    std::function<void(QWidget*, long long)> painted_;
    bool armed_ = true;
};

} // namespace bench
