#pragma once

#include "services.h"

#include <QObject>

class QSocketNotifier;

namespace rt {

// A periodic timer on the kernel's timerfd. It keeps an exact period with no drift
// (a 10 ms timer delivers a hundred ticks a second) and, unlike QTimer, keeps
// ticking while a handler of its own waits in a modal message box.
class KernelTimer : public QObject, public TimerBackend {
    Q_OBJECT
public:
    explicit KernelTimer(std::function<void()> onTick);
    ~KernelTimer() override;

    void start(int intervalMs) override;
    void stop() override;
    void dispose() override;

private:
    void expired();

    std::function<void()> onTick_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool running_ = false;
};

} // namespace rt
