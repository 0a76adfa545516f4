#pragma once

#include "checker.h"
#include "player.h"
#include "x_expect.h"
#include "x_player.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMessageBox;
class QWidget;

namespace monkey {

class XDisplay;

struct XOptions {
    std::uint64_t seed = 1;
    long long events = 2000;
    int history = 40;       // events shown with a violation
    bool verbose = false;   // print every event as it is sent
    bool keepGoing = false; // after a violation, start a new run instead of stopping
    std::string record;     // the file the input goes to, for a replay
    std::string replay;     // a file of input to send instead of the seeded choices
    int patienceMs = 5000;  // how long the desktop may take to settle, and a running timer to tick
};

// The monkey on a real desktop: the program runs with its real services (kernel timers
// at their intervals, the real question box, the real generator seeded from the run's
// seed) on an X server with a window manager, and the player's input goes through the
// server (XTest) and the window manager, so that every event takes a player's road.
// The checker runs after every handler, as in the headless monkey: after each tick,
// click and input event, whenever real time brings it. What a gesture must do is told
// from the gesture and what the player saw (x_expect.h); between gestures the desktop
// must settle: the loaded window or its question active, the window manager managing
// just those, timers ticking.
class XMonkey : public QObject, public QAbstractNativeEventFilter {
public:
    XMonkey(XOptions options, XDisplay& display, std::ostream& out);
    ~XMonkey() override;

    // Plays the options' number of events, run after run, and ends the last run as a
    // player would; false once a violation stopped it (or after any, with keepGoing).
    bool run();
    // Runs after every tenth of the events.
    std::function<void(long long sent)> everyTenth;

    // The application calls these around the delivery of every input event to a widget;
    // the check runs after it.
    static bool isInput(const QEvent* event);
    void entering();
    void leaving();

    long long sent() const { return sent_; }
    long long checks() const { return checks_; }
    long long ticks() const { return ticks_; }
    int violations() const { return violations_; }
    int runs() const { return runs_; }
    void printCounts(std::ostream& out) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Session;
    struct Record {
        Expectation expected;
        Observed seen;
    };
    enum class Phase { Sending, Settling, Ready };

    void startSession();
    void endSession();
    void step();
    void progress();
    bool delivered() const;
    void begin(const Gesture& gesture, bool counted);
    void sendBatch();
    void send(const XInput& input);
    std::string unsettled();
    // The window that must have the keyboard: the question's box while one is open, else
    // the loaded window.
    QWidget* focusTarget() const;
    bool keyboardElsewhere();
    void takeKeyboardBack();
    void afterGesture();
    void verifyRecord(const Record& record);
    std::optional<Gesture> nextGesture();
    std::optional<Gesture> replayed();
    Gesture finishing();
    Situation situation();
    void lookAtBox(QMessageBox& box);
    void observe(const std::function<void(Observed&)>& change);
    void watchLoadedButtons();
    void check(const Step& step);
    void fail(std::string message);
    void stop();
    void report();
    void note(const std::string& text);
    void record(const std::string& line);

    rt::Form* loadedForm() const;
    QWidget* loadedWindow() const;
    rt::Form* formOfWindow(const QObject* object) const;
    Window windowOf(const QWidget* widget) const;
    QMessageBox* openBox() const;
    // The box's "Áno" (0) and "Nie" (1) buttons on the screen.
    QRect boxButton(QMessageBox& box, int which);
    int boxFocus(QMessageBox& box) const;

    XOptions options_;
    XDisplay& display_;
    std::ostream& out_;
    XPlayer player_;
    QtWarnings warnings_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<QWidget> probe_; // a window of the program's own connection, for marks
    unsigned long probeId_ = 0;
    unsigned long markAtom_ = 0;
    unsigned long extentsAtom_ = 0;
    long markSent_ = 0, markSeen_ = 0;
    long wmSent_ = 0, wmSeen_ = 0;
    std::ofstream recording_;
    std::ifstream replaying_;
    std::string replayLine_;

    Phase phase_ = Phase::Settling;
    Gesture gesture_;
    std::size_t next_ = 0;
    long long waitUntil_ = 0;
    QElapsedTimer clock_, deliveryClock_, settleClock_, timersIdle_;
    std::optional<Record> current_, deferred_;
    Held held_;
    // The left button's press on a window, and what it fell on.
    struct Press {
        QPointer<QObject> window;
        const rt::Placed* control = nullptr;
    };
    Press press_;
    std::vector<Step> frames_;
    std::vector<QPointer<QWidget>> watched_;

    int sessionId_ = 0;
    long long sent_ = 0;
    long long eventInRun_ = 0;
    long long nextTenth_ = 0;
    long long checks_ = 0;
    long long ticks_ = 0;
    long long ticksUnderQuestions_ = 0;
    long long questions_ = 0;
    long long armed_ = 0;
    long long refocused_ = 0;
    bool refocusing_ = false; // a click on the title bar went out in this settling
    int finishingGestures_ = 0;
    int violations_ = 0;
    int runs_ = 0;
    bool finishing_ = false;
    bool finished_ = false;
    bool stepping_ = false;
    bool stopping_ = false;
    bool stopped_ = false;
    std::deque<std::string> history_;
    std::vector<std::string> found_;
    Checker::Counts counts_;
};

} // namespace monkey
