#pragma once

#include "checker.h"
#include "monkey_services.h"
#include "player.h"

#include <QPointer>

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class QAbstractButton;
class QWidget;
class QWindow;

namespace monkey {

struct Options {
    std::uint64_t seed = 1;
    int history = 30;     // events shown with a violation
    bool verbose = false; // print every event as it is sent
    bool keepGoing = false; // after a violation, start a new run instead of stopping
};

// A seeded player. It starts the program at its menu and sends real Qt input to
// whatever window is loaded: mouse clicks, presses, releases and moves, keys, access
// keys, close events, answers to the questions, and time on the manual clock. After
// every handler the checker compares the program with the monkey's own count. "Koniec"
// or the menu's close box ends a run, and the next event starts another. The same seed
// sends the same events, so a violation replays.
class Monkey {
public:
    Monkey(Options options, std::ostream& out);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Sends events until `total` have been sent in all; false once a violation stopped it.
    bool runUntil(long long total);
    // One open and close of a game, opened with a real click on its menu button and closed
    // with its close box, with a few events in between.
    bool cycle(Window game);
    // Ends the current run as a player would ("Koniec"), and frees it.
    void finish();

    long long sent() const { return sent_; }
    long long checks() const { return checks_; }
    long long ticks() const { return ticks_; }
    int violations() const { return violations_; }
    int runs() const { return runs_; }
    // Hash of everything sent and seen: two runs of one seed must agree.
    std::uint64_t trace() const { return trace_; }
    const Checker::Counts& counts() const { return counts_; }
    void printCounts(std::ostream& out) const;

    // The program of the current run, for tests; null between runs.
    menu::Program* program();
    ManualClockServices* services();

private:
    struct Session;
    enum Kind {
        ClickControl, ClickPoint, DoubleClick, PressOnly, ReleaseOnly, Drag, RightClick, Move,
        KeyClick, KeyHold, KeyLetGo, Arrow, Space, Tab, AltLetter, EnterEscape, Close,
        TimeSmall, TimeMedium, TimeLarge, Burst, KindCount
    };

    // Random choices, all from the seed.
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    Kind chooseKind(bool allowClose);

    void startSession();
    void endSession();
    void settle();
    void event(bool allowClose);
    void perform(Kind kind);
    void note(const std::string& text);

    // The loaded window and its form.
    rt::Form* loadedForm() const;
    QWidget* loadedWindow() const;
    Window windowOf(const QWidget* widget) const;
    rt::Form* formOf(const QWidget* widget) const;
    const rt::Placed* chooseControl(const rt::Form& form);
    QPoint pointIn(const rt::Placed& control);
    QPoint anyPoint(const QWidget* window);
    std::string describe(const QWidget* window) const;

    // Real input, one delivery each, checked after it.
    void mousePress(QWidget* window, QPoint pixel, Qt::MouseButton button, int gapMs = 1000);
    void mouseRelease(QWidget* window, QPoint pixel, Qt::MouseButton button);
    void mouseMove(QWidget* window, QPoint pixel);
    void key(QWidget* window, bool press, int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false);
    void keyClick(QWidget* window, int key, Qt::KeyboardModifiers modifiers = {});
    void altLetter(QWidget* window, char letter);
    void closeWindow(QWidget* window);
    void passTime(long long ms);

    void check(const Step& step);
    void hookButtons();
    int answer(QWidget* owner, const QString& prompt, int buttons, const QString& title);
    void report();
    void mix(std::uint64_t value);

    Options options_;
    std::ostream& out_;
    std::mt19937_64 rng_;
    QtWarnings warnings_;
    std::unique_ptr<Session> session_;
    int sessionId_ = 0;
    long long sent_ = 0;
    long long eventInRun_ = 0;
    long long checks_ = 0;
    long long ticks_ = 0;
    int violations_ = 0;
    int runs_ = 0;
    int timestamp_ = 0;
    std::uint64_t trace_ = 1469598103934665603ULL;
    std::deque<std::string> history_;
    std::vector<std::string> found_; // violations of the current event
    Checker::Counts counts_;

    // The left button held down since a press, and what that press fell on.
    struct Held {
        QPointer<QWidget> window;
        const rt::Placed* control = nullptr;
    };
    std::optional<Held> held_;
    Qt::MouseButtons buttons_;
    std::vector<int> heldKeys_;
    long long clicks_ = 0; // button clicks seen, for the access keys
    std::vector<QPointer<QWidget>> hooked_;
    bool broken_ = false; // a violation was reported in this run
};

} // namespace monkey
