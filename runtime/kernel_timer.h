#pragma once

#include "services.h"

#include <QObject>

class QSocketNotifier;
class QTimer;

namespace rt {

// The periodic timer on Linux: the kernel's timerfd. It keeps an exact period with no drift
// (a 10 ms timer delivers a hundred ticks a second) and, unlike QTimer, keeps ticking
// while a handler of its own waits in a modal message box. Timers started together keep
// one phase, so that those of a period tick in one wake-up. Where the kernel timer
// cannot be made or set, it falls back to Qt's precise timer, and says so once on
// standard error: a game goes on rather than end for it.
class KernelTimer : public QObject, public TimerBackend {
    Q_OBJECT
public:
    explicit KernelTimer(std::function<void()> onTick);
    ~KernelTimer() override;

    void start(int intervalMs) override;
    void stop() override;
    void dispose() override;

    // Whether the kernel's timer keeps the time, rather than the fallback.
    bool onKernelTimer() const;

private:
    void expired();
    void fallBack(const char* why);

    std::function<void()> onTick_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* fallback_ = nullptr;
    bool running_ = false;
};

} // namespace rt
