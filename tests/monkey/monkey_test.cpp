// The monkey itself: a seed replays, and a violation is reported with what is needed to
// replay it.
#include "monkey/monkey.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using monkey::Monkey;
using monkey::Options;
using monkey::Window;

Options seeded(std::uint64_t seed)
{
    Options options;
    options.seed = seed;
    options.history = 8;
    return options;
}

TEST(MonkeyTest, ASeedReplaysEventForEvent)
{
    std::ostringstream first, second, other;
    Monkey a(seeded(11), first);
    EXPECT_TRUE(a.runUntil(600));
    a.finish();
    Monkey b(seeded(11), second);
    EXPECT_TRUE(b.runUntil(600));
    b.finish();
    EXPECT_EQ(a.trace(), b.trace());
    EXPECT_EQ(a.checks(), b.checks());
    EXPECT_EQ(a.ticks(), b.ticks());
    EXPECT_EQ(first.str(), second.str());
    EXPECT_GT(a.counts().gamesOpened, 0);

    Monkey c(seeded(12), other);
    EXPECT_TRUE(c.runUntil(600));
    c.finish();
    EXPECT_NE(a.trace(), c.trace()) << "another seed, other events";
}

// A fault planted after a few hundred events: the report names the seed, the event and
// the events before it, and the same seed brings the same report.
TEST(MonkeyTest, AViolationIsReportedWithItsReplay)
{
    const auto runWithFault = [](std::ostringstream& out) {
        Monkey m(seeded(5), out);
        EXPECT_TRUE(m.runUntil(300));
        menu::Program* program = m.program();
        if (!program) { // between runs: start the next one
            EXPECT_TRUE(m.runUntil(301));
            program = m.program();
        }
        ASSERT_NE(program, nullptr);
        // A window that should not be there: shown beside the loaded one.
        rt::Form& extra = program->vendrila2.loaded() ? static_cast<rt::Form&>(program->vendrila3)
                                                      : static_cast<rt::Form&>(program->vendrila2);
        extra.Show();
        EXPECT_FALSE(m.runUntil(m.sent() + 1));
        EXPECT_EQ(m.violations(), 1);
        m.finish();
    };
    std::ostringstream first, second;
    runWithFault(first);
    const std::string report = first.str();
    EXPECT_NE(report.find("VIOLATION in event"), std::string::npos) << report;
    EXPECT_NE(report.find("of seed 5"), std::string::npos) << report;
    EXPECT_NE(report.find("2 windows are loaded"), std::string::npos) << report;
    EXPECT_NE(report.find("The last events:"), std::string::npos) << report;
    EXPECT_NE(report.find("Replay: vendrily-monkey --seed 5 --events 30"), std::string::npos) << report;
    runWithFault(second);
    EXPECT_EQ(report, second.str());
}

} // namespace
