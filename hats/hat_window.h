#pragma once

#include "runtime/controls.h"

namespace hats {

// "Klobúky": a ball is hidden under one of three hats; five picks find it or not.
class HatWindow : public rt::Form {
public:
    HatWindow(rt::Runtime& runtime, rt::Form& menu);

    void Form_Load() override;
    void Form_Unload() override;
    void Command1_Click();
    void klobuk1_Click();
    void klobuk2_Click();
    void klobuk3_Click();

    int pokusy = 0;
    int body = 0;

    // The window's caption, and the name assistive technology gives the menu's button for it.
    static constexpr const char* Caption = "Klobúky";
    // The captions that the layout gives and the handlers write or compare: the button's
    // action is picked by comparing its caption, so both must read the same string.
    static constexpr const char* Guess = "Hádať";
    static constexpr const char* PlayAgain = "Znovu hrať";
    // The labels: a prefix, then the number.
    static constexpr const char* AttemptsPrefix = "Pokusy: ";
    static constexpr const char* PointsPrefix = "Body: ";

    // Back to front: the ball lies behind the hats, the button above everything.
    rt::Image gulicka{*this, "gulicka", {0, 1440, 240, 240}, {.picture = ":/hats/ball.gif"}, false};
    rt::Image klobuk1{*this, "klobuk1", {360, 1320, 480, 480}, hat("Klobúk 1")};
    rt::Image klobuk2{*this, "klobuk2", {1200, 1320, 480, 480}, hat("Klobúk 2")};
    rt::Image klobuk3{*this, "klobuk3", {2040, 1320, 480, 480}, hat("Klobúk 3")};
    rt::Label Label1{*this, "Label1", {120, 120, 1095, 255},
                     {.caption = AttemptsPrefix, .foreColor = {0, 0, 0}, .font = {8.25f, true}}};
    rt::Label Label2{*this, "Label2", {120, 360, 1095, 255},
                     {.caption = PointsPrefix, .foreColor = {0, 0, 0}, .font = {8.25f, true}}};
    rt::Image Image1{*this, "Image1", {1200, 0, 1785, 645}, {.picture = ":/hats/title.gif"}};
    rt::Button Command1{*this, "Command1", {720, 2040, 1455, 375},
                        {.caption = Guess, .faceColor = {255, 224, 192}, .font = {8.25f, false}}};

private:
    static rt::ImageStyle hat(const char* name)
    {
        return {.picture = ":/hats/hat.ico", .cursor = ":/hats/hand.cur", .accessibleName = name};
    }
    void pick(rt::Image& hat);
    bool hides(const rt::Image& hat) const;
    // Every hat at rest, the ball hidden.
    void lowerHats();
    void showCounts();

    rt::Form& menu_;
};

} // namespace hats
