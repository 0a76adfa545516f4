// The Linux timer: the kernel's timerfd, and Qt's precise timer where the kernel gives none.
#include "runtime/kernel_timer.h"
#include "support/real_timer.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

TEST(KernelTimerTest, KeepsTheTimeOnTheKernelsTimer)
{
    int ticks = 0;
    auto* timer = new rt::KernelTimer([&] { ++ticks; });
    EXPECT_TRUE(timer->onKernelTimer());
    testing_support::expectTicksUntilStopped(timer, ticks);
}

// Where no kernel timer can be made (here: no file descriptor left), the timer keeps
// the time on Qt's precise timer instead of ending the program.
TEST(KernelTimerTest, FallsBackToQtsTimerWhereTheKernelHasNone)
{
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    // The lowest free descriptor becomes the limit: no new one can be opened.
    const int lowest = ::dup(0);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    rlimit none = old;
    none.rlim_cur = static_cast<rlim_t>(lowest);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    int ticks = 0;
    auto* timer = new rt::KernelTimer([&] { ++ticks; });
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
    EXPECT_FALSE(timer->onKernelTimer());
    testing_support::expectTicksUntilStopped(timer, ticks);
}

} // namespace
