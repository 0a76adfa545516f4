#pragma once

// The hat game opened from the menu on scripted services, with a small language for
// playing it: "G2" presses the button with the next draw hiding the ball under hat 2,
// "B" presses the button with no draw prepared, "1" to "3" click a hat.
#include "support/program_fixture.h"

#include "hats/hat_window.h"

#include <QString>
#include <QStringList>

#include <ostream>

namespace hats_testing {

enum class Phase { Ready, Picking, Shown, Over };

inline const char* name(Phase phase)
{
    switch (phase) {
    case Phase::Ready: return "Ready";
    case Phase::Picking: return "Picking";
    case Phase::Shown: return "Shown";
    case Phase::Over: return "Over";
    }
    return "?";
}

constexpr rt::Rgb Black{0, 0, 0};
constexpr rt::Rgb DarkRed{192, 0, 0};

// Everything a click could change, to show that an ignored one changed nothing.
struct Snapshot {
    int pokusy = 0;
    int body = 0;
    QString attempts;
    QString points;
    rt::Rgb pointsColor;
    QString caption;
    bool enabled = false;
    float tops[3] = {};
    bool ballVisible = false;
    float ballLeft = 0;
    int draws = 0;
    int randomizes = 0;
    bool operator==(const Snapshot&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Snapshot& s)
{
    return out << "{pokusy " << s.pokusy << ", body " << s.body << ", '" << s.attempts.toStdString() << "', '"
               << s.points.toStdString() << "', colour " << int(s.pointsColor.r) << "," << int(s.pointsColor.g)
               << "," << int(s.pointsColor.b) << ", button '" << s.caption.toStdString() << "' "
               << (s.enabled ? "enabled" : "disabled") << ", tops " << s.tops[0] << "/" << s.tops[1] << "/"
               << s.tops[2] << ", ball " << (s.ballVisible ? "shown" : "hidden") << " at " << s.ballLeft
               << ", draws " << s.draws << ", randomizes " << s.randomizes << "}";
}

class HatTest : public testing_support::ProgramTest {
protected:
    HatTest() { open(); }

    // From the menu, as the player opens the game.
    void open()
    {
        program.Form1.Command2_Click();
        settle();
    }

    // Closes the window and opens it again: a fresh game in fresh controls.
    void reopen()
    {
        game.Unload();
        settle();
        open();
    }

    hats::HatWindow& game = program.vendrila2;

    rt::Image& hat(int k) { return k == 1 ? game.klobuk1 : k == 2 ? game.klobuk2 : game.klobuk3; }

    void clickHat(int k)
    {
        if (k == 1)
            game.klobuk1_Click();
        else if (k == 2)
            game.klobuk2_Click();
        else
            game.klobuk3_Click();
    }

    // The player's press of the button: a disabled button takes none.
    void press() { game.Command1.click(); }

    // Presses the button with the next draw hiding the ball under hat k. A draw the
    // press did not take is dropped, so that it cannot leak into a later guess.
    void guess(int k)
    {
        services.draws.push_back(testing_support::pick(k - 1, 3));
        press();
        services.draws.clear();
    }

    void play(const char* events)
    {
        for (const QString& event : QString::fromLatin1(events).split(' ', Qt::SkipEmptyParts)) {
            if (event == "B")
                press();
            else if (event.startsWith('G'))
                guess(event.mid(1).toInt());
            else
                clickHat(event.toInt());
        }
    }

    // The hat whose Left plus 120 is the ball's Left, 0 for none.
    int ballUnder()
    {
        for (int k = 1; k <= 3; ++k)
            if (hat(k).left() + 120 == game.gulicka.left())
                return k;
        return 0;
    }

    // The lifted hats in order, such as "13"; every hat is either at rest or lifted.
    QString lifted()
    {
        QString result;
        for (int k = 1; k <= 3; ++k) {
            EXPECT_TRUE(hat(k).top() == 1320 || hat(k).top() == 960) << "hat " << k << " at " << hat(k).top();
            if (hat(k).top() == 960)
                result += QString::number(k);
        }
        return result;
    }

    // What the button, the points colour and the ball tell of the phase.
    void expectPhase(Phase phase)
    {
        SCOPED_TRACE(name(phase));
        const bool over = phase == Phase::Over;
        EXPECT_EQ(game.Command1.caption(), over ? "Znovu hrať" : "Hádať");
        EXPECT_EQ(game.Command1.enabled(), phase != Phase::Picking);
        EXPECT_EQ(game.Label2.foreColor(), over ? DarkRed : Black);
        EXPECT_EQ(game.gulicka.visible(), phase == Phase::Shown || over);
        EXPECT_EQ(game.gulicka.top(), 1440);
        if (phase == Phase::Ready || phase == Phase::Picking) {
            EXPECT_EQ(lifted(), "") << "hats rest while the ball is not shown";
        }
    }

    // The two variables and the labels that show them.
    void expectScore(int pokusy, int body)
    {
        EXPECT_EQ(game.pokusy, pokusy);
        EXPECT_EQ(game.body, body);
        EXPECT_EQ(game.Label1.caption(), "Pokusy: " + QString::number(pokusy));
        EXPECT_EQ(game.Label2.caption(), "Body: " + QString::number(body));
    }

    Snapshot snapshot()
    {
        return {game.pokusy,
                game.body,
                game.Label1.caption(),
                game.Label2.caption(),
                game.Label2.foreColor(),
                game.Command1.caption(),
                game.Command1.enabled(),
                {game.klobuk1.top(), game.klobuk2.top(), game.klobuk3.top()},
                game.gulicka.visible(),
                game.gulicka.left(),
                services.drawCount,
                services.randomizeCount};
    }
};

// Five picks that end a game: right, right, right, right, wrong (19 points).
constexpr const char* WholeGame = "G1 1 G2 2 G3 3 G1 1 G2 3";

} // namespace hats_testing
