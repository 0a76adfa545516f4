/*
 * Checks a randomly driven run of the program against a model of what it should be doing. The
 * constructor captures a first Snapshot. Each Step is then passed to check(), which moves the
 * Model through the handler for the window the model believes is loaded. Next, compare() captures
 * the real program and runtime, and checks loaded windows, shown widgets, focus, timers, labels
 * and beeps against that model. Answers to question boxes arrive separately through answered() and
 * wait until no box is open, when they are handed to the step that asked. Counts tallies what the
 * run exercised, and each check returns only that step's violations.
 */
#include "checker.h"

#include "runtime/runtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <cmath>
#include <sstream>

namespace monkey {

namespace {

// Colours expected on screen: LightRed and White for winning and plain reel digits, and DarkRed
// and Black for the hat game's points when over and not over.
constexpr rt::Rgb White{255, 255, 255};
constexpr rt::Rgb LightRed{255, 128, 128};
constexpr rt::Rgb Black{0, 0, 0};
constexpr rt::Rgb DarkRed{192, 0, 0};

QString u(const char* text) { return QString::fromUtf8(text); }

// Wraps the text in single quotes so that empty or space-padded captions stay visible in failure
// messages.
std::string str(const QString& text)
{
    std::string quoted(1, '\'');
    quoted += text.toStdString();
    quoted += '\'';
    return quoted;
}

std::string str(rt::Rgb c)
{
    return "RGB(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A fallback for floats and other streamable values. The exact QString and rt::Rgb overloads above
// are preferred over this template.
template <class T>
std::string str(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Columns lie every 480 units from 0 to 3360, which gives eight columns. For example, 960 passes,
// while 1000 fails the fmod test and 3840 fails the range.
bool inColumn(float left) { return left >= 0 && left <= 3360 && std::fmod(left, 480.0f) == 0; }

// Egg i (0-based) starts at -480 * (2N - 1 + row), N = i + 1.
bool atStart(int i, float left, float top)
{
    // Worked examples: for egg 0, row0 is -480, so -480 and -960 are accepted. For egg 3, row0 is
    // -3360, so -3360 and -3840 are accepted. The lowest of these is the -3840 bound that
    // compareEggs allows.
    const float row0 = -480.0f * static_cast<float>(2 * i + 1);
    return inColumn(left) && (top == row0 || top == row0 - 480.0f);
}

// Only the digits 2, 7 and 9 pay, worth 200, 500 and 300. Every other digit pays 0.
int payout(int digit) { return digit == 2 ? 200 : digit == 7 ? 500 : digit == 9 ? 300 : 0; }

} // namespace

// Sums every counter field. A counter left out of this list would silently drop out of summed
// totals.
Checker::Counts& Checker::Counts::operator+=(const Counts& o)
{
    gamesOpened += o.gamesOpened; windowsClosed += o.windowsClosed; ends += o.ends;
    eggRounds += o.eggRounds; eggCatches += o.eggCatches; eggMisses += o.eggMisses; basketMoves += o.basketMoves;
    hatGuesses += o.hatGuesses; hatPicks += o.hatPicks; hatGames += o.hatGames;
    spins += o.spins; stops += o.stops; wins += o.wins; moneyQuestions += o.moneyQuestions;
    newSlotGames += o.newSlotGames; yes += o.yes; no += o.no; previews += o.previews;
    return *this;
}

// Seconds below ten get a leading zero: 5 gives the text ending in "05", while 60 gives "60".
QString time2(int seconds) { return (seconds < 10 ? u("Čas: 0") : u("Čas: ")) + QString::number(seconds); }

// The first check() compares its capture against this one, so state changed before the first step
// still counts as a change.
Checker::Checker(menu::Program& program, rt::Runtime& runtime, const Watched& services)
    : program_(program)
    , runtime_(runtime)
    , services_(services)
{
    before_ = capture(program_, runtime_);
}

// Violations accumulate only for the current step, because check() clears them at its start.
void Checker::fail(std::string message) { violations_.push_back(std::move(message)); }

// The answer is kept until a check finds no box open. Any value other than rt::Yes is counted as a
// no.
void Checker::answered(int answer)
{
    answer_ = answer;
    (answer == rt::Yes ? counts_.yes : counts_.no) += 1;
}

// Resets only the chosen window's part of the model, leaving the other windows' fields as they
// were. Window::None has nothing to reset.
void Checker::fresh(Window window)
{
    switch (window) {
    case Window::Menu: model_.preview = 1; break;
    case Window::Eggs:
        model_.basket = 0;
        model_.skore = 0;
        model_.cas = 60;
        break;
    case Window::Hats:
        model_.phase = Phase::Ready;
        model_.right = model_.wrong = 0;
        model_.ballHat = model_.picked = -1;
        break;
    case Window::Slots:
        model_.starts = model_.payouts = model_.wins = model_.vyhra = 0;
        model_.spinning = false;
        model_.digits = {0, 0, 0};
        break;
    case Window::None: break;
    }
}

// Leaving a game window counts as a close, and entering anything but the menu counts as opening a
// game. The target then starts from its fresh values, which is why reopening a game resets its
// model.
void Checker::switchTo(Window window)
{
    if (model_.loaded != Window::Menu && model_.loaded != Window::None)
        ++counts_.windowsClosed;
    if (window != Window::Menu)
        ++counts_.gamesOpened;
    model_.loaded = window;
    fresh(window);
}

std::vector<std::string> Checker::check(const Step& step)
{
    ++checks_;
    violations_.clear();
    const Snapshot after = capture(program_, runtime_);
    // The answer belongs to the handler that asked, which ends outside the box.
    std::optional<int> answer;
    // While a box is still open, the handler that asked has not returned, so the answer stays
    // pending for the step that ends it.
    if (services_.openBoxes() == 0) {
        answer = answer_;
        answer_.reset();
    }

    // A Start step resets the whole model, including ended and beeps, and puts the menu on preview
    // 1.
    if (step.kind == Step::Start) {
        model_ = Model{};
        model_.loaded = Window::Menu;
        fresh(Window::Menu);
    } else if (step.kind == Step::BoxOpen) {
        checkBox(step);
    } else if (step.kind == Step::Click && !step.button) {
        // A click of a window already let go: nothing may happen.
    } else if (step.kind == Step::Click && services_.openBoxes() > 0) {
        // The window that asked takes no input until the answer.
        if (!(after == before_))
            fail(std::string(name(model_.loaded)) + " took the click of " + step.button->name() +
                 " while its question was open");
    } else if (step.kind == Step::Input && services_.openBoxes() > 0) {
        // Nor any other input: a key, a click on what it draws, a close request.
        if (!(after == before_))
            fail(std::string(name(model_.loaded)) + " took input while its question was open");
    } else {
        // Routing follows the model's loaded window, not the snapshot's. If the program switched
        // windows wrongly, the step is still judged by the expected window, and compare() then
        // reports the difference.
        switch (model_.loaded) {
        case Window::Menu: stepMenu(step); break;
        case Window::Eggs: stepEggs(step, after, answer); break;
        case Window::Hats: stepHats(step, after); break;
        case Window::Slots: stepSlots(step, after, answer); break;
        case Window::None:
            if (step.kind == Step::Tick)
                fail("a timer ticked after the end of the program");
            break;
        }
    }
    // Only a timer tick (the egg clock) or a click (the slot start) may consume an answer. Any
    // other step that ends a question counts as a failure.
    if (answer && step.kind != Step::Tick && step.kind != Step::Click)
        fail("a question was answered inside an event that asks none");

    // The snapshot becomes the next step's before_ even when this step failed, so each failure is
    // reported against the step that caused it.
    compare(after, step.settled);
    before_ = after;
    return violations_;
}

// Checks one BoxOpen step: at most one box open, asked by the loaded window, and with the exact
// prompt, title and button flags that window uses.
void Checker::checkBox(const Step& step)
{
    if (services_.openBoxes() > 1)
        fail("a second question opened while one was still open");
    if (step.owner == Window::None)
        fail("a question was asked with no window that asked it");
    else if (step.owner != model_.loaded)
        fail(std::string("a question was asked by ") + name(step.owner) + ", which is not the loaded window");
    if (model_.loaded == Window::Eggs) {
        if (model_.cas != 0)
            fail("the egg game asked its question with " + std::to_string(model_.cas) + " seconds left");
        // The egg prompt embeds the model's skore, so a box opened with the wrong score fails here
        // even when the label agreed. The two parts are joined by a carriage return.
        const QString prompt = u("Čas už uplynul stihol si získať skóre: ") + QString::number(model_.skore) +
            QChar('\r') + u("Chceš opäť hrať?");
        if (step.prompt != prompt)
            fail("egg question prompt " + str(step.prompt) + ", expected " + str(prompt));
        if (step.title != u("Hra už skončila chceš hrať znova?"))
            fail("egg question title " + str(step.title));
        if (step.buttons != rt::YesNo + rt::QuestionIcon)
            fail("egg question buttons " + std::to_string(step.buttons));
    } else if (model_.loaded == Window::Slots) {
        ++counts_.moneyQuestions;
        // A start costs 200, so the question is only valid when money is under 200 and the reels
        // are standing still.
        if (model_.spinning || model_.money() >= 200)
            fail("the slot machine asked its question with " + std::to_string(model_.money()) + " money" +
                 (model_.spinning ? " while spinning" : ""));
        if (step.prompt != u("Už nemáš žiadne peniaze aby si mohol roztočiť automat. Chceš hrať znova?"))
            fail("slot question prompt " + str(step.prompt));
        if (step.title != u("Nemáš peniaze na roztočenie automatu"))
            fail("slot question title " + str(step.title));
        if (step.buttons != rt::YesNo + rt::InformationIcon)
            fail("slot question buttons " + std::to_string(step.buttons));
    } else {
        fail(std::string("a question was asked in ") + name(model_.loaded) + ", which asks none");
    }
}

// Button presses come as Click steps, while label clicks and close requests come as Input steps
// with hit or close set. Command4 and the close box both end the program, leaving no window
// loaded.
void Checker::stepMenu(const Step& step)
{
    menu::MenuWindow& m = program_.Form1;
    if (step.kind == Step::Tick) {
        fail("a timer ticked in the menu, which has none");
    } else if (step.kind == Step::Click) {
        if (step.button == &m.Command1)
            switchTo(Window::Eggs);
        else if (step.button == &m.Command2)
            switchTo(Window::Hats);
        else if (step.button == &m.Command3)
            switchTo(Window::Slots);
        else if (step.button == &m.Command4) {
            model_.ended = true;
            model_.loaded = Window::None;
            ++counts_.ends;
        }
    } else if (step.kind == Step::Input) {
        if (step.close) {
            model_.ended = true;
            model_.loaded = Window::None;
            ++counts_.ends;
        } else if (step.hit == &m.Label1 || step.hit == &m.Label2 || step.hit == &m.Label3) {
            model_.preview = step.hit == &m.Label1 ? 1 : step.hit == &m.Label2 ? 2 : 3;
            ++counts_.previews;
        }
    }
}

void Checker::stepEggs(const Step& step, const Snapshot& after, std::optional<int> answer)
{
    const EggState& b = before_.eggs;
    const EggState& a = after.eggs;
    const bool inBox = services_.openBoxes() > 0;
    bool eggsMayMove = false;

    // Two 10 ms timers share this interval, so both possible results are predicted from the before
    // snapshot. With fall, every egg drops 120; an egg reaching 3500 or more goes back to a start
    // place and costs a point. With catches, eggs stay put; an egg in the basket's column at or
    // below basketTop - 300 and above 3500 goes back and scores. With basketTop 2880, catching
    // starts at Top 2580.
    if (step.kind == Step::Tick && step.interval == 10) {
        if (inBox)
            fail("a 10 ms tick came while the question was open");
        // Which of the two 10 ms timers ticked is not known; the result must be one of them.
        struct Outcome {
            std::array<bool, 4> placed{};
            std::array<float, 4> top{};
            int delta = 0;
        };
        Outcome fall, catches;
        for (int i = 0; i < 4; ++i) {
            fall.top[i] = b.top[i] + 120;
            if (fall.top[i] >= 3500) {
                fall.placed[i] = true;
                --fall.delta;
            }
            catches.top[i] = b.top[i];
            if (b.top[i] >= b.basketTop - 300 && b.top[i] < 3500 && b.left[i] == b.basketLeft) {
                catches.placed[i] = true;
                ++catches.delta;
            }
        }
        // The score must move by exactly the outcome's delta. Replaced eggs may stand at either
        // start place of their own index, and every other egg must match the predicted top with
        // its Left unchanged.
        const auto matches = [&](const Outcome& o) {
            if (a.skore != b.skore + o.delta)
                return false;
            for (int i = 0; i < 4; ++i) {
                if (o.placed[i] ? !atStart(i, a.left[i], a.top[i]) : (a.top[i] != o.top[i] || a.left[i] != b.left[i]))
                    return false;
            }
            return true;
        };
        // The fall outcome is tried only if its timer was on before the tick, and the same holds
        // for catches. fall.delta is negative, so subtracting it adds the misses.
        if (b.fall && matches(fall)) {
            model_.skore += fall.delta;
            counts_.eggMisses -= fall.delta;
        } else if (b.catches && matches(catches)) {
            model_.skore += catches.delta;
            counts_.eggCatches += catches.delta;
        } else {
            std::string eggs;
            for (int i = 0; i < 4; ++i)
                eggs += " egg" + std::to_string(i + 1) + " (" + str(b.left[i]) + ", " + str(b.top[i]) + ") -> (" +
                    str(a.left[i]) + ", " + str(a.top[i]) + ")";
            fail("a 10 ms tick neither made the eggs fall nor caught them: basket " + str(b.basketLeft) + ", score " +
                 std::to_string(b.skore) + " -> " + std::to_string(a.skore) + "," + eggs);
            // On a mismatch the model adopts the real score, so one bad tick does not make every
            // later score check fail.
            model_.skore = a.skore;
        }
        eggsMayMove = true;
    } else if (step.kind == Step::Tick && step.interval == 1000) {
        if (inBox) {
            // The clock ticks on under the question and does nothing.
        } else if (answer) {
            if (*answer == rt::Yes) {
                ++counts_.eggRounds;
                model_.skore = 0;
                model_.cas = 60;
                for (int i = 0; i < 4; ++i)
                    if (!atStart(i, a.left[i], a.top[i]))
                        fail("after Yes egg " + std::to_string(i + 1) + " stands at (" + str(a.left[i]) + ", " +
                             str(a.top[i]) + "), not at one of its start places");
                eggsMayMove = true;
            } else {
                ++counts_.eggRounds;
                switchTo(Window::Menu);
                return;
            }
        } else if (model_.cas > 0) {
            --model_.cas;
        } else {
            fail("the clock ticked at time 0 and asked no question");
        }
    } else if (step.kind == Step::Tick) {
        fail("the egg game got a tick of " + std::to_string(step.interval) + " ms");
    } else if (step.kind == Step::Input) {
        if (step.close) {
            switchTo(Window::Menu);
            return;
        }
        // An arrow moves the basket one 480-wide column. At column 0 or 3360 the key does nothing
        // and is not counted as a move.
        if (step.arrow == rt::KeyRight && model_.basket < 3360) {
            model_.basket += 480;
            ++counts_.basketMoves;
        } else if (step.arrow == rt::KeyLeft && model_.basket > 0) {
            model_.basket -= 480;
            ++counts_.basketMoves;
        }
    }
    // Apart from the ticks handled above, eggs and score must not change. This is checked only
    // while the egg window was loaded before, during and after the step.
    if (!eggsMayMove && model_.loaded == Window::Eggs && before_.loaded == Window::Eggs && after.loaded == Window::Eggs) {
        for (int i = 0; i < 4; ++i)
            if (a.left[i] != b.left[i] || a.top[i] != b.top[i])
                fail("egg " + std::to_string(i + 1) + " moved from (" + str(b.left[i]) + ", " + str(b.top[i]) +
                     ") to (" + str(a.left[i]) + ", " + str(a.top[i]) + ") outside a tick");
        if (a.skore != b.skore)
            fail("the score changed outside a tick");
    }
}

// The hat game moves from Ready to Picking on Command1, then to Shown after each pick, and to Over
// after the fifth pick. Command1 in Over starts a new game. The ball's hat is read from the
// snapshot: with hat Lefts 360, 1200 and 2040, the ball must be at 480, 1320 or 2160.
void Checker::stepHats(const Step& step, const Snapshot& after)
{
    hats::HatWindow& h = program_.vendrila2;
    if (step.kind == Step::Tick) {
        fail("a timer ticked in the hat game, which has none");
    } else if (step.kind == Step::Click && step.button == &h.Command1) {
        if (model_.phase == Phase::Ready || model_.phase == Phase::Shown) {
            model_.phase = Phase::Picking;
            model_.picked = -1;
            model_.ballHat = -1;
            for (int k = 0; k < 3; ++k)
                if (after.hats.ballLeft == after.hats.hatLeft[k] + 120)
                    model_.ballHat = k;
            if (model_.ballHat < 0)
                fail("Hádať hid the ball at Left " + str(after.hats.ballLeft) + ", under no hat");
            ++counts_.hatGuesses;
        } else if (model_.phase == Phase::Over) {
            fresh(Window::Hats);
            ++counts_.hatGames;
        }
    } else if (step.kind == Step::Input) {
        if (step.close) {
            switchTo(Window::Menu);
            return;
        }
        const rt::Image* hats[] = {&h.klobuk1, &h.klobuk2, &h.klobuk3};
        for (int k = 0; k < 3; ++k) {
            // A hat click counts only while Picking. It adds to right or wrong depending on
            // ballHat, and the fifth pick ends the game.
            if (step.hit == hats[k] && model_.phase == Phase::Picking) {
                (k == model_.ballHat ? model_.right : model_.wrong) += 1;
                model_.picked = k;
                model_.phase = model_.right + model_.wrong == 5 ? Phase::Over : Phase::Shown;
                ++counts_.hatPicks;
            }
        }
    }
}

void Checker::stepSlots(const Step& step, const Snapshot& after, std::optional<int> answer)
{
    slots::SlotWindow& s = program_.vendrila3;
    // Each 50 ms step while spinning advances every reel by one, so 9 wraps around to 0.
    if (step.kind == Step::Tick) {
        if (step.interval != 50)
            fail("the slot machine got a tick of " + std::to_string(step.interval) + " ms");
        else if (!model_.spinning)
            fail("a reel step came while the reels stood still");
        else
            for (int& d : model_.digits)
                d = d == 9 ? 0 : d + 1;
    } else if (step.kind == Step::Click && step.button == &s.Command1) {
        // When idle, Command1 either asks the money question or starts a spin. Yes to the question
        // resets the machine; No changes nothing. A start costs one start and takes its digits
        // from the screen, each of which must lie between 0 and 8.
        if (!model_.spinning) {
            if (model_.money() < 200) {
                if (!answer)
                    fail("a start with " + std::to_string(model_.money()) + " money asked no question");
                else if (*answer == rt::Yes) {
                    fresh(Window::Slots);
                    ++counts_.newSlotGames;
                }
            } else {
                ++model_.starts;
                model_.spinning = true;
                model_.vyhra = 0;
                model_.digits = after.slots.digits;
                for (int d : model_.digits)
                    if (d < 0 || d > 8)
                        fail("a start drew the digit " + std::to_string(d));
                ++counts_.spins;
            }
        } else {
            // Stopping pays the sum for all three reels. For example, 7 2 4 wins 700 on 2 reels
            // and adds one beep; a stop with no win does not beep.
            int won = 0, reels = 0;
            for (int d : model_.digits) {
                won += payout(d);
                reels += payout(d) ? 1 : 0;
            }
            model_.payouts += won;
            model_.wins += reels;
            model_.vyhra = won;
            model_.spinning = false;
            if (won)
                ++model_.beeps;
            ++counts_.stops;
            counts_.wins += reels;
        }
    } else if (step.kind == Step::Click && step.button == &s.Command2) {
        // Command2 resets the machine only while the reels stand still.
        if (!model_.spinning) {
            fresh(Window::Slots);
            ++counts_.newSlotGames;
        }
    } else if (step.kind == Step::Input && step.close) {
        switchTo(Window::Menu);
    }
}

// Checks the loaded window and the loaded count: one form, or none after the end.
void Checker::compare(const Snapshot& after, bool settled)
{
    if (after.loaded != model_.loaded)
        fail(std::string("the loaded window is ") + name(after.loaded) + ", expected " + name(model_.loaded));
    const int expected = model_.ended ? 0 : 1;
    if (after.loadedCount != expected)
        fail(std::to_string(after.loadedCount) + " windows are loaded, expected " + std::to_string(expected));
    compareRuntime(settled);
    // When the wrong window is loaded, the per-window and beep comparisons are skipped, since they
    // would only repeat that failure.
    if (after.loaded != model_.loaded)
        return;
    switch (after.loaded) {
    case Window::Menu: compareMenu(after.menu); break;
    case Window::Eggs: compareEggs(after.eggs); break;
    case Window::Hats: compareHats(after.hats); break;
    case Window::Slots: compareSlots(after.slots); break;
    case Window::None: break;
    }
    if (services_.beeps() != model_.beeps)
        fail(std::to_string(services_.beeps()) + " beeps, expected " + std::to_string(model_.beeps));
}

// Each of the four forms must be loaded and have a window exactly when it is the model's loaded
// window. The runtime's list must hold just that form, and an ended program must have quit its
// event loop.
void Checker::compareRuntime(bool settled)
{
    rt::Form* loaded = form(program_, model_.loaded);
    for (Window w : {Window::Menu, Window::Eggs, Window::Hats, Window::Slots}) {
        const rt::Form* f = form(program_, w);
        if (f->loaded() != (f == loaded) || (f->window() != nullptr) != (f == loaded))
            fail(std::string(name(w)) + (f->loaded() ? " is loaded" : " is not loaded") +
                 (f->window() ? " with a window" : " without a window"));
    }
    const auto& forms = runtime_.loadedForms();
    if (loaded && (forms.size() != 1 || forms.front() != loaded))
        fail("the runtime's list of loaded windows disagrees with the windows");
    if (model_.ended && services_.quits() == 0)
        fail("the program ended without leaving its event loop");

    // Only the loaded window shows, and over it the box of its open question if there is
    // one: no window or dialog is left behind.
    QWidget* window = loaded ? loaded->window() : nullptr;
    if (loaded && (!window || !window->isVisible()))
        fail(std::string(name(model_.loaded)) + " is loaded but not shown");
    const auto isQuestion = [&](const QWidget* w) {
        return window && qobject_cast<const QMessageBox*>(w) && w->parentWidget() == window;
    };
    int boxes = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Visible top-levels are allowed only for the loaded window and question boxes parented to
        // it. boxes is incremented only for question boxes, so one box beyond openBoxes() is
        // reported as stray.
        if (!top->isVisible() || top == window || (isQuestion(top) && ++boxes <= services_.openBoxes()))
            continue;
        fail("a stray window is shown: " + top->objectName().toStdString() + " (" + top->metaObject()->className() +
             ")");
    }
    // A modal widget is allowed only if it is the loaded window's question while a box is open.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !(isQuestion(modal) && services_.openBoxes() > 0))
        fail("a modal dialog is open: " + modal->objectName().toStdString());
    // Active-window and focus checks run only on settled steps, because activation may still be
    // pending right after a switch.
    if (settled && window && QApplication::activeWindow() != window)
        fail(std::string(name(model_.loaded)) + " is not the active window, so keys and access keys miss it");
    // While the window has a button that can take a click, the keyboard is on one of its
    // buttons: the one it was on, or the next one when that one went.
    if (settled && window && QApplication::activeWindow() == window) {
        const QWidget* focus = QApplication::focusWidget();
        bool clickable = false, focused = false;
        for (const rt::Control* c : loaded->controls()) {
            if (const auto* b = dynamic_cast<const rt::Button*>(c); b && b->visible() && b->enabled()) {
                clickable = true;
                focused = focused || (focus && b->widget() == focus);
            }
        }
        if (clickable && !focused)
            fail(std::string(name(model_.loaded)) + " has a button to take the keyboard, but the focus is on " +
                 (focus ? focus->objectName().toStdString() : std::string("nothing")));
    }

    // Counts the loaded form's timer controls, and how many of them are enabled, for the
    // comparison with the services below. For each button, only the first difference between
    // control and widget is reported. A hidden widget must match a button that is not visible.
    int timers = 0, enabled = 0;
    if (loaded) {
        for (const rt::Control* c : loaded->controls()) {
            if (const auto* t = dynamic_cast<const rt::Timer*>(c)) {
                ++timers;
                enabled += t->enabled() ? 1 : 0;
            } else if (const auto* b = dynamic_cast<const rt::Button*>(c)) {
                const auto* w = qobject_cast<const QAbstractButton*>(b->widget());
                std::string differs;
                if (!w || w->parentWidget() != window)
                    differs = "no widget in its window";
                else if (w->text() != b->caption())
                    differs = "the caption " + str(w->text()) + " on screen";
                else if (w->isEnabled() != b->enabled())
                    differs = std::string(w->isEnabled() ? "enabled" : "disabled") + " on screen";
                else if (w->isHidden() == b->visible())
                    differs = std::string(w->isHidden() ? "hidden" : "shown") + " on screen";
                else if (w->geometry() != b->pixelRect())
                    differs = "another place on screen";
                if (!differs.empty())
                    fail(std::string("button ") + b->name() + " holding " + str(b->caption()) + " has " + differs);
            } else if (const auto* l = dynamic_cast<const rt::Label*>(c)) {
                // The window draws a label from its state, once the handler is over.
                if (l->shownText() != l->caption())
                    fail(std::string("label ") + l->name() + " holding " + str(l->caption()) + " has the text " +
                         str(l->shownText()) + " on screen");
            }
        }
    }
    // With no window loaded, both counts stay 0, so any timer still live after the end fails here.
    if (services_.liveTimers() != timers || services_.runningTimers() != enabled)
        fail(std::to_string(services_.liveTimers()) + " timers live and " + std::to_string(services_.runningTimers()) +
             " running, expected " + std::to_string(timers) + " and " + std::to_string(enabled));
}

// Exactly the model's preview has its image and line shown; the other two must both be hidden.
void Checker::compareMenu(const MenuState& m)
{
    for (int i = 0; i < 3; ++i) {
        const bool shown = i + 1 == model_.preview;
        if (m.images[i] != shown || m.lines[i] != shown)
            fail("preview " + std::to_string(model_.preview) + " expected, but Image" + std::to_string(i + 1) +
                 (m.images[i] ? " shows" : " is hidden") + " and Line" + std::to_string(i + 1) +
                 (m.lines[i] ? " shows" : " is hidden"));
    }
}

// The basket stays at Top 2880 and in a column. Egg tops are multiples of 120 between -3840 and
// 3480. The labels must be built from skore and cas as the game shows them.
void Checker::compareEggs(const EggState& e)
{
    const bool inBox = services_.openBoxes() > 0;
    if (e.basketLeft != model_.basket || e.basketTop != 2880)
        fail("basket at (" + str(e.basketLeft) + ", " + str(e.basketTop) + "), expected (" + str(model_.basket) +
             ", 2880)");
    if (!inColumn(e.basketLeft))
        fail("basket Left " + str(e.basketLeft) + " is not a column");
    for (int i = 0; i < 4; ++i) {
        if (!inColumn(e.left[i]) || std::fmod(e.top[i], 120.0f) != 0 || e.top[i] < -3840 || e.top[i] > 3480)
            fail("egg " + std::to_string(i + 1) + " at (" + str(e.left[i]) + ", " + str(e.top[i]) + ")");
    }
    if (e.cas < 0 || e.cas > 60)
        fail("cas is " + std::to_string(e.cas));
    if (e.skore != model_.skore || e.cas != model_.cas)
        fail("skore " + std::to_string(e.skore) + " and cas " + std::to_string(e.cas) + ", expected " +
             std::to_string(model_.skore) + " and " + std::to_string(model_.cas));
    if (e.score != u("Skóre: ") + QString::number(e.skore))
        fail("score label " + str(e.score) + " for skore " + std::to_string(e.skore));
    if (e.time != time2(e.cas))
        fail("time label " + str(e.time) + " for cas " + std::to_string(e.cas));
    // Between events the round runs; under its question the eggs stand still.
    if (!e.clock || e.fall == inBox || e.catches == inBox)
        fail(std::string("timers: Timer1 ") + (e.fall ? "on" : "off") + ", kolizie " + (e.catches ? "on" : "off") +
             ", Timer2 " + (e.clock ? "on" : "off") + (inBox ? " under the question" : " during the round"));
}

void Checker::compareHats(const HatState& h)
{
    // For example, 2 right and 1 wrong pick gives pokusy 2 and body 5 * 2 - 1 = 9.
    const int picks = model_.right + model_.wrong;
    if (h.pokusy != 5 - picks || h.body != 5 * model_.right - model_.wrong)
        fail("pokusy " + std::to_string(h.pokusy) + " and body " + std::to_string(h.body) + " after " +
             std::to_string(model_.right) + " right and " + std::to_string(model_.wrong) + " wrong picks");
    if (h.pokusy < 0 || h.pokusy > 5)
        fail("pokusy is " + std::to_string(h.pokusy));
    if (h.attempts != u("Pokusy: ") + QString::number(h.pokusy))
        fail("attempts label " + str(h.attempts) + " for pokusy " + std::to_string(h.pokusy));
    if (h.points != u("Body: ") + QString::number(h.body))
        fail("points label " + str(h.points) + " for body " + std::to_string(h.body));
    if (h.hatLeft != std::array<float, 3>{360, 1200, 2040} || h.ballTop != 1440)
        fail("a hat or the ball left its place");

    const bool over = model_.phase == Phase::Over;
    const bool picking = model_.phase == Phase::Picking;
    // shown is also true in Over, so the ball stays visible after the last pick. The button is
    // disabled only while Picking.
    const bool shown = model_.phase == Phase::Shown || over;
    const char* phase = over ? "Over" : picking ? "Picking" : shown ? "Shown" : "Ready";
    const QString caption = over ? u("Znovu hrať") : u("Hádať");
    if (h.caption != caption || h.enabled == picking)
        fail(std::string("in ") + phase + " the button reads " + str(h.caption) +
             (h.enabled ? " enabled" : " disabled") + ", expected " + str(caption) +
             (picking ? " disabled" : " enabled"));
    if (h.pointsColor != (over ? DarkRed : Black))
        fail(std::string("in ") + phase + " the points are " + str(h.pointsColor));
    if (h.ballVisible != shown)
        fail(std::string("in ") + phase + " the ball is " + (h.ballVisible ? "shown" : "hidden"));
    if ((picking || shown) && model_.ballHat >= 0 && h.ballLeft != h.hatLeft[model_.ballHat] + 120)
        fail("the ball moved to Left " + str(h.ballLeft) + " from under hat " + std::to_string(model_.ballHat + 1));
    for (int k = 0; k < 3; ++k) {
        // After a pick, the picked hat and the ball's hat are lifted to Top 960, and every other
        // hat stands at 1320. While Picking or Ready, all three stand at 1320.
        const bool lifted = shown && (k == model_.picked || k == model_.ballHat);
        if (h.hatTop[k] != (lifted ? 960 : 1320))
            fail(std::string("in ") + phase + " hat " + std::to_string(k + 1) + " stands at Top " + str(h.hatTop[k]) +
                 " after picking hat " + std::to_string(model_.picked + 1) + " with the ball under hat " +
                 std::to_string(model_.ballHat + 1));
    }
}

void Checker::compareSlots(const SlotState& s)
{
    const int money = model_.money();
    // The failure message spells out the model's money from starts and payouts, so the value it
    // was derived from is visible in the report.
    if (s.peniaze != money)
        fail("peniaze " + std::to_string(s.peniaze) + ", but 1200 - 200 x " + std::to_string(model_.starts) +
             " starts + " + std::to_string(model_.payouts) + " paid = " + std::to_string(money));
    if (s.peniaze < 0 || s.peniaze % 100 != 0)
        fail("peniaze is " + std::to_string(s.peniaze));
    if (s.vyhier != model_.wins || s.vyhra != model_.vyhra)
        fail("vyhier " + std::to_string(s.vyhier) + " and vyhra " + std::to_string(s.vyhra) + ", expected " +
             std::to_string(model_.wins) + " and " + std::to_string(model_.vyhra));
    if (s.digits != model_.digits)
        fail("reels " + std::to_string(s.digits[0]) + " " + std::to_string(s.digits[1]) + " " +
             std::to_string(s.digits[2]) + ", expected " + std::to_string(model_.digits[0]) + " " +
             std::to_string(model_.digits[1]) + " " + std::to_string(model_.digits[2]));
    for (int r = 0; r < 3; ++r) {
        if (s.digits[r] < 0 || s.digits[r] > 9)
            fail("reel " + std::to_string(r + 1) + " shows the digit " + std::to_string(s.digits[r]));
        // Each reel caption is the digit with a leading space, for example " 7".
        if (s.labels[r] != u(" ") + QString::number(s.digits[r]))
            fail("reel " + std::to_string(r + 1) + " caption " + str(s.labels[r]));
    }
    if (s.labels[3] != u("Peniaze: ") + QString::number(s.peniaze) ||
        s.labels[4] != u("Výhier: ") + QString::number(s.vyhier) ||
        s.labels[5] != u("Vyhral si: ") + QString::number(s.vyhra))
        fail("panel " + str(s.labels[3]) + " " + str(s.labels[4]) + " " + str(s.labels[5]) + " for " +
             std::to_string(s.peniaze) + ", " + std::to_string(s.vyhier) + ", " + std::to_string(s.vyhra));
    // Command1 switches caption with spinning and stays enabled in both states. Command2 is
    // enabled only when idle, and the timer runs only while spinning.
    const QString caption = model_.spinning ? u("Sto&p") : u("&Spustiť");
    if (s.caption1 != caption || !s.enabled1 || s.caption2 != u("Znovu &hrať") || s.enabled2 == model_.spinning ||
        s.timer != model_.spinning)
        fail(std::string(model_.spinning ? "spinning" : "idle") + ": Command1 " + str(s.caption1) +
             (s.enabled1 ? " enabled" : " disabled") + ", Command2 " + str(s.caption2) +
             (s.enabled2 ? " enabled" : " disabled") + ", Timer1 " + (s.timer ? "on" : "off"));
    for (int r = 0; r < 3; ++r) {
        // The last stop's wins show until the next start; a reset leaves zeros, which win nothing.
        const bool won = !model_.spinning && payout(s.digits[r]) != 0;
        // A winning 7 shows picture 2 in its spot, while a winning 2 or 9 shows picture 1. A
        // winning digit is LightRed, and any other digit is White.
        const int picture = s.digits[r] == 7 ? 2 : 1;
        if (s.spotVisible[r] != won || (won && s.spotPicture[r] != picture) ||
            s.digitColors[r] != (won ? LightRed : White))
            fail("reel " + std::to_string(r + 1) + " on " + std::to_string(s.digits[r]) +
                 (model_.spinning ? " spinning" : " standing") + ": win spot " +
                 (s.spotVisible[r] ? "shown" : "hidden") + " with picture " + std::to_string(s.spotPicture[r]) +
                 ", digit " + str(s.digitColors[r]));
    }
}

} // namespace monkey
