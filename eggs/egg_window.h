#pragma once

#include "runtime/controls.h"

#include <cstdint>

namespace eggs {

// "Vajíčka": four eggs fall over the grass for sixty seconds; the arrow keys, or a finger
// beside the basket, move the basket column by column to catch them.
class EggWindow : public rt::Form {
public:
    EggWindow(rt::Runtime& runtime, rt::Form& menu);

    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyUp(int KeyCode, int Shift) override;
    void Timer1_Timer();
    void kolizie_Timer();
    void Timer2_Timer();
    void vajco1();
    void vajco2();
    void vajco3();
    void vajco4();

    std::int16_t skore = 0;
    std::int16_t cas = 0;

    // The window's caption, and the name assistive technology gives the menu's button for it.
    static constexpr const char* Caption = "Vajíčka";
    // The labels: a prefix, then the number.
    static constexpr const char* ScorePrefix = "Skóre: ";
    static constexpr const char* TimePrefix = "Čas: ";

    // Back to front.
    rt::Image vajicko1{*this, "vajicko1", {1800, 600, 480, 480}, {.picture = ":/eggs/egg.ico"}};
    rt::Image vajicko2{*this, "vajicko2", {960, 600, 480, 480}, {.picture = ":/eggs/egg.ico"}};
    rt::Image vajicko3{*this, "vajicko3", {1800, 1440, 480, 480}, {.picture = ":/eggs/egg.ico"}};
    rt::Image vajicko4{*this, "vajicko4", {960, 1440, 480, 480}, {.picture = ":/eggs/egg.ico"}};
    rt::Label Label1{*this, "Label1", {120, 120, 1335, 255},
                     {.caption = ScorePrefix, .foreColor = {255, 255, 255}, .font = {9.75f, true}}};
    rt::Label Label2{*this, "Label2", {120, 360, 1215, 255},
                     {.caption = TimePrefix, .foreColor = {255, 255, 255}, .font = {9.75f, true}}};
    rt::Image Image1{*this, "Image1", {0, 2880, 480, 480}, {.picture = ":/eggs/basket.ico"}};
    rt::Timer Timer1{*this, "Timer1", 10, true};
    rt::Timer kolizie{*this, "kolizie", 10, true};
    rt::Timer Timer2{*this, "Timer2", 1000, true};

private:
    void place(rt::Image& egg, int number);
    void countMiss(rt::Image& egg, void (EggWindow::*placeEgg)());
    void countCatch(rt::Image& egg, void (EggWindow::*placeEgg)());
    void showScore();
    void showTime();

    rt::Form& menu_;
};

} // namespace eggs
