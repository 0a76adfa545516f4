// The program's objects outlive an application object and serve the next one: pictures
// decoded under the first are decoded again under the second. (Each test makes its own
// application objects, so this suite has no shared one.)
#include "runtime/picture.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationLifetimeTest, PicturesServeALaterApplicationObject)
{
    rt::Picture egg, hand;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        int argc = 1;
        char name[] = "application_lifetime_tests";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        if (round == 1) {
            egg = rt::Picture::load(":/eggs/egg.ico");
            hand = rt::Picture::load(":/hats/hand.cur");
        }
        ASSERT_FALSE(egg.isNull());
        EXPECT_EQ(egg.size(), QSize(32, 32));
        EXPECT_EQ(hand.hotSpot(), QPoint(5, 0));
        EXPECT_FALSE(hand.isNull());
    }
}

} // namespace
