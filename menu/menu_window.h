/*
 * Declares the menu form and its controls, each built in place from the form, a name, a rectangle
 * and a style. The static helpers title and game give the three title labels and the three picture
 * buttons a shared look. Each game button takes its accessible name from its game window's
 * Caption, so the button and the window it opens are named alike. The game pointers are null until
 * setGames and are not owned: the windows are members of Program, which calls setGames in its
 * constructor.
 */
#pragma once

#include "eggs/egg_window.h"
#include "hats/hat_window.h"
#include "runtime/controls.h"
#include "slots/slot_window.h"

namespace menu {

// "Vendrily": the hub. It names the three games, previews one at a time, opens a game
// in its own window while closing itself, and ends the program.
class MenuWindow : public rt::Form {
public:
    explicit MenuWindow(rt::Runtime& runtime);
    void setGames(rt::Form& eggs, rt::Form& hats, rt::Form& slots);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Label1_Click();
    void Label2_Click();
    void Label3_Click();

    // Back to front; the buttons lie above everything else.
    rt::Label Label1{*this, "Label1", {120, 120, 1575, 255}, title("Vendrila1 - Vajíčka")};
    rt::Label Label2{*this, "Label2", {120, 1320, 1575, 255}, title("Vendrila2 - Klobúky")};
    rt::Label Label3{*this, "Label3", {120, 2520, 1695, 255}, title("Vendrila3 - Automat")};
    // Only Image1 and Line1 start visible, so the eggs preview shows until another title is
    // clicked.
    rt::Image Image1{*this, "Image1", {2040, 120, 3015, 2805}, {.picture = ":/menu/preview_eggs.jpg", .stretch = true}};
    rt::Image Image2{*this, "Image2", {2040, 240, 3015, 2730}, {.picture = ":/menu/preview_hats.jpg", .stretch = true}, false};
    rt::Image Image3{*this, "Image3", {2040, 600, 3000, 2220}, {.picture = ":/menu/preview_slots.jpg"}, false};
    // A height of 0 makes each line a horizontal stroke from x 1800 to 2040, the left edge of the
    // previews, level with its title.
    rt::Line Line1{*this, "Line1", {1800, 240, 240, 0}, {255, 255, 255}};
    rt::Line Line2{*this, "Line2", {1800, 1440, 240, 0}, {255, 255, 255}, false};
    rt::Line Line3{*this, "Line3", {1800, 2640, 240, 0}, {255, 255, 255}, false};
    rt::Label Label4{*this, "Label4", {1320, 3240, 1095, 255},
                     {.caption = "© Vendrily", .foreColor = {0, 0, 0}, .font = {8.25f, true}}};
    rt::Button Command1{*this, "Command1", {120, 360, 735, 615}, game(":/eggs/basket.ico", eggs::EggWindow::Caption)};
    rt::Button Command2{*this, "Command2", {120, 1560, 735, 615}, game(":/hats/hat.ico", hats::HatWindow::Caption)};
    rt::Button Command3{*this, "Command3", {120, 2760, 735, 615}, game(":/slots/coins.ico", slots::SlotWindow::Caption)};
    rt::Button Command4{*this, "Command4", {2760, 3000, 1575, 375},
                        {.caption = "Koniec", .faceColor = {128, 128, 255}, .font = {8.25f, false}}};

private:
    static rt::LabelStyle title(const char* caption)
    {
        return {.caption = caption, .foreColor = {255, 255, 255}, .font = {8.25f, true}};
    }
    // The game buttons show a picture and no caption, so the name passed here is the only text
    // assistive technology gets for them.
    static rt::ButtonStyle game(const char* picture, const char* name)
    {
        return {.faceColor = {128, 128, 255}, .picture = picture, .accessibleName = name};
    }
    void preview(int shown);
    void open(rt::Form* game);

    rt::Form* eggs_ = nullptr;
    rt::Form* hats_ = nullptr;
    rt::Form* slots_ = nullptr;
};

} // namespace menu
