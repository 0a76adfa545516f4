#include "egg_window.h"

namespace eggs {

namespace {

constexpr float FallStep = 120;
constexpr float BottomLimit = 3500;
constexpr float CatchReach = 300;
constexpr float BasketStep = 480;
constexpr float BasketRightmost = 3360;
constexpr float ColumnWidth = 480;
constexpr float EggHeight = 480;

} // namespace

EggWindow::EggWindow(rt::Runtime& runtime, rt::Form& menu)
    : rt::Form(runtime, "vendrila1",
               {.caption = Caption, .width = 3885, .height = 3510, .icon = ":/eggs/basket.ico",
                .background = ":/eggs/grass.jpg", .backColor = {255, 255, 255}})
    , menu_(menu)
{
    Timer1.onTick([this] { Timer1_Timer(); });
    kolizie.onTick([this] { kolizie_Timer(); });
    Timer2.onTick([this] { Timer2_Timer(); });
    // On a phone, a finger beside the basket is the arrow key of that side.
    steerByTouch(Image1);
}

void EggWindow::Form_Load()
{
    Randomize();
    Timer1.setEnabled(true);
    kolizie.setEnabled(true);
    cas = 60;
    showTime();
    skore = 0;
    showScore();
    vajco1();
    vajco2();
    vajco3();
    vajco4();
}

void EggWindow::place(rt::Image& egg, int number)
{
    // Egg N starts at one of its own two heights, 480 * (2N - 1 + row) above the top edge.
    const int column = RndInt(8);
    egg.setLeft(column * ColumnWidth);
    const int row = RndInt(2);
    egg.setTop(-EggHeight * static_cast<float>(2 * number - 1 + row));
}

void EggWindow::vajco1() { place(vajicko1, 1); }
void EggWindow::vajco2() { place(vajicko2, 2); }
void EggWindow::vajco3() { place(vajicko3, 3); }
void EggWindow::vajco4() { place(vajicko4, 4); }

void EggWindow::Timer2_Timer()
{
    // The clock ticks on while its question waits; those ticks do nothing.
    if (asking())
        return;
    if (cas > 0) {
        --cas;
        showTime();
        return;
    }
    Timer1.setEnabled(false);
    kolizie.setEnabled(false);
    const int answer = MsgBox("Čas už uplynul stihol si získať skóre: " + rt::Str(skore) + "\rChceš opäť hrať?",
                              rt::YesNo + rt::QuestionIcon, "Hra už skončila chceš hrať znova?");
    // Closed some other way while the question waited: no round to start, nothing to close.
    if (!loaded())
        return;
    if (answer == rt::Yes)
        Form_Load();
    else
        Unload();
}

void EggWindow::Form_Unload() { menu_.Show(); }

void EggWindow::showScore() { Label1.setCaption(ScorePrefix + rt::Str(skore)); }

void EggWindow::showTime()
{
    // Two digits in the last ten seconds: 09 down to 00; the round starts at 60.
    Label2.setCaption(rt::Joined(TimePrefix) + (cas > 9 ? "" : "0") + rt::Str(cas));
}

void EggWindow::countMiss(rt::Image& egg, void (EggWindow::*placeEgg)())
{
    if (egg.top() >= BottomLimit) {
        (this->*placeEgg)();
        --skore;
        showScore();
    }
}

void EggWindow::Timer1_Timer()
{
    vajicko1.setTop(vajicko1.top() + FallStep);
    vajicko2.setTop(vajicko2.top() + FallStep);
    vajicko3.setTop(vajicko3.top() + FallStep);
    vajicko4.setTop(vajicko4.top() + FallStep);
    countMiss(vajicko1, &EggWindow::vajco1);
    countMiss(vajicko2, &EggWindow::vajco2);
    countMiss(vajicko3, &EggWindow::vajco3);
    countMiss(vajicko4, &EggWindow::vajco4);
}

void EggWindow::countCatch(rt::Image& egg, void (EggWindow::*placeEgg)())
{
    // The basket is read anew for every egg.
    const bool atBasketHeight = egg.top() >= Image1.top() - CatchReach;
    if (atBasketHeight && egg.top() < BottomLimit && egg.left() == Image1.left()) {
        (this->*placeEgg)();
        ++skore;
        showScore();
    }
}

void EggWindow::kolizie_Timer()
{
    countCatch(vajicko1, &EggWindow::vajco1);
    countCatch(vajicko2, &EggWindow::vajco2);
    countCatch(vajicko3, &EggWindow::vajco3);
    countCatch(vajicko4, &EggWindow::vajco4);
}

void EggWindow::Form_KeyUp(int KeyCode, int)
{
    if (KeyCode == rt::KeyRight && Image1.left() < BasketRightmost)
        Image1.setLeft(Image1.left() + BasketStep);
    else if (KeyCode == rt::KeyLeft && Image1.left() > 0)
        Image1.setLeft(Image1.left() - BasketStep);
}

} // namespace eggs
