#pragma once

#include "support/program_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace slot_testing {

using testing_support::pick;

// The slot machine opened from the menu, on scripted draws and a fake clock.
class SlotTest : public testing_support::ProgramTest {
protected:
    SlotTest()
    {
        program.Form1.Command3.click();
        settle();
    }

    slots::SlotWindow& slot = program.vendrila3;

    // Starts the reels on the given drawn digits, each 0..8.
    void start(int a, int b, int c)
    {
        services.draws = {pick(a, 9), pick(b, 9), pick(c, 9)};
        slot.Command1_Click();
    }
    // Lets the reels take `n` steps.
    void steps(int n) { services.advance(50LL * n); }

    // Spins and stops with the reels resting on a, b, c (each 0..9). A drawn digit is never
    // 9, so the reels are drawn a few steps back and stepped forward.
    void spinTo(int a, int b, int c)
    {
        int back = 0;
        while ((a - back + 10) % 10 == 9 || (b - back + 10) % 10 == 9 || (c - back + 10) % 10 == 9)
            ++back;
        start((a - back + 10) % 10, (b - back + 10) % 10, (c - back + 10) % 10);
        steps(back);
        ASSERT_EQ(reels(), digits(a, b, c)) << "the reels did not reach the stop wanted";
        slot.Command1_Click();
    }
    // A stop that pays nothing.
    void loseSpin() { spinTo(1, 3, 8); }

    bool spinning() const { return slot.Command1.caption() == QString::fromUtf8("Sto&p"); }

    static std::string digits(int a, int b, int c)
    {
        return QStringLiteral(" %1| %2| %3").arg(a).arg(b).arg(c).toStdString();
    }
    // The three reel captions, as " 1| 3| 8".
    std::string reels() const
    {
        return (slot.Label1.caption() + "|" + slot.Label2.caption() + "|" + slot.Label3.caption()).toStdString();
    }
    // The panel, as "Peniaze: 1000|Výhier: 0|Vyhral si: 0".
    std::string panel() const
    {
        return (slot.Label4.caption() + "|" + slot.Label5.caption() + "|" + slot.Label6.caption()).toStdString();
    }
    std::string colour(const rt::Label& box) const
    {
        const rt::Rgb c = box.foreColor();
        if (c == rt::Rgb{255, 255, 255})
            return "white";
        if (c == rt::Rgb{255, 128, 128})
            return "red";
        return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    }
    // The digit colours of reels 1 to 3, as "red white white".
    std::string colours() const
    {
        return colour(slot.Label1) + " " + colour(slot.Label2) + " " + colour(slot.Label3);
    }
    std::string spot(const rt::Image& image) const
    {
        if (!image.visible())
            return "-";
        if (image.picture() == slot.p1.picture())
            return "coins";
        if (image.picture() == slot.p2.picture())
            return "banknotes";
        return image.picture().isNull() ? "empty" : "other";
    }
    // What the win spots show, left to right: vyhra1, vyhra2, vyhra3.
    std::string spots() const { return spot(slot.vyhra1) + " " + spot(slot.vyhra2) + " " + spot(slot.vyhra3); }

    // Everything the player can see or the next click depends on.
    std::string everything() const
    {
        return reels() + "\n" + panel() + "\n" + colours() + "\n" + spots() + "\n" +
            slot.Command1.caption().toStdString() + (slot.Command2.enabled() ? " / Command2 on" : " / Command2 off") +
            (slot.Timer1.enabled() ? " / Timer1 on" : " / Timer1 off") + "\n" + std::to_string(slot.cislo1) + " " +
            std::to_string(slot.cislo2) + " " + std::to_string(slot.cislo3) + " peniaze=" +
            std::to_string(slot.peniaze) + " vyhier=" + std::to_string(slot.vyhier) +
            " vyhra=" + std::to_string(slot.vyhra);
    }

    static constexpr const char* FreshGame = " 0| 0| 0\n"
                                             "Peniaze: 1200|Výhier: 0|Vyhral si: 0\n"
                                             "white white white\n"
                                             "- - -\n"
                                             "&Spustiť / Command2 on / Timer1 off\n"
                                             "0 0 0 peniaze=1200 vyhier=0 vyhra=0";
};

} // namespace slot_testing
