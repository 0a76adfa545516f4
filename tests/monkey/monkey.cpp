/*
 * Drives a random player against the program: one seeded generator picks weighted kinds of input,
 * which go in through Qt's window-system entry points, while time moves only on a manual clock.
 * After every step a Checker is asked whether the program broke a rule. A Session bundles the
 * services, runtime, program and checker of one run; startSession routes the services' question
 * and timer-tick hooks back here, so message boxes and ticks become checked steps too. Every draw,
 * note and check is folded into trace_, and notes fill a bounded history that report prints with a
 * replay command when found_ holds violations.
 */
#include "monkey.h"

#include "player.h"

#include "runtime/runtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLabel>
#include <QThread>
#include <QWindow>

// The window system's entry points that QtTest uses to simulate input: events take the
// same road as the platform's own, through modality, grabs, focus and shortcuts.
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

namespace monkey {

// One run of the program: its services, runtime, windows and the checker watching them.
struct Monkey::Session {
    // Members are built in declaration order and each takes references to the ones declared above
    // it, so reordering the fields below would hand a constructor an object not yet built.
    Session(std::uint64_t drawSeed, bool stingy, int id)
        : services(drawSeed, stingy)
        , runtime(services)
        , program(runtime)
        , checker(program, runtime, services)
        , id(id)
    {
    }
    // Its clock moves only when advance is called; drawSeed and stingy come from startSession.
    ManualClockServices services;
    rt::Runtime runtime;
    menu::Program program;
    Checker checker;
    int id;
};

namespace {

// Keys a player may hit besides the ones the games use.
constexpr int OtherKeys[] = {
    Qt::Key_A, Qt::Key_B, Qt::Key_H, Qt::Key_K, Qt::Key_P, Qt::Key_Q, Qt::Key_S, Qt::Key_X, Qt::Key_Z,
    Qt::Key_0, Qt::Key_5, Qt::Key_9, Qt::Key_F1, Qt::Key_F4, Qt::Key_F10, Qt::Key_F12, Qt::Key_Escape,
    Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Home,
    Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta,
    Qt::Key_Menu, Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_Pause, Qt::Key_Print, Qt::Key_Comma,
    Qt::Key_Period, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Slash, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Backtab,
    Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Ccedilla, Qt::Key_VolumeUp,
    Qt::Key_Launch0, Qt::Key_unknown,
};

// Builds the text a real keyboard would attach to the key event. Ctrl or Meta gives no text at
// all. Letters follow Shift: Key_C gives "c", and with Shift 'A' + 2 gives "C".
QString textOf(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return {};
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar((modifiers & Qt::ShiftModifier ? 'A' : 'a') + (key - Qt::Key_A)));
    // Qt's codes for digits and these punctuation keys equal their ASCII characters, so the code
    // itself becomes the text.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space || key == Qt::Key_Comma ||
        key == Qt::Key_Period || key == Qt::Key_Minus || key == Qt::Key_Plus || key == Qt::Key_Slash)
        return QString(QChar(key));
    switch (key) {
    // Return and Enter both type a carriage return; Escape, Tab and Backspace give their control
    // characters, and Key_Ccedilla gives Latin-1 0xE7. Any other key sends no text.
    case Qt::Key_Return: case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Ccedilla: return QString(QChar(0xE7));
    default: return {};
    }
}

// Label used only in notes. Modifier prefixes come in a fixed order, Shift, Ctrl, Alt, Keypad, and
// a key that QKeySequence cannot name prints as "0x" followed by its code in hex.
std::string keyName(int key, Qt::KeyboardModifiers modifiers)
{
    std::string name;
    if (modifiers & Qt::ShiftModifier) name += "Shift+";
    if (modifiers & Qt::ControlModifier) name += "Ctrl+";
    if (modifiers & Qt::AltModifier) name += "Alt+";
    if (modifiers & Qt::KeypadModifier) name += "Keypad+";
    const QString text = QKeySequence(key).toString();
    return name + (text.isEmpty() ? "0x" + QString::number(key, 16).toStdString() : text.toStdString());
}

// Formats a point for notes, e.g. (12, 40).
std::string point(QPoint p)
{
    std::string text(1, '(');
    text += std::to_string(p.x());
    text += ", ";
    text += std::to_string(p.y());
    text += ')';
    return text;
}

// A null widget gives a null handle, and every sender returns on a null handle before it sends
// anything.
QWindow* handle(QWidget* window) { return window ? window->windowHandle() : nullptr; }

} // namespace

