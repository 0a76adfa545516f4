#pragma once

#include "control.h"

#include <functional>

namespace rt {

class TimerBackend;

// Raises its tick every Interval milliseconds while Enabled; the first tick comes one
// interval after it is enabled, and none after it is disabled. An Interval of 0 or less
// never ticks: the rule is kept here, so that every clock behind the timer agrees.
class Timer : public Control {
public:
    Timer(Form& form, const char* name, int intervalMs, bool enabled);
    ~Timer() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int interval() const { return interval_; }

    void onTick(std::function<void()> handler) { onTick_ = std::move(handler); }

protected:
    void reset() override;
    void attach(FormWindow& window) override;
    void detach() override;

private:
    void tick();
    // Enabled with an interval that can tick: the backend runs exactly while this holds.
    bool running() const { return enabled_ && interval_ > 0; }

    const int interval_;
    const bool designEnabled_;
    bool enabled_;
    TimerBackend* backend_ = nullptr;
    std::function<void()> onTick_;
};

} // namespace rt
