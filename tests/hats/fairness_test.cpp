// On the real clock-seeded random source each hat hides the ball about one time in three.
#include "menu/program.h"
#include "runtime/qt_services.h"
#include "runtime/runtime.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(HatFairness, EachHatHidesTheBallAboutOneTimeInThree)
{
    rt::QtServices services;
    rt::Runtime runtime(services);
    menu::Program program(runtime);
    program.start();
    program.Form1.Command2_Click();
    hats::HatWindow& game = program.vendrila2;
    ASSERT_TRUE(game.loaded());

    // 30000 guesses: each count is 10000 give or take 82 (one standard deviation), so
    // a bound of 1000 either way is over twelve deviations wide and cannot fail by chance,
    // yet a hat that is never chosen, or one chosen half the time, falls far outside it.
    constexpr int Guesses = 30000;
    int under[3] = {};
    for (int i = 0; i < Guesses; ++i) {
        game.Command1_Click();
        const float left = game.gulicka.left();
        if (left == 480)
            ++under[0];
        else if (left == 1320)
            ++under[1];
        else if (left == 2160)
            ++under[2];
        else
            FAIL() << "the ball at Left " << left << " is under no hat";
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(under[k], Guesses / 3 - 1000) << "hat " << k + 1;
        EXPECT_LT(under[k], Guesses / 3 + 1000) << "hat " << k + 1;
    }

    runtime.End();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