// Seeding rng_ from options.seed alone makes the whole run, each session's draw seed included,
// follow from that one number.
Monkey::Monkey(Options options, std::ostream& out)
    : options_(options)
    , out_(out)
    , rng_(options.seed)
{
}

// The session goes first so that settle can deliver the deferred deletes of its windows.
Monkey::~Monkey()
{
    session_.reset();
    settle();
}

menu::Program* Monkey::program() { return session_ ? &session_->program : nullptr; }
ManualClockServices* Monkey::services() { return session_ ? &session_->services : nullptr; }

// Returns a value in [0, n); n must be positive, or the modulo divides by zero. With n = 12 and a
// draw of 30 the result is 6. The result is mixed into trace_, so two runs whose draws differ end
// with different traces.
int Monkey::below(int n)
{
    const int r = static_cast<int>(rng_() % static_cast<std::uint64_t>(n));
    mix(static_cast<std::uint64_t>(r));
    return r;
}

void Monkey::mix(std::uint64_t value)
{
    // Xor, then multiply: the same values in another order give a different trace.
    trace_ = (trace_ ^ value) * 1099511628211ULL;
}

void Monkey::note(const std::string& text)
{
    for (char c : text)
        mix(static_cast<unsigned char>(c));
    history_.push_back(text);
    while (static_cast<int>(history_.size()) > options_.history)
        history_.pop_front();
    if (options_.verbose)
        out_ << text << '\n';
}

