#pragma once

#include "runtime/services.h"

#include <deque>

// Services for staging a window: draws come from a script, time never passes and no
// box or beep reaches the screen.
class StagingServices : public rt::Services {
public:
    std::deque<float> draws;

    void randomize() override {}
    float rnd() override
    {
        if (draws.empty())
            return 0;
        const float r = draws.front();
        draws.pop_front();
        return r;
    }
    int msgBox(QWidget*, const rt::Text&, int, const rt::Text&) override { return rt::No; }
    void beep() override {}
    rt::TimerBackend* createTimer(std::function<void()>) override { return new Still; }
    void quit() override {}

private:
    struct Still : rt::TimerBackend {
        void start(int) override {}
        void stop() override {}
        void dispose() override { delete this; }
    };
};
