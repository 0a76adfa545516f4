#pragma once

#include "runtime/controls.h"

namespace slots {

// "Automat": three reels that count up together until stopped; every 2, 7 or 9 pays.
class SlotWindow : public rt::Form {
public:
    SlotWindow(rt::Runtime& runtime, rt::Form& menu);

    void Form_Load() override;
    void Form_Unload() override;
    void Command1_Click();
    void Command2_Click();
    void Timer1_Timer();

    int cislo1 = 0;
    int cislo2 = 0;
    int cislo3 = 0;
    int peniaze = 0;
    int vyhier = 0;
    int vyhra = 0;

    // The window's caption, and the name assistive technology gives the menu's button for it.
    static constexpr const char* Caption = "Automat";
    // The captions that the layout gives and the handlers write or compare: a button's
    // action is picked by comparing its caption, so both must read the same string.
    static constexpr const char* Start = "&Spustiť";
    static constexpr const char* Stop = "Sto&p";
    static constexpr const char* NewGame = "Znovu &hrať";
    // The reels and the panel's rows: a prefix, then the number.
    static constexpr const char* ReelPrefix = " ";
    static constexpr const char* MoneyPrefix = "Peniaze: ";
    static constexpr const char* WinsPrefix = "Výhier: ";
    static constexpr const char* WonPrefix = "Vyhral si: ";

    // Back to front. The design captions of Label4 and Label6 lack their prefix's last
    // space; the load writes the rows before the window first shows.
    rt::Label Label1{*this, "Label1", {1680, 240, 255, 285}, reel()};
    rt::Label Label2{*this, "Label2", {2040, 240, 255, 285}, reel()};
    rt::Label Label3{*this, "Label3", {2400, 240, 255, 285}, reel()};
    rt::Label Label4{*this, "Label4", {60, 120, 1455, 255}, panel("Peniaze:")};
    rt::Label Label5{*this, "Label5", {60, 360, 1455, 255}, panel(WinsPrefix)};
    rt::Image vyhra1{*this, "vyhra1", {1320, 1200, 480, 420}, {}};
    rt::Image vyhra2{*this, "vyhra2", {1800, 1320, 480, 420}, {}};
    rt::Image vyhra3{*this, "vyhra3", {2280, 960, 480, 420}, {}};
    rt::Image p2{*this, "p2", {3240, 720, 480, 420}, {.picture = ":/slots/banknotes.gif"}, false};
    rt::Image p1{*this, "p1", {3240, 240, 480, 420}, {.picture = ":/slots/coins.gif"}, false};
    rt::Label Label6{*this, "Label6", {60, 600, 1455, 255}, panel("Vyhral si:")};
    rt::Line Line1{*this, "Line1", {0, 360, 1560, 0}, {0, 0, 0}};
    rt::Line Line2{*this, "Line2", {0, 600, 1560, 0}, {0, 0, 0}};
    rt::Shape Shape1{*this, "Shape1", {0, 120, 1575, 735}, {0, 0, 0}};
    rt::Button Command1{*this, "Command1", {120, 1080, 975, 375}, button(Start)};
    rt::Button Command2{*this, "Command2", {120, 1440, 975, 375}, button(NewGame)};
    rt::Timer Timer1{*this, "Timer1", 50, false};

private:
    static rt::LabelStyle reel()
    {
        return {.caption = " 0", .foreColor = {255, 255, 255}, .backColor = rt::Rgb{0, 0, 0}, .sunken = true,
                .font = {9.75f, true}};
    }
    static rt::LabelStyle panel(const char* caption)
    {
        return {.caption = caption, .foreColor = {255, 255, 255}, .font = {8.25f, true}};
    }
    static rt::ButtonStyle button(const char* caption)
    {
        return {.caption = caption, .faceColor = {192, 192, 255}, .font = {8.25f, false}};
    }

    void start();
    void stop();
    void pay(int digit, rt::Label& box, rt::Image& spot);
    void showReels();
    void showPanel();
    // Takes the last stop's win marks down: the pictures and the light red digits.
    void clearWins();

    rt::Form& menu_;
};

} // namespace slots
