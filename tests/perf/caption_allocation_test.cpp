// A handler joins a short caption from a literal and a number on the stack.
#include "allocation_counter.h"

#include "runtime/text.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptionAllocationTest, AShortCaptionIsJoinedWithoutTheHeap)
{
    long long allocations = 0;
    {
        perf::AllocationCount count;
        const rt::Joined caption = "Vyhral si: " + rt::Str(1500);
        allocations = count.count();
        EXPECT_EQ(caption.view(), QStringLiteral("Vyhral si: 1500"));
    }
    EXPECT_EQ(allocations, 0);
}

} // namespace
