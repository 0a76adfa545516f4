/*
 * Runs the slot machine game behind a window: Command1 starts or stops the reels by what its
 * caption reads, Timer1 turns them while they spin, and Command2 starts a new game. A start
 * charges SpinCost, sets the three reels to RndInt(9) draws, flips Command1 to Stop, disables
 * Command2 and enables the timer. Each tick moves every reel on by one. A stop disables the timer
 * again, pays each reel that shows 2, 7 or 9, and adds the win to the money. Form_Load is the
 * reset, and closing the window shows the menu again.
 */
#include "slot_window.h"

namespace slots {

namespace {

constexpr int StartingMoney = 1200;
constexpr int SpinCost = 200;
constexpr rt::Rgb White{255, 255, 255};
constexpr rt::Rgb LightRed{255, 128, 128};

// Counts 0 to 9 and round again: 3 gives 4 and 9 gives 0, so a reel never leaves the digits 0 to
// 9.
int step(int digit) { return digit == 9 ? 0 : digit + 1; }

} // namespace

SlotWindow::SlotWindow(rt::Runtime& runtime, rt::Form& menu)
    : rt::Form(runtime, "vendrila3",
               {.caption = Caption, .width = 2910, .height = 1845, .icon = ":/slots/coins.ico",
                .background = ":/slots/relief.gif"})
    , menu_(menu)
{
    Command1.onClick([this] { Command1_Click(); });
    Command2.onClick([this] { Command2_Click(); });
    Timer1.onTick([this] { Timer1_Timer(); });
}

void SlotWindow::showReels()
{
    Label1.setCaption(ReelPrefix + rt::Str(cislo1));
    Label2.setCaption(ReelPrefix + rt::Str(cislo2));
    Label3.setCaption(ReelPrefix + rt::Str(cislo3));
}

void SlotWindow::showPanel()
{
    Label4.setCaption(MoneyPrefix + rt::Str(peniaze));
    Label5.setCaption(WinsPrefix + rt::Str(vyhier));
    Label6.setCaption(WonPrefix + rt::Str(vyhra));
}

void SlotWindow::clearWins()
{
    Label1.setForeColor(White);
    Label2.setForeColor(White);
    Label3.setForeColor(White);
    vyhra1.setVisible(false);
    vyhra2.setVisible(false);
    vyhra3.setVisible(false);
}

// The reset: a new game. It runs only while the reels stand still, so it leaves the
// timer and the buttons alone.
void SlotWindow::Form_Load()
{
    Randomize();
    cislo1 = cislo2 = cislo3 = 0;
    vyhier = 0;
    vyhra = 0;
    peniaze = StartingMoney;
    showReels();
    showPanel();
    clearWins();
}

void SlotWindow::Command1_Click()
{
    // The caption is both the button's label and the game's state: Stop while the reels spin,
    // Start otherwise.
    const rt::Text& caption = Command1.caption();
    if (caption == QString::fromUtf8(Start))
        start();
    else if (caption == QString::fromUtf8(Stop))
        stop();
}

void SlotWindow::start()
{
    // With 1200 to start and 200 a spin, six spins without a win leave 0, and the seventh asks
    // instead of spinning.
    if (peniaze < SpinCost) {
        const int answer = MsgBox("Už nemáš žiadne peniaze aby si mohol roztočiť automat. Chceš hrať znova?",
                                  rt::YesNo + rt::InformationIcon, "Nemáš peniaze na roztočenie automatu");
        // Nothing to reset if the window went away while the box was open.
        if (answer == rt::Yes && loaded())
            Form_Load();
        return;
    }
    // The money is taken only after the check above, so a declined spin costs nothing.
    cislo1 = RndInt(9);
    cislo2 = RndInt(9);
    cislo3 = RndInt(9);
    showReels();
    peniaze -= SpinCost;
    vyhra = 0;
    showPanel(); // the win count's row stays as it reads
    clearWins();
    Command1.setCaption(Stop);
    Command2.setEnabled(false);
    Timer1.setEnabled(true);
}

void SlotWindow::pay(int digit, rt::Label& box, rt::Image& spot)
{
    // Worked example: reels 2, 7, 4 give 200 + 500 = 700 and two wins. Starting from 1200, the
    // spin leaves 1000 and the stop brings it to 1700.
    int amount = 0;
    const rt::Image* picture = nullptr;
    switch (digit) {
    case 2: amount = 200; picture = &p1; break;
    case 7: amount = 500; picture = &p2; break;
    case 9: amount = 300; picture = &p1; break;
    // Any other digit pays nothing, counts no win and leaves its spot and digit unmarked.
    default: return;
    }
    vyhra += amount;
    spot.setPicture(picture->picture());
    spot.setVisible(true);
    // A win is counted per paying reel, not per spin: three 7s add 3 wins and 1500.
    ++vyhier;
    box.setForeColor(LightRed);
}

void SlotWindow::stop()
{
    // The timer is stopped before the payout, so no tick can move a reel between reading it and
    // paying it.
    Timer1.setEnabled(false);
    Command2.setEnabled(true);
    // Reel 1 pays into the middle spot and reel 2 into the left one.
    pay(cislo1, Label1, vyhra2);
    pay(cislo2, Label2, vyhra1);
    pay(cislo3, Label3, vyhra3);
    // Beeps once for any win, however many reels paid.
    if (vyhra != 0)
        Beep();
    peniaze += vyhra;
    showPanel();
    Command1.setCaption(Start);
}

void SlotWindow::Timer1_Timer()
{
    cislo1 = step(cislo1);
    cislo2 = step(cislo2);
    cislo3 = step(cislo3);
    showReels();
}

void SlotWindow::Command2_Click() { Form_Load(); }

void SlotWindow::Form_Unload() { menu_.Show(); }

} // namespace slots
