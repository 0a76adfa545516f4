#pragma once

#include "support/events.h"
#include "support/program_fixture.h"

#include <QString>

#include <array>
#include <ostream>

// Readable captions and prompts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace egg_testing {

using testing_support::pick;

// The two start heights of each egg, row 0 then row 1.
constexpr std::array<std::array<float, 2>, 4> startHeights{{
    {-480, -960},
    {-1440, -1920},
    {-2400, -2880},
    {-3360, -3840},
}};

// vajco1 .. vajco4 by the egg's number.
inline void placeEgg(eggs::EggWindow& game, int n)
{
    switch (n) {
    case 1: game.vajco1(); break;
    case 2: game.vajco2(); break;
    case 3: game.vajco3(); break;
    case 4: game.vajco4(); break;
    }
}

// The egg game on the scripted services, opened from the menu the way the player does.
class EggTest : public testing_support::ProgramTest {
protected:
    eggs::EggWindow& game = program.vendrila1;

    void open()
    {
        program.Form1.Command1_Click();
        settle();
    }

    rt::Image& egg(int n)
    {
        rt::Image* eggs[] = {&game.vajicko1, &game.vajicko2, &game.vajicko3, &game.vajicko4};
        return *eggs[n - 1];
    }
    void place(int n) { placeEgg(game, n); }

    static void put(rt::Image& image, float left, float top)
    {
        image.setLeft(left);
        image.setTop(top);
    }
    // All four eggs far above the window, where no single tick can count them.
    void parkEggs()
    {
        for (int n = 1; n <= 4; ++n)
            put(egg(n), 0, -9600);
    }
    // The next placing puts its egg in this column and row.
    void scriptPlacing(int column, int row)
    {
        services.draws.push_back(pick(column, 8));
        services.draws.push_back(pick(row, 2));
    }
    // The score label agrees with the score.
    void expectScore(int score)
    {
        EXPECT_EQ(game.skore, score);
        EXPECT_EQ(game.Label1.caption(), "Skóre: " + QString::number(score));
    }
};

} // namespace egg_testing
