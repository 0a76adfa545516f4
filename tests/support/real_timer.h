#pragma once

#include "runtime/services.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace testing_support {

// Started at 10 ms, a real timer ticks through the event loop, and no more once stopped;
// then it is let go. Only a lower bound on the count is checked, so a slow machine cannot
// make it fail.
inline void expectTicksUntilStopped(rt::TimerBackend* timer, const int& ticks)
{
    timer->start(10);
    QElapsedTimer clock;
    clock.start();
    while (ticks < 5 && clock.elapsed() < 30'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_GE(ticks, 5);
    timer->stop();
    const int stopped = ticks;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(ticks, stopped);
    timer->dispose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testing_support
