// The hat window's title picture is wider than the part of it the window shows: the
// word, its outline and its shadow must all fall within that part.
#include "support/program_fixture.h"

#include <QImage>

namespace {

using testing_support::ProgramTest;

using TitleTest = ProgramTest;

TEST_F(TitleTest, EveryVisiblePixelOfTheTitleLiesWithinTheColumnsTheWindowShows)
{
    const hats::HatWindow& game = program.vendrila2;
    const QImage title = game.Image1.picture().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(title.isNull());
    const int shown = rt::toPixels(game.style().width) - game.Image1.pixelRect().left();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, title.width()) << "the window cuts the picture off";

    int lastColumn = -1;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < title.width(); ++x)
            if (qAlpha(title.pixel(x, y)) != 0)
                lastColumn = std::max(lastColumn, x);
    EXPECT_GE(lastColumn, 0) << "the title shows something";
    EXPECT_LT(lastColumn, shown) << "the window shows columns 0 to " << shown - 1;
}

} // namespace
