#pragma once

#include "runtime/services.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace testing_support {

class FakeServices;

// A timer on the fake clock: it ticks only when the test lets time pass.
class FakeTimer : public rt::TimerBackend {
public:
    FakeTimer(FakeServices& services, std::function<void()> onTick);
    void start(int intervalMs) override;
    void stop() override;
    void dispose() override;

    bool running() const { return running_; }
    bool disposed() const { return disposed_; }
    int interval() const { return interval_; }

private:
    friend class FakeServices;
    FakeServices& services_;
    std::function<void()> onTick_;
    int interval_ = 0;
    long long due_ = 0;
    bool running_ = false;
    bool disposed_ = false;
};

struct Question {
    QString prompt;
    int buttons = 0;
    QString title;
};

// Scripted services: random draws from a queue, message-box answers from a callback,
// beeps counted, and a clock that moves only when told.
class FakeServices : public rt::Services {
public:
    FakeServices();
    ~FakeServices() override;

    // Draws handed out before falling back to a fixed-seed generator.
    std::deque<float> draws;
    int drawCount = 0;
    int randomizeCount = 0;
    // Answers every message box; by default No. It may let time pass, as ticks
    // keep coming while a real box is open.
    std::function<int(const Question&)> answer;
    // Asks through the real question box instead, which the test answers on the screen
    // as the player does.
    bool realQuestionBox = false;
    std::vector<Question> questions;
    int beeps = 0;
    int quits = 0;

    // Lets `ms` milliseconds pass, firing every tick that falls due, in time order.
    void advance(long long ms);
    long long now() const { return now_; }
    // Timers created and not yet disposed that are running.
    int runningTimers() const;
    int liveTimers() const;

    void randomize() override;
    float rnd() override;
    int msgBox(QWidget* owner, const QString& prompt, int buttons, const QString& title) override;
    void beep() override;
    rt::TimerBackend* createTimer(std::function<void()> onTick) override;
    void quit() override;

private:
    friend class FakeTimer;
    std::vector<std::unique_ptr<FakeTimer>> timers_;
    std::mt19937 fallback_{12345};
    long long now_ = 0;
};

// Draws r such that floor(r * n) == k, as the games use them.
inline float pick(int k, int n) { return (static_cast<float>(k) + 0.5f) / static_cast<float>(n); }

} // namespace testing_support