// Posted events only (repaints, activation, deferred deletes); never Qt's own timers:
// time passes only on the monkey's clock, so that a seed replays event for event.
void Monkey::settle()
{
    // Two passes, because events handled in the first may post more. Timers and socket notifiers
    // are excluded, and deferred deletes are sent explicitly so that windows let go of are really
    // gone before the next step.
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Monkey::startSession()
{
    // runs_ and sessionId_ grow by one for each session; eventInRun_ counts from zero within it.
    ++runs_;
    ++sessionId_;
    eventInRun_ = 0;
    // The session's draws get a seed of their own from rng_. One seed in three is stingy, e.g. a
    // draw seed of 9 gives a stingy session.
    const std::uint64_t drawSeed = rng_();
    session_ = std::make_unique<Session>(drawSeed, drawSeed % 3 == 0, sessionId_);
    // Every question the program asks comes to answer here instead of a real box, so it is
    // answered in step with the seed.
    session_->services.answer = [this](QWidget* owner, const QString& prompt, int buttons, const QString& title) {
        return answer(owner, prompt, buttons, title);
    };
    // Each timer tick that the clock fires becomes a checked Tick step carrying its interval.
    session_->services.afterTick = [this](int interval) {
        ++ticks_;
        Step step;
        step.kind = Step::Tick;
        step.interval = interval;
        check(step);
    };
    note("-- run " + std::to_string(runs_) + " starts at the menu");
    // The Start step is checked before settle runs and a settled step after it, so the checker
    // sees the program both as started and once its posted events are done.
    session_->program.start();
    Step start;
    start.kind = Step::Start;
    check(start);
    settle();
    Step settled;
    settled.settled = true;
    check(settled);
}

void Monkey::endSession()
{
    // Ending with no session does nothing.
    if (!session_)
        return;
    // Counts are added before the session goes, so printCounts covers only sessions that ended.
    counts_ += session_->checker.counts();
    // With the program gone, the held mouse press, the button mask, held keys and hooked buttons
    // are all reset so the next session starts with nothing pressed.
    session_.reset();
    broken_ = false;
    held_.reset();
    buttons_ = {};
    heldKeys_.clear();
    hooked_.clear();
    settle();
}

rt::Form* Monkey::loadedForm() const
{
    return session_ ? monkey::loadedForm(session_->runtime) : nullptr;
}

QWidget* Monkey::loadedWindow() const
{
    rt::Form* f = loadedForm();
    return f ? f->window() : nullptr;
}

rt::Form* Monkey::formOf(const QWidget* widget) const
{
    return session_ ? form(session_->program, monkey::windowOf(session_->program, widget)) : nullptr;
}

Window Monkey::windowOf(const QWidget* widget) const
{
    return session_ ? monkey::windowOf(session_->program, widget) : Window::None;
}

std::string Monkey::describe(const QWidget* window) const
{
    const rt::Form* f = formOf(window);
    // A widget that maps to no form reads "a window let go"; a null one reads "no window".
    return f ? f->name() : window ? "a window let go" : "no window";
}

// The choice draws through below, so it is part of the trace and replays with the seed.
const rt::Placed* Monkey::chooseControl(const rt::Form& form)
{
    return monkey::chooseControl(form, [this](int n) { return below(n); });
}

QPoint Monkey::pointIn(const rt::Placed& control)
{
    return monkey::pointIn(control, [this](int n) { return below(n); });
}

QPoint Monkey::anyPoint(const QWidget* window)
{
    // With no window the point is taken within a 100 by 100 area.
    return monkey::anyPoint(window ? window->size() : QSize(100, 100), [this](int n) { return below(n); });
}

// Weighted draw of the next kind of input. Base weights are set first and then raised or lowered
// for the loaded window. KeyLetGo weighs nothing while no key is held, so perform never takes
// back() of an empty list.
Monkey::Kind Monkey::chooseKind(bool allowClose)
{
    std::array<int, KindCount> w{};
    w[ClickControl] = 30; w[ClickPoint] = 6; w[DoubleClick] = 3; w[PressOnly] = 2; w[ReleaseOnly] = 2;
    w[Drag] = 2; w[RightClick] = 1; w[Move] = 3; w[KeyClick] = 4; w[KeyHold] = 1;
    w[KeyLetGo] = heldKeys_.empty() ? 0 : 4; w[Arrow] = 2; w[Space] = 6; w[Tab] = 3; w[AltLetter] = 2;
    w[EnterEscape] = 2; w[Close] = 2; w[TimeSmall] = 3; w[TimeMedium] = 1; w[TimeLarge] = 0;
    w[Burst] = 2;
    switch (windowOf(loadedWindow())) {
    case Window::Menu:
        w[Close] = 1;
        w[Burst] = 3;
        break;
    case Window::Eggs:
        // The basket, and the time that a round needs to come to its question.
        w[ClickControl] = 4; w[ClickPoint] = 4; w[Arrow] = 40; w[KeyHold] = 2; w[Space] = 2; w[AltLetter] = 1;
        w[Close] = 3; w[TimeSmall] = 14; w[TimeMedium] = 8; w[TimeLarge] = 8; w[Burst] = 1;
        break;
    case Window::Hats:
        w[ClickControl] = 40; w[ClickPoint] = 8; w[Drag] = 3; w[Close] = 1;
        break;
    case Window::Slots:
        // Spins, stops and the access keys; long spins take the money down to the question.
        w[Space] = 12; w[Tab] = 1; w[AltLetter] = 6; w[TimeSmall] = 20; w[TimeMedium] = 6; w[TimeLarge] = 1;
        w[Close] = 1;
        break;
    case Window::None: break;
    }
    // Burst can close windows too, so both it and Close drop out when closing is not allowed, as
    // during cycle's random events.
    if (!allowClose) {
        w[Close] = 0;
        w[Burst] = 0;
    }
    int total = 0;
    for (int x : w)
        total += x;
    // Walks the kinds in enum order, subtracting weights. If the first two kinds weighed 30 and 6,
    // r = 33 would pass the first (33 - 30 = 3) and pick the second, since 3 < 6.
    int r = below(total);
    for (int k = 0; k < KindCount; ++k) {
        if (r < w[k])
            return static_cast<Kind>(k);
        r -= w[k];
    }
    return TimeSmall;
}

// Sends random events until sent_ reaches total. On a violation it reports and stops, unless
// keepGoing is set; then the session ends and the next event starts a new one. Returns true only
// if no violation was ever reported.
bool Monkey::runUntil(long long total)
{
    while (sent_ < total) {
        event(true);
        if (!found_.empty()) {
            report();
            if (!options_.keepGoing)
                return false;
            endSession();
        }
    }
    return violations_ == 0;
}

// A scripted visit: back to the menu, open the given game with its menu button, send zero to four
// random events with closing left out, then close the game. Each scripted input counts in sent_
// like a random one, so the replay count stays right.
bool Monkey::cycle(Window game)
{
    if (!session_)
        startSession();
    // Back at the menu first; a game left open is closed with its close box.
    if (loadedForm() && windowOf(loadedWindow()) != Window::Menu) {
        ++sent_;
        ++eventInRun_;
        note("#" + std::to_string(sent_) + " " + describe(loadedWindow()) + ": close box");
        closeWindow(loadedWindow());
        settle();
    }
    menu::MenuWindow& m = session_->program.Form1;
    // A violation found, or a menu window no longer loaded, ends the session here.
    if (!found_.empty() || !m.loaded()) {
        if (!found_.empty())
            report();
        endSession();
        return violations_ == 0;
    }
    // Eggs opens with Command1, Hats with Command2, and any other value with Command3.
    const rt::Button& button = game == Window::Eggs ? m.Command1 : game == Window::Hats ? m.Command2 : m.Command3;
    ++sent_;
    ++eventInRun_;
    note("#" + std::to_string(sent_) + " Form1: click " + button.name() + " to open " + name(game));
    // The button is pressed at its centre through the window system rather than clicked directly,
    // so the click takes a player's road.
    mousePress(m.window(), button.pixelRect().center(), Qt::LeftButton);
    mouseRelease(m.window(), button.pixelRect().center(), Qt::LeftButton);
    settle();
    Step settled;
    settled.settled = true;
    check(settled);
    // below(5) gives 0 to 4 events, and the loop stops early on a violation or when the session
    // ends.
    for (int n = below(5); n > 0 && found_.empty() && session_; --n)
        event(false);
    if (found_.empty() && session_ && loadedForm() && windowOf(loadedWindow()) != Window::Menu) {
        ++sent_;
        ++eventInRun_;
        note("#" + std::to_string(sent_) + " " + describe(loadedWindow()) + ": close box");
        closeWindow(loadedWindow());
        settle();
        check(settled);
    }
    if (!found_.empty()) {
        report();
        endSession();
    }
    return violations_ == 0;
}

// Ends a run the way a player would: close any open game, then click Command4 on the menu. A run
// with unreported violations or one already reported skips this and only ends the session.
void Monkey::finish()
{
    if (!session_)
        return;
    if (found_.empty() && !broken_) {
        if (loadedForm() && windowOf(loadedWindow()) != Window::Menu) {
            note("-- the run closes " + describe(loadedWindow()));
            closeWindow(loadedWindow());
            settle();
        }
        if (loadedForm() == &session_->program.Form1) {
            note("-- the run ends with Koniec");
            const QPoint at = session_->program.Form1.Command4.pixelRect().center();
            mousePress(loadedWindow(), at, Qt::LeftButton);
            mouseRelease(loadedWindow(), at, Qt::LeftButton);
        }
        if (!found_.empty())
            report();
    }
    endSession();
}

// Buttons are hooked before the input goes, so a click it causes is counted. After settling, a
// settled step is checked, and a run the checker calls ended closes its session; the next event
// then starts a new one.
void Monkey::event(bool allowClose)
{
    if (!session_)
        startSession();
    ++sent_;
    ++eventInRun_;
    hookButtons();
    perform(chooseKind(allowClose));
    settle();
    if (session_) {
        Step settled;
        settled.settled = true;
        check(settled);
        if (found_.empty() && session_->checker.ended()) {
            note("-- run " + std::to_string(runs_) + " ended after " + std::to_string(eventInRun_) + " events");
            endSession();
        }
    }
}

// Sends one input of the given kind to the loaded window. Notes start with the event number and
// the window's name, and nothing is sent when no form is loaded.
void Monkey::perform(Kind kind)
{
    QWidget* window = loadedWindow();
    rt::Form* form = loadedForm();
    const std::string where = "#" + std::to_string(sent_) + " " + describe(window) + ": ";
    if (!window || !form) {
        note(where + "nothing to send to");
        return;
    }
    switch (kind) {
    case ClickControl: {
        const rt::Placed* control = chooseControl(*form);
        if (!control)
            break;
        const QPoint at = pointIn(*control);
        note(where + "click " + control->name() + " at " + point(at));
        mousePress(window, at, Qt::LeftButton);
        mouseRelease(window, at, Qt::LeftButton);
        break;
    }
    case ClickPoint: {
        const QPoint at = anyPoint(window);
        note(where + "click at " + point(at));
        mousePress(window, at, Qt::LeftButton);
        mouseRelease(window, at, Qt::LeftButton);
        break;
    }
    case DoubleClick: {
        const rt::Placed* control = chooseControl(*form);
        const QPoint at = pointIn(*control);
        note(where + "double-click " + control->name() + " at " + point(at));
        // The QPointer is cleared if the first click deletes the window, which keeps the second
        // click from reaching a freed widget.
        QPointer<QWidget> first = window;
        mousePress(window, at, Qt::LeftButton);
        mouseRelease(window, at, Qt::LeftButton);
        // The second click was on its way to the same window, whatever the first did.
        if (first) {
            // A gap of 1 ms keeps the second press close behind the first release.
            mousePress(first, at, Qt::LeftButton, 1);
            mouseRelease(first, at, Qt::LeftButton);
        }
        break;
    }
    case PressOnly: {
        const QPoint at = chance(60) ? pointIn(*chooseControl(*form)) : anyPoint(window);
        // With the left button already down this draws a release instead, so two left presses
        // never stack.
        if (buttons_ & Qt::LeftButton) {
            note(where + "release the mouse at " + point(at));
            mouseRelease(window, at, Qt::LeftButton);
        } else {
            note(where + "press the mouse at " + point(at) + " and hold it");
            mousePress(window, at, Qt::LeftButton);
        }
        break;
    }
    case ReleaseOnly: {
        const QPoint at = chance(60) ? pointIn(*chooseControl(*form)) : anyPoint(window);
        note(where + "release the mouse at " + point(at) + ((buttons_ & Qt::LeftButton) ? "" : " (not pressed)"));
        mouseRelease(window, at, Qt::LeftButton);
        break;
    }
    case Drag: {
        const QPoint from = pointIn(*chooseControl(*form));
        const QPoint to = chance(50) ? pointIn(*chooseControl(*form)) : from + QPoint(range(-20, 20), range(-20, 20));
        note(where + "drag from " + point(from) + " to " + point(to));
        mousePress(window, from, Qt::LeftButton);
        mouseMove(window, to);
        mouseRelease(window, to, Qt::LeftButton);
        break;
    }
    case RightClick: {
        const QPoint at = pointIn(*chooseControl(*form));
        const Qt::MouseButton button = chance(70) ? Qt::RightButton : Qt::MiddleButton;
        note(where + (button == Qt::RightButton ? "right" : "middle") + "-click at " + point(at));
        // A held left button is released first.
        if (buttons_ & Qt::LeftButton)
            mouseRelease(window, at, Qt::LeftButton);
        mousePress(window, at, button);
        mouseRelease(window, at, button);
        break;
    }
    case Move: {
        note(where + "move the mouse");
        // range draws the number of moves; each goes to a control or to anywhere in the window.
        for (int n = range(1, 4); n > 0; --n)
            mouseMove(window, chance(70) ? pointIn(*chooseControl(*form)) : anyPoint(window));
        break;
    }
    case KeyClick: {
        const int k = OtherKeys[below(std::size(OtherKeys))];
        const Qt::KeyboardModifiers m = chance(80) ? Qt::NoModifier
            : chance(50)                          ? Qt::ShiftModifier
                                                  : Qt::ControlModifier;
        note(where + "key " + keyName(k, m));
        keyClick(window, k, m);
        break;
    }
    case KeyHold: {
        const int keys[] = {Qt::Key_Space, Qt::Key_Left, Qt::Key_Right, Qt::Key_Alt, Qt::Key_Shift, Qt::Key_A};
        const int k = keys[below(std::size(keys))];
        note(where + "press " + keyName(k, {}) + " and hold it");
        key(window, true, k);
        if (chance(50)) {
            for (int n = range(1, 4); n > 0; --n) // the keyboard repeats a held key
                key(window, true, k, {}, true);
        }
        // Held keys are let go last-in, first-out by KeyLetGo.
        heldKeys_.push_back(k);
        break;
    }
    case KeyLetGo: {
        const int k = heldKeys_.back();
        heldKeys_.pop_back();
        note(where + "let go of " + keyName(k, {}));
        key(window, false, k);
        break;
    }
    case Arrow: {
        const int k = chance(90) ? (chance(50) ? Qt::Key_Left : Qt::Key_Right) : (chance(50) ? Qt::Key_Up : Qt::Key_Down);
        Qt::KeyboardModifiers m = Qt::NoModifier;
        if (chance(15)) {
            const Qt::KeyboardModifier mods[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::KeypadModifier};
            m = mods[below(4)];
        }
        // how picks the form: 0 to 5 a full click, 6 or 7 a release with no press, 8 or 9 a hold
        // whose repeats arrive as release and press pairs flagged autoRepeat, ended by a real
        // release.
        const int how = below(10);
        if (how < 6) {
            note(where + "key " + keyName(k, m));
            keyClick(window, k, m);
        } else if (how < 8) {
            note(where + "release " + keyName(k, m) + " alone");
            key(window, false, k, m);
        } else {
            note(where + "hold " + keyName(k, m) + " until it repeats, then let go");
            key(window, true, k, m);
            for (int n = range(1, 5); n > 0; --n) {
                key(window, false, k, m, true);
                key(window, true, k, m, true);
            }
            key(window, false, k, m);
        }
        break;
    }
    case Space:
        note(where + "key Space");
        keyClick(window, Qt::Key_Space);
        break;
    case Tab: {
        const bool back = chance(30);
        note(where + (back ? "key Shift+Tab" : "key Tab"));
        keyClick(window, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    }
    case AltLetter: {
        // Eleven letters plus the terminating NUL; below(12) stays below the NUL. S, P and H
        // appear three times each, so they come up more often than A, K and Z.
        const char letters[] = "SPHSPHSPHAKZ";
        const char letter = letters[below(12)];
        note(where + "key Alt+" + std::string(1, letter));
        altLetter(window, letter);
        break;
    }
    case EnterEscape: {
        const int keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
        const int k = keys[below(3)];
        note(where + "key " + keyName(k, {}));
        keyClick(window, k);
        break;
    }
    case Close:
        note(where + "close box");
        closeWindow(window);
        break;
    case TimeSmall: {
        const int ms = range(1, 100);
        note("#" + std::to_string(sent_) + " time: +" + std::to_string(ms) + " ms");
        passTime(ms);
        break;
    }
    case TimeMedium: {
        const int ms = range(100, 2000);
        note("#" + std::to_string(sent_) + " time: +" + std::to_string(ms) + " ms");
        passTime(ms);
        break;
    }
    case TimeLarge: {
        const int ms = range(5000, 40000);
        note("#" + std::to_string(sent_) + " time: +" + std::to_string(ms) + " ms");
        passTime(ms);
        break;
    }
    case Burst: {
        // Input already on its way to a window when that window goes: a second click,
        // key or close reaches the window the first one closed.
        QPointer<QWidget> first = window;
        const rt::Placed* control = chooseControl(*form);
        const QPoint at = pointIn(*control);
        note(where + "burst on " + control->name() + " at " + point(at));
        for (int n = range(2, 4); n > 0 && session_; --n) {
            // Either the first window, while it lives, or whatever is loaded now; the burst stops
            // when neither exists.
            QWidget* target = first && chance(70) ? first.data() : loadedWindow();
            if (!target)
                break;
            switch (below(4)) {
            case 0:
            case 1:
                note("   click at " + point(at) + " on " + describe(target));
                mousePress(target, at, Qt::LeftButton, 1);
                mouseRelease(target, at, Qt::LeftButton);
                break;
            case 2:
                note("   Space on " + describe(target));
                keyClick(target, Qt::Key_Space);
                break;
            default:
                note("   close box of " + describe(target));
                closeWindow(target);
                break;
            }
        }
        break;
    }
    case KindCount: break;
    }
}

// Sends a press through Qt's window-system entry point. A left press records what it fell on, so
// that mouseRelease can tell whether the release clicks it.
void Monkey::mousePress(QWidget* window, QPoint pixel, Qt::MouseButton button, int gapMs)
{
    QWindow* w = handle(window);
    if (!w)
        return;
    if (button == Qt::LeftButton) {
        // What the press falls on decides what its release may click.
        Held held;
        held.window = window;
        // A press on a button is the button's; anywhere else in the window, the drawn
        // control's under it.
        if (rt::Form* f = formOf(window); f && !window->childAt(pixel) && window->rect().contains(pixel))
            held.control = drawnAt(*f, pixel);
        held_ = held;
    } else if (held_) {
        // Another button while the left is down: the runtime forgets the left press.
        held_->control = nullptr;
    }
    // The mask holds the buttons that are down after this press, and the timestamp moves on by
    // gapMs.
    buttons_ |= button;
    timestamp_ += gapMs;
    qt_handleMouseEvent(w, pixel, w->mapToGlobal(QPointF(pixel)), buttons_, button, QEvent::MouseButtonPress,
                        Qt::NoModifier, timestamp_);
    Step step;
    step.kind = Step::Input;
    check(step);
}

// Sends a release. The step names a hit only when the left button is let go over the same loaded
// window and on the same drawn control it was pressed on: pressing on a control and releasing
// elsewhere hits nothing.
void Monkey::mouseRelease(QWidget* window, QPoint pixel, Qt::MouseButton button)
{
    QWindow* w = handle(window);
    if (!w)
        return;
    Step step;
    step.kind = Step::Input;
    if (button == Qt::LeftButton && held_ && held_->window == window && formOf(window) && formOf(window)->loaded()) {
        if (held_->control && drawnAt(*formOf(window), pixel) == held_->control)
            step.hit = held_->control;
    }
    // Any left release forgets the held press, even on another window.
    if (button == Qt::LeftButton)
        held_.reset();
    // The button leaves the mask before sending, so the event carries the state after the release.
    buttons_ &= ~button;
    timestamp_ += 1;
    qt_handleMouseEvent(w, pixel, w->mapToGlobal(QPointF(pixel)), buttons_, button, QEvent::MouseButtonRelease,
                        Qt::NoModifier, timestamp_);
    check(step);
}

// A move changes no button but carries the current mask, so a move with the left held is a drag.
void Monkey::mouseMove(QWidget* window, QPoint pixel)
{
    QWindow* w = handle(window);
    if (!w)
        return;
    timestamp_ += 1;
    qt_handleMouseEvent(w, pixel, w->mapToGlobal(QPointF(pixel)), buttons_, Qt::NoButton, QEvent::MouseMove,
                        Qt::NoModifier, timestamp_);
    Step step;
    step.kind = Step::Input;
    check(step);
}

// Sends one key press or release. For the egg window the step records which arrow was released, so
// the checker can expect its key-up handling.
void Monkey::key(QWidget* window, bool press, int k, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QWindow* w = handle(window);
    if (!w)
        return;
    Step step;
    step.kind = Step::Input;
    // Every release of an arrow reaches the egg game's Form_KeyUp, whatever the modifiers;
    // the keyboard's own repeats do not.
    if (!press && !autoRepeat && windowOf(window) == Window::Eggs && (k == Qt::Key_Left || k == Qt::Key_Right))
        step.arrow = k == Qt::Key_Left ? rt::KeyLeft : rt::KeyRight;
    qt_handleKeyEvent(w, press ? QEvent::KeyPress : QEvent::KeyRelease, k, modifiers, textOf(k, modifiers), autoRepeat);
    check(step);
}

// The release goes only if the window survived the press.
void Monkey::keyClick(QWidget* window, int k, Qt::KeyboardModifiers modifiers)
{
    QPointer<QWidget> target = window;
    key(window, true, k, modifiers);
    if (target)
        key(target, false, k, modifiers);
}

// Presses Alt, then the letter with Alt held. The letter maps to its key code since Qt's letter
// codes are consecutive: 'S' gives Key_A + 18, which is Key_S.
void Monkey::altLetter(QWidget* window, char letter)
{
    const int k = Qt::Key_A + (letter - 'A');
    // The button the access key names, if it can take a click now.
    QAbstractButton* target = nullptr;
    if (rt::Form* f = formOf(window)) {
        const QString mnemonic = QStringLiteral("&") + QChar(letter);
        // Looks for a visible, enabled button whose caption holds "&" and the letter, in either
        // case; when several match, the last one wins.
        for (const rt::Control* c : f->controls())
            if (const auto* b = dynamic_cast<const rt::Button*>(c);
                b && b->visible() && b->enabled() && b->caption().contains(mnemonic, Qt::CaseInsensitive))
                target = qobject_cast<QAbstractButton*>(b->widget());
    }
    QPointer<QWidget> w = window;
    const QString targetName = target ? target->objectName() : QString();
    key(window, true, Qt::Key_Alt, Qt::NoModifier);
    // clicks_ grows only in the hooked button callback, so an unchanged count after the letter's
    // press means no button was clicked within that event.
    const long long clicksBefore = clicks_;
    if (w)
        key(w, true, k, Qt::AltModifier);
    // The click comes within the key's own event, as a mouse click's does.
    if (target && clicks_ == clicksBefore) {
        QWidget* active = QApplication::activeWindow();
        QWidget* focus = QApplication::focusWidget();
        found_.push_back("Alt+" + std::string(1, letter) + " did not click " + targetName.toStdString() +
                         " (active window " + (active ? active->objectName().toStdString() : "none") + ", focus " +
                         (focus ? focus->objectName().toStdString() : "none") + ")");
    }
    // Both releases go only while the window still exists.
    if (w)
        key(w, false, k, Qt::AltModifier);
    if (w)
        key(w, false, Qt::Key_Alt, Qt::AltModifier);
}

// Asks the window to close, as the window system does; the step is marked a close only when the
// window is the loaded one.
void Monkey::closeWindow(QWidget* window)
{
    QWindow* w = handle(window);
    if (!w)
        return;
    Step step;
    step.kind = Step::Input;
    step.close = window == loadedWindow();
    // A close request from the window system: the same road as the close box.
    w->close();
    check(step);
}

// Moves the manual clock; timers that fall due tick inside advance, each checked through
// afterTick, and a Quiet step follows.
void Monkey::passTime(long long ms)
{
    if (!session_)
        return;
    session_->services.advance(ms);
    Step step;
    step.kind = Step::Quiet;
    check(step);
}

// Stands in for a message box. The opened question is checked first; then the clock may move by
// one of three ranges, so timers under the box tick on. Yes or No is drawn, and the checker is
// told the answer before the program gets it.
int Monkey::answer(QWidget* owner, const QString& prompt, int buttons, const QString& title)
{
    Step step;
    step.kind = Step::BoxOpen;
    step.owner = windowOf(owner);
    step.prompt = prompt;
    step.title = title;
    step.buttons = buttons;
    check(step);
    // The player reads for a while: the loaded window's timers tick on under the box.
    long long waited = 0;
    if (chance(50)) {
        waited = chance(40) ? range(1, 100) : chance(60) ? range(100, 2000) : range(2000, 10000);
        session_->services.advance(waited);
    }
    const int result = chance(50) ? rt::Yes : rt::No;
    note("   question '" + title.toStdString() + "' answered " + (result == rt::Yes ? "Yes" : "No") + " after " +
         std::to_string(waited) + " ms");
    session_->checker.answered(result);
    return result;
}

void Monkey::hookButtons()
{
    rt::Form* f = loadedForm();
    if (!f)
        return;
    // Captures the session id, so current tells by id whether the session that hooked the buttons
    // is still the live one.
    const auto current = [this, id = sessionId_] { return session_ && session_->id == id; };
    watchButtons(*f, hooked_, current, [this](const rt::Button* button) {
        // Counted for every hooked click; altLetter compares this count before and after its key.
        ++clicks_;
        Step step;
        step.kind = Step::Click;
        step.button = button;
        note(std::string("   ") +
             (button ? button->form().name() + std::string(".") + button->name() : "a button let go") + " clicked");
        check(step);
    });
}

// Without a session nothing is checked. The step is mixed into the trace even after a violation,
// so the trace does not depend on what was found.
void Monkey::check(const Step& step)
{
    if (!session_)
        return;
    ++checks_;
    mix(static_cast<std::uint64_t>(step.kind) * 131 + static_cast<std::uint64_t>(step.interval));
    if (!found_.empty())
        return; // the first violation of an event is the one to read
    std::vector<std::string> found = session_->checker.check(step);
    // Qt warnings are taken at every check, so each lands on the step during which it appeared.
    for (QString& warning : QtWarnings::take())
        found.push_back("Qt warned: " + warning.toStdString());
    if (!found.empty())
        found_ = std::move(found);
    // Buttons the step brought into view are hooked before the next input.
    hookButtons();
}

// Prints the violations with the recent history and a command replaying the seed up to this event.
// broken_ keeps finish from driving the program on, and found_ is cleared for the next event.
void Monkey::report()
{
    ++violations_;
    broken_ = true;
    out_ << "VIOLATION in event " << sent_ << " of seed " << options_.seed << " (run " << runs_ << ", its event "
         << eventInRun_ << "):\n";
    for (const std::string& f : found_)
        out_ << "  - " << f << '\n';
    out_ << "The last events:\n";
    for (const std::string& h : history_)
        out_ << "  " << h << '\n';
    out_ << "Replay: vendrily-monkey --seed " << options_.seed << " --events " << sent_ << '\n';
    out_.flush();
    found_.clear();
}

// counts_ holds only ended sessions, so counts of a session still open are left out; ticks_ covers
// every tick.
void Monkey::printCounts(std::ostream& out) const
{
    const Checker::Counts& c = counts_;
    out << "runs " << runs_ << " (ended " << c.ends << "), games opened " << c.gamesOpened << ", closed "
        << c.windowsClosed << "; previews " << c.previews << "\n"
        << "eggs: rounds ended " << c.eggRounds << ", caught " << c.eggCatches << ", missed " << c.eggMisses
        << ", basket moves " << c.basketMoves << "\n"
        << "hats: guesses " << c.hatGuesses << ", picks " << c.hatPicks << ", new games " << c.hatGames << "\n"
        << "slots: spins " << c.spins << ", stops " << c.stops << ", winning reels " << c.wins
        << ", money questions " << c.moneyQuestions << ", new games " << c.newSlotGames << "\n"
        << "answers: Yes " << c.yes << ", No " << c.no << "; timer ticks " << ticks_ << "\n";
}

} // namespace monkey
