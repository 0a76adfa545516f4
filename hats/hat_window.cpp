/*
 * Runs the hat game. Form_Load resets five attempts and zero points, and lowers the hats. While
 * the button reads Guess, a click disables it and moves the hidden ball under a random hat. A hat
 * click counts only while the button is disabled: it lifts the hat, spends an attempt, re-enables
 * the button, scores the pick and shows the ball. Which hat covers the ball is known only by
 * position. After the fifth pick, the button's caption switches to PlayAgain, which restarts
 * through Form_Load.
 */
#include "hat_window.h"

namespace hats {

namespace {

constexpr float RestingTop = 1320;
constexpr float Lift = 360;
constexpr float BallOffset = 120; // the ball is centred under a hat
constexpr rt::Rgb Black{0, 0, 0};
constexpr rt::Rgb DarkRed{192, 0, 0};

} // namespace

HatWindow::HatWindow(rt::Runtime& runtime, rt::Form& menu)
    : rt::Form(runtime, "vendrila2",
               {.caption = Caption, .width = 2925, .height = 2595, .icon = ":/hats/hat.ico",
                .background = ":/hats/wood.gif"})
    , menu_(menu)
{
    Command1.onClick([this] { Command1_Click(); });
    klobuk1.onClick([this] { klobuk1_Click(); });
    klobuk2.onClick([this] { klobuk2_Click(); });
    klobuk3.onClick([this] { klobuk3_Click(); });
}

void HatWindow::lowerHats()
{
    klobuk1.setTop(RestingTop);
    klobuk2.setTop(RestingTop);
    klobuk3.setTop(RestingTop);
    gulicka.setVisible(false);
}

void HatWindow::showCounts()
{
    Label1.setCaption(AttemptsPrefix + rt::Str(pokusy));
    Label2.setCaption(PointsPrefix + rt::Str(body));
}

void HatWindow::Form_Load()
{
    Randomize();
    Label2.setForeColor(Black);
    Command1.setCaption(Guess);
    lowerHats();
    pokusy = 5;
    body = 0;
    showCounts();
}

void HatWindow::Command1_Click()
{
    const rt::Text& caption = Command1.caption();
    if (caption == QString::fromUtf8(Guess)) {
        Command1.setEnabled(false);
        lowerHats();
        const int k = RndInt(3);
        const rt::Image& hat = k == 0 ? klobuk1 : k == 1 ? klobuk2 : klobuk3;
        // The ball's left is tied to the chosen hat's left. For example, klobuk2 at 1200 puts the
        // ball at 1320, and only klobuk2 then passes hides().
        gulicka.setLeft(hat.left() + BallOffset);
    } else if (caption == QString::fromUtf8(PlayAgain)) {
        Form_Load();
    }
}

bool HatWindow::hides(const rt::Image& hat) const { return hat.left() + BallOffset == gulicka.left(); }

void HatWindow::pick(rt::Image& hat)
{
    // A pick counts only while the ball is hidden and attempts remain.
    if (Command1.enabled() || pokusy < 1)
        return;
    // From the resting top of 1320 the hat rises to 960, which uncovers the ball drawn below it.
    hat.setTop(hat.top() - Lift);
    --pokusy;
    Command1.setEnabled(true);
    if (hides(hat)) {
        // Five picks give points from -5, when every pick misses, up to 25, when every pick finds
        // the ball.
        body += 5;
    } else {
        body -= 1;
        // On a miss, the hat that does cover the ball is lifted too, so the player sees where it
        // was.
        for (rt::Image* other : {&klobuk1, &klobuk2, &klobuk3})
            if (other != &hat && hides(*other))
                other->setTop(other->top() - Lift);
    }
    showCounts();
    gulicka.setVisible(true);
    // Once attempts reach zero, the early return in pick ignores further hat clicks until the
    // button restarts the game.
    if (pokusy == 0) {
        Command1.setCaption(PlayAgain);
        Label2.setForeColor(DarkRed);
    }
}

void HatWindow::klobuk1_Click() { pick(klobuk1); }
void HatWindow::klobuk2_Click() { pick(klobuk2); }
void HatWindow::klobuk3_Click() { pick(klobuk3); }

void HatWindow::Form_Unload() { menu_.Show(); }

} // namespace hats
