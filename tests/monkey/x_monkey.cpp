/*
 * Plays the program on a real X desktop: each gesture, chosen by the player or read from a replay
 * file, goes to the server as X input, and the program is checked after every input event Qt hands
 * its widgets. A 2 ms timer calls step(), which moves through the phases Sending, Settling and
 * Ready. sendBatch sends input, then a mark and a frame-extents request, and nativeEventFilter
 * counts their echoes so that delivered() can tell when the input has arrived. eventFilter reads
 * each input as it reaches a form's window. It writes into the innermost Step frame that
 * entering() pushed and leaving() pops and checks, and observe() adds what it saw to the Records
 * that verifyRecord compares with their expectations. Each run is a Session, made before
 * QApplication::exec and taken down after it; violations gather in found_ until stop() reports
 * them and ends the event loop.
 */
#include "x_monkey.h"

#include "real_clock_services.h"
#include "x_display.h"

#include "runtime/question_box.h"
#include "runtime/runtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace monkey {

// One run of the program: its services, runtime, windows and the checker watching them.
struct XMonkey::Session {
    // The members are built in the order they are declared, and each takes those before it:
    // runtime takes services, program takes runtime, and checker takes all three. Reordering the
    // declarations below would hand a member one that is not built yet.
    Session(std::uint64_t seed, bool stingy, int id)
        : services(seed, stingy)
        , runtime(services)
        , program(runtime)
        , checker(program, runtime, services)
        , id(id)
    {
    }
    RealClockServices services;
    rt::Runtime runtime;
    menu::Program program;
    Checker checker;
    int id;
    // The open question as it was asked, and its box once the player has seen it.
    Window askedBy = Window::None;
    QString prompt, title;
    int buttons = 0;
    // A QPointer, so it reads null once Qt deletes the box. asked() resets it to null and
    // lookAtBox sets it, which lets afterGesture tell a box seen for the first time from one
    // already looked at.
    QPointer<QMessageBox> box;
    int boxFocus = 0; // the button the player saw take the focus: 0 "Áno", 1 "Nie"
    // A key reached the box before the player saw it (a held arrow's repeats move the focus).
    bool keyedUnseen = false;
};

namespace {

// How long step() waits in Sending for delivered() before it fails the run. The message shows it
// in whole seconds, so 20000 ms reads as "20 s".
constexpr int DeliveryLimitMs = 20000;
// Gestures that end a run: let go of what is held, answer, close the game, "Koniec".
constexpr int FinishingLimit = 20;

// Quotes a text for a report, so that an empty title or prompt still shows as ''.
std::string str(const QString& text) { return "'" + text.toStdString() + "'"; }

// Any button but 0 is named "Nie", so -1 ("neither") would read as Nie too.
const char* answerName(int button) { return button == 0 ? "Áno" : "Nie"; }

// The widget that has the keyboard's focus, as a reader of a report can find it: its
// class, its name or its button's text, and its window's title.
std::string focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return "none";
    QString name = focus->objectName();
    // The button's text stands in only when the widget has no object name.
    if (const auto* button = qobject_cast<const QAbstractButton*>(focus); button && name.isEmpty())
        name = button->text();
    return std::string(focus->metaObject()->className()) + " " + str(name) + " in " + str(focus->window()->windowTitle());
}

} // namespace

// options_ is read again after the move (for player_'s seed), so it must be declared before
// player_.
XMonkey::XMonkey(XOptions options, XDisplay& display, std::ostream& out)
    : options_(std::move(options))
    , display_(display)
    , out_(out)
    , player_(options_.seed)
{
    // Every clock starts here, so the first elapsed() reads count from construction rather than
    // being invalid.
    clock_.start();
    deliveryClock_.start();
    settleClock_.start();
    timersIdle_.start();
}

// The session goes first, then the deletes its widgets posted with deleteLater run, so none of
// them outlive the monkey.
XMonkey::~XMonkey()
{
    session_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Also the test MonkeyApplication::notify uses to bracket events. Close and Shortcut count as
// input, so closing a window and shortcuts are checked like clicks and keys.
bool XMonkey::isInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Close: return true;
    default: return false;
    }
}

// Each input event that notify delivers gets its own frame. An event sent from inside another's
// handler nests a frame, and eventFilter writes only into the innermost one.
void XMonkey::entering()
{
    Step step;
    step.kind = Step::Input;
    frames_.push_back(step);
}

void XMonkey::leaving()
{
    // Copied before pop_back: a reference to the back would dangle once it is popped, before check
    // reads it.
    const Step step = frames_.back();
    frames_.pop_back();
    check(step);
}

rt::Form* XMonkey::loadedForm() const
{
    // Null between sessions, so every caller below must allow for no loaded form.
    return session_ ? monkey::loadedForm(session_->runtime) : nullptr;
}

QWidget* XMonkey::loadedWindow() const
{
    rt::Form* f = loadedForm();
    return f ? f->window() : nullptr;
}

rt::Form* XMonkey::formOfWindow(const QObject* object) const
{
    // Maps any object to the program's window it belongs to, then to its form. Objects outside
    // every form, such as a question's box or the probe, give null.
    return session_ ? form(session_->program, monkey::windowOf(session_->program, object)) : nullptr;
}

Window XMonkey::windowOf(const QWidget* widget) const
{
    return session_ ? monkey::windowOf(session_->program, widget) : Window::None;
}

QMessageBox* XMonkey::openBox() const
{
    // Only a visible message box whose parent is the loaded window counts. With no loaded window,
    // none does.
    QWidget* owner = loadedWindow();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible() && owner && box->parentWidget() == owner)
            return box;
    return nullptr;
}

QRect XMonkey::boxButton(QMessageBox& box, int which)
{
    const QString text = QString::fromUtf8(which == 0 ? "Áno" : "Nie");
    for (QAbstractButton* b : box.buttons()) {
        // Matches the text with '&' accelerator marks removed, so "&Áno" matches "Áno".
        if (b->text().remove(QLatin1Char('&')) == text) {
            const QRect onScreen = display_.rootRect(box.winId());
            // The box's position on the root window, as the X server reports it, plus the button's
            // offset inside the box, gives the button's rectangle in screen coordinates. An empty
            // rectangle comes back when no button has the text.
            return QRect(onScreen.topLeft() + b->mapTo(&box, QPoint(0, 0)), b->size());
        }
    }
    return {};
}

int XMonkey::boxFocus(QMessageBox& box) const
{
    // 0 when the focus is on the Áno button, 1 on any other button of the box, -1 when the focus
    // is not on any of its buttons.
    QWidget* focus = QApplication::focusWidget();
    for (QAbstractButton* b : box.buttons())
        if (b == focus)
            return b->text().remove(QLatin1Char('&')) == QString::fromUtf8("Áno") ? 0 : 1;
    return -1;
}

// What reaches the windows, step by step as Qt hands it on: a press on a disabled
// button goes on to its window. Read before the window's handler runs.
bool XMonkey::eventFilter(QObject* watched, QEvent* event)
{
    // frames_ is empty outside MonkeyApplication::notify, so only events the check brackets are
    // read here.
    if (frames_.empty() || !isInput(event))
        return false;
    rt::Form* f = formOfWindow(watched);
    // The event is not for a form's window: it is only noted. A key reaching the box before
    // lookAtBox has run sets keyedUnseen, which lets lookAtBox accept the focus off Áno.
    if (!f) {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (session_ && !session_->box && qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window()))
                session_->keyedUnseen = true;
            note(std::string("   ") + (event->type() == QEvent::KeyPress ? "press" : "release") + " of key 0x" +
                 QString::number(key->key(), 16).toStdString() + " on " + watched->objectName().toStdString() + " (" +
                 watched->metaObject()->className() + "), focus " + focusName());
        }
        return false;
    }
    Step& step = frames_.back();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // A press remembers the window and, for the left button only, the control drawnAt finds
        // under the pointer. A double click counts as a press.
        press_.window = watched;
        press_.control = mouse->button() == Qt::LeftButton ? drawnAt(*f, mouse->position().toPoint()) : nullptr;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // Any other button's release forgets the press, so a left release later cannot pair with a
        // left press made before it.
        if (mouse->button() != Qt::LeftButton) {
            press_ = {};
            break;
        }
        const rt::Placed* hit = nullptr;
        // A hit needs the release on the same window and the same control as the press. For
        // example, a press on one control dragged to another and released there gives no hit.
        if (press_.control && press_.window == watched && drawnAt(*f, mouse->position().toPoint()) == press_.control)
            hit = press_.control;
        press_ = {};
        step.hit = hit;
        const std::string on = hit ? std::string(f->name()) + "." + hit->name() : "-";
        note("   release at (" + std::to_string(mouse->position().toPoint().x()) + ", " +
                 std::to_string(mouse->position().toPoint().y()) + ") on " + on + (mouse->spontaneous() ? "" : ", sent by Qt"));
        observe([&](Observed& o) { o.releases.push_back(on); });
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        note(std::string("   ") + (event->type() == QEvent::KeyPress ? "press" : "release") + " of key 0x" +
                 QString::number(key->key(), 16).toStdString() + (key->isAutoRepeat() ? " (repeated)" : "") + " on " +
                 f->name());
        // Presses and auto-repeated releases are only noted. Only a real release of Left or Right
        // on vendrila1 sets the step's arrow.
        if (event->type() == QEvent::KeyPress)
            break;
        if (key->isAutoRepeat())
            break;
        if (f == &session_->program.vendrila1 && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            step.arrow = key->key() == Qt::Key_Left ? rt::KeyLeft : rt::KeyRight;
            observe([](Observed& o) { ++o.arrowUps; });
        }
        break;
    }
    case QEvent::Close:
        // Only a close of the loaded form's window marks the step as a close; closes of other
        // windows are only counted.
        step.close = f == loadedForm();
        observe([](Observed& o) { ++o.closes; });
        break;
    default: break;
    }
    // Always false, so the filter only watches and Qt delivers every event as usual.
    return false;
}

bool XMonkey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit of response_type marks an event sent with SendEvent; masking it leaves the
    // event's type, so the monkey's own marks are recognised.
    const int type = event->response_type & ~0x80;
    if (type == XCB_CLIENT_MESSAGE) {
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type == markAtom_ && client->window == probeId_) {
            // max keeps markSeen_ from going back if marks arrive out of order. Returning true
            // keeps the mark from Qt.
            markSeen_ = std::max<long>(markSeen_, static_cast<long>(client->data.data32[0]));
            return true;
        }
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        // Each frame-extents property change on the probe is the window manager's answer to one
        // requestFrameExtents. The event still goes on to Qt.
        if (property->window == probeId_ && property->atom == extentsAtom_)
            ++wmSeen_;
    }
    return false;
}

bool XMonkey::run()
{
    if (!display_.problem().empty()) {
        out_ << "The X monkey cannot play: " << display_.problem() << '\n';
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Polls every 100 ms for up to 15 s for a window manager before giving up.
    while (!display_.windowManagerRunning()) {
        if (waited.elapsed() > 15000) {
            out_ << "The X monkey cannot play: no window manager runs on this display\n";
            return false;
        }
        QThread::msleep(100);
    }
    if (!options_.record.empty()) {
        // trunc writes over the file of an earlier run with the same name.
        recording_.open(options_.record, std::ios::trunc);
        recording_ << "# vendrily-monkey-x input, seed " << options_.seed << '\n';
    }
    if (!options_.replay.empty()) {
        replaying_.open(options_.replay);
        if (!replaying_) {
            out_ << "Cannot read the input to replay: " << options_.replay << '\n';
            return false;
        }
    }
    // An unmapped window of the program's own connection: a message the monkey sends to
    // it after some input reaches the program after that input, and so does the window
    // manager's answer to a request sent after it.
    probe_ = std::make_unique<QWidget>();
    probe_->setObjectName(QStringLiteral("XMonkeyProbe"));
    // winId() gives the probe a native X window, whose id the marks and frame-extents requests are
    // sent to.
    probeId_ = probe_->winId();
    markAtom_ = display_.atom("_VENDRILY_MONKEY_MARK");
    extentsAtom_ = display_.atom("_NET_FRAME_EXTENTS");
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    // The interval of everyTenth. For example, 5000 events give 500, so it fires at 500, 1000 and
    // so on; fewer than 10 events give 1, so it fires on every event.
    nextTenth_ = std::max<long long>(1, options_.events / 10);

    QTimer driver;
    driver.setTimerType(Qt::PreciseTimer);
    driver.setInterval(2);
    // Every 2 ms step() decides what to send next. step() guards against calling itself again from
    // inside.
    QObject::connect(&driver, &QTimer::timeout, this, [this] { step(); });
    // Each pass is one session. exec returns when the program quits or stop() calls exit.
    while (!stopped_ && !finished_) {
        startSession();
        driver.start();
        QApplication::exec();
        driver.stop();
        // A run ends the whole play only when it was being finished, no violation is pending and
        // the program quit. A quit during ordinary play, or a stop under --keep-going, starts a
        // new run at the menu.
        if (finishing_ && found_.empty() && session_ && session_->services.quits() > 0)
            finished_ = true;
        endSession();
    }
    // Nothing stays held down for whatever runs on this display next.
    for (const std::string& key : held_.keys)
        display_.key(key, false);
    if (held_.left)
        display_.button(1, false);
    display_.flush();
    QCoreApplication::instance()->removeEventFilter(this);
    QCoreApplication::instance()->removeNativeEventFilter(this);
    probe_.reset();
    recording_.flush();
    // With --keep-going, stopped_ stays false, but every violation still makes the result false.
    return violations_ == 0 && !stopped_;
}

void XMonkey::startSession()
{
    ++runs_;
    ++sessionId_;
    eventInRun_ = 0;
    stopping_ = false;
    refocusing_ = false;
    finishingGestures_ = 0;
    // Each run's seed is drawn from the player, so the runs follow one another from --seed. Seeds
    // divisible by 3 make the services stingy.
    const std::uint64_t seed = player_.seed();
    session_ = std::make_unique<Session>(seed, seed % 3 == 0, sessionId_);
    RealClockServices& services = session_->services;
    // A new question resets the box and keyedUnseen, so that afterGesture looks at the next box
    // shown as new. The question is then checked as a BoxOpen step.
    services.asked = [this](QWidget* owner, const QString& prompt, int buttons, const QString& title) {
        ++questions_;
        session_->askedBy = windowOf(owner);
        session_->prompt = prompt;
        session_->title = title;
        session_->buttons = buttons;
        session_->box = nullptr;
        session_->keyedUnseen = false;
        note("   " + std::string(name(session_->askedBy)) + " asks " + str(title));
        observe([](Observed& o) { o.asked = true; });
        Step step;
        step.kind = Step::BoxOpen;
        step.owner = session_->askedBy;
        step.prompt = prompt;
        step.title = title;
        step.buttons = buttons;
        check(step);
    };
    services.answered = [this](int answer) {
        // rt::Yes becomes button 0 and every other answer button 1, the numbering boxFocus and
        // boxButton use.
        const int button = answer == rt::Yes ? 0 : 1;
        note(std::string("   the question is answered ") + answerName(button));
        session_->checker.answered(answer);
        observe([button](Observed& o) { o.answers.push_back(button); });
    };
    services.afterTick = [this](int interval) {
        ++ticks_;
        if (session_->services.openBoxes() > 0)
            ++ticksUnderQuestions_;
        Step step;
        step.kind = Step::Tick;
        step.interval = interval;
        check(step);
    };
    note("-- run " + std::to_string(runs_) + " starts at the menu");
    // An "S" line marks the start of a run in the recording.
    record("S " + std::to_string(runs_));
    session_->program.start();
    Step start;
    start.kind = Step::Start;
    check(start);
    current_.reset();
    deferred_.reset();
    // The first gesture waits until the menu's window has settled, as after any gesture.
    phase_ = Phase::Settling;
    settleClock_.restart();
    timersIdle_.restart();
}

void XMonkey::endSession()
{
    if (!session_)
        return;
    // The checker's counts are added before the session that owns them is destroyed.
    counts_ += session_->checker.counts();
    session_.reset();
    press_ = {};
    watched_.clear();
    current_.reset();
    deferred_.reset();
    // Runs the deleteLater deletes of the run's widgets now, so none of its windows is still
    // managed when the next run's windows are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void XMonkey::step()
{
    // verifyRecord runs the event loop, which can fire the driver timer again. The flag keeps
    // step() from running inside itself, and Done clears it on every return.
    if (stepping_ || !session_ || stopping_)
        return;
    stepping_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping_};

    progress();
    if (!found_.empty())
        return stop();
    // The program has quit; nothing more is sent while exec returns.
    if (session_->services.quits() > 0)
        return; // the program ended: its event loop returns
    if (phase_ == Phase::Sending) {
        // In Sending: first delivery, then any wait the gesture asked for, then the next batch.
        // Settling starts only after the last batch has been delivered.
        if (!delivered()) {
            if (deliveryClock_.elapsed() > DeliveryLimitMs) {
                fail("the input was not delivered within " + std::to_string(DeliveryLimitMs / 1000) + " s");
                stop();
            }
            return;
        }
        if (clock_.elapsed() < waitUntil_)
            return;
        if (next_ < gesture_.inputs.size())
            return sendBatch();
        phase_ = Phase::Settling;
        // After a refocusing click, the settle clock keeps running from the gesture's own
        // settling, so the patience covers both.
        if (!refocusing_)
            settleClock_.restart();
    }
    if (phase_ == Phase::Settling) {
        // When the patience runs out, the failure is recorded but the gesture is still checked by
        // afterGesture, and found_ then stops the run.
        if (const std::string why = unsettled(); !why.empty()) {
            // A click on the desktop gives the keyboard to the window manager: a player
            // clicks the window's title bar to take it back.
            if (!refocusing_ && settleClock_.elapsed() > 1000 && keyboardElsewhere())
                return takeKeyboardBack();
            if (settleClock_.elapsed() < options_.patienceMs)
                return;
            fail(why + " (waited " + std::to_string(options_.patienceMs) + " ms)");
        }
        refocusing_ = false;
        afterGesture();
        if (!found_.empty())
            return stop();
        if (session_->services.quits() > 0)
            return;
        phase_ = Phase::Ready;
    }
    // Finishing gestures are sent uncounted. With no gesture to send, the phase stays Ready and
    // the next tick tries again.
    if (std::optional<Gesture> g = nextGesture())
        begin(*g, !finishing_);
}

// Clicks the title bar of the window that must have the keyboard. Recorded apart from
// the gestures: a replay takes the keyboard back where it needs to.
void XMonkey::takeKeyboardBack()
{
    refocusing_ = true;
    ++refocused_;
    QWidget* target = focusTarget();
    const QRect client = display_.rootRect(target->winId());
    const QMargins frame = display_.frameExtents(target->winId());
    Gesture g;
    g.what = "click the title bar of " + target->objectName().toStdString() + " to take the keyboard back";
    // Horizontally at the middle of the window; vertically half the top frame above the client
    // area, with the frame taken as at least 2 px. For example, a 24 px frame puts the click 12 px
    // above the client's top.
    g.click(QPoint(client.center().x(), client.top() - std::max(frame.top(), 2) / 2));
    note("   " + g.what);
    // An "R" block, which replayed() skips together with its inputs.
    record("R " + g.what);
    for (const XInput& in : g.inputs)
        record(toText(in));
    gesture_ = g;
    next_ = 0;
    waitUntil_ = 0;
    phase_ = Phase::Sending;
    // Sent without begin(): it makes no Record and is not counted as an event.
    sendBatch();
}

// Ticks keep coming while timers run, a question's box open or not.
void XMonkey::progress()
{
    const RealClockServices& s = session_->services;
    // With no timer running, or once the program has quit, silence is not counted and the idle
    // clock restarts.
    if (s.runningTimers() == 0 || s.quits() > 0) {
        timersIdle_.restart();
        return;
    }
    // The smaller of the time since the last tick and the time since timers started running. A
    // timer that has only just started thus gets the full patience.
    const long long silent = std::min<long long>(s.sinceTick(), timersIdle_.elapsed());
    if (silent > options_.patienceMs)
        fail("no timer ticked for " + std::to_string(silent) + " ms while " + std::to_string(s.runningTimers()) +
             " timers ran" + (s.openBoxes() > 0 ? " and the question waited" : ""));
}

bool XMonkey::delivered() const
{
    // Delivered once every mark has come back, every frame-extents request has been answered, and
    // Qt has no window-system events left to handle.
    return markSeen_ >= markSent_ && wmSeen_ >= wmSent_ && QWindowSystemInterface::windowSystemEventsQueued() == 0;
}

QWidget* XMonkey::focusTarget() const
{
    // While a question is open, the box must have the keyboard. This may be null if no box shows
    // yet.
    if (session_->services.openBoxes() > 0)
        return openBox();
    return loadedWindow();
}

bool XMonkey::keyboardElsewhere()
{
    QWidget* target = focusTarget();
    // With no target, the keyboard is not counted as elsewhere.
    return target && display_.inputFocus() != target->winId();
}

std::string XMonkey::unsettled()
{
    const RealClockServices& s = session_->services;
    // An empty string means settled. A program that has quit counts as settled.
    if (s.quits() > 0)
        return {};
    rt::Form* f = loadedForm();
    QWidget* window = f ? f->window() : nullptr;
    if (!window)
        return "no window is loaded";
    std::vector<unsigned long> expected{window->winId()};
    if (s.openBoxes() > 0) {
        QMessageBox* box = openBox();
        if (!box)
            return "the question of " + std::string(f->name()) + " shows no box";
        if (QApplication::activeWindow() != box)
            return "the question's box is not the active window";
        expected.push_back(box->winId());
    } else if (QApplication::activeWindow() != window) {
        QWidget* active = QApplication::activeWindow();
        return std::string(f->name()) + " is not the active window (" +
            (active ? active->objectName().toStdString() : "none") + " is)";
    }
    // Qt learns that its window lost the keyboard only a while later: the server knows now.
    if (keyboardElsewhere())
        return "the keyboard goes to window 0x" + QString::number(display_.inputFocus(), 16).toStdString() +
            ", not to " + focusTarget()->objectName().toStdString();
    if (!display_.viewable(window->winId()))
        return std::string(f->name()) + " is not shown on the X server";
    // The window manager must manage exactly the loaded window, plus the box while a question is
    // open. Any other window of this process, or one missing, fails. The lists are sorted so their
    // order does not matter.
    std::vector<unsigned long> managed = display_.managedWindowsOfThisProcess();
    std::sort(managed.begin(), managed.end());
    std::sort(expected.begin(), expected.end());
    if (managed != expected)
        return "the window manager manages " + std::to_string(managed.size()) + " windows of the program, expected " +
            std::to_string(expected.size());
    return {};
}

void XMonkey::afterGesture()
{
    const bool boxOpen = session_->services.openBoxes() > 0;
    if (current_) {
        // A question that opened meanwhile holds up the gesture that asked it: its click
        // comes once the question is answered.
        if (current_->expected.box == Expectation::Box::None && boxOpen)
            deferred_ = std::move(current_);
        else
            verifyRecord(*current_);
        current_.reset();
    }
    // A deferred record is checked once the question is closed, so the clicks and answers that
    // followed its answer count as seen.
    if (deferred_ && !boxOpen) {
        verifyRecord(*deferred_);
        deferred_.reset();
    }
    if (boxOpen) {
        QMessageBox* box = openBox();
        // A box not yet looked at is checked as the player first sees it.
        if (box && box != session_->box)
            lookAtBox(*box);
        // The player sees where the focus went, a held arrow key's repeats moving it too.
        if (box && boxFocus(*box) >= 0)
            session_->boxFocus = boxFocus(*box);
    } else {
        // A settled step is checked only with no question open.
        Step settled;
        settled.settled = true;
        check(settled);
    }
}

void XMonkey::verifyRecord(const Record& r)
{
    Outcome outcome;
    // The outcome records whether a box is open and where its focus is, for verify to compare with
    // the expectation.
    if (QMessageBox* box = session_->services.openBoxes() > 0 ? openBox() : nullptr) {
        outcome.boxOpen = true;
        outcome.boxFocus = boxFocus(*box);
    }
    std::vector<std::string> wrong = verify(r.expected, r.seen, outcome);
    if (wrong.empty())
        return;
    for (std::string& w : wrong)
        fail(std::move(w));
    // Where the input went instead.
    QWidget* window = loadedWindow();
    QWidget* active = QApplication::activeWindow();
    fail("(the server sends keys to window 0x" + QString::number(display_.inputFocus(), 16).toStdString() +
         ", the loaded window is 0x" + QString::number(window ? window->winId() : 0, 16).toStdString() +
         ", Qt's active window " + (active ? active->objectName().toStdString() : std::string("none")) +
         ", the focus on " + focusName() + ")");
    // Whether it was on its way: the same a moment later.
    QElapsedTimer clock;
    clock.start();
    // Runs the event loop for half a second in 50 ms slices, then reports the same state again, to
    // show whether the input was only late.
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    active = QApplication::activeWindow();
    fail("(half a second later: the server sends keys to window 0x" + QString::number(display_.inputFocus(), 16).toStdString() +
         ", Qt's active window " + (active ? active->objectName().toStdString() : std::string("none")) +
         ", the focus on " + focusName() + ")");
}

// The box as the player first sees it: the question that was asked, the two answers,
// and the focus on "Áno".
void XMonkey::lookAtBox(QMessageBox& box)
{
    Session& s = *session_;
    s.box = &box;
    s.boxFocus = 0;
    if (box.windowTitle() != s.title)
        fail("the question's box has the title " + str(box.windowTitle()) + ", asked " + str(s.title));
    // The box's text is compared with the prompt after rt::promptLines has turned it into lines.
    if (box.text() != rt::promptLines(s.prompt))
        fail("the question's box says " + str(box.text()) + ", asked " + str(rt::promptLines(s.prompt)));
    QStringList answers;
    for (QAbstractButton* b : box.buttons())
        answers << b->text().remove(QLatin1Char('&'));
    QStringList expected{QString::fromUtf8("Áno"), QString::fromUtf8("Nie")};
    // Both lists are sorted, so the buttons' order does not matter.
    answers.sort();
    expected.sort();
    if (answers != expected)
        fail("the question's box offers " + str(answers.join(QLatin1String(", "))) + ", not Áno and Nie");
    // The Information bit wins over the Question bit; with neither set, no icon is expected.
    const QMessageBox::Icon icon = (s.buttons & rt::InformationIcon) ? QMessageBox::Information
        : (s.buttons & rt::QuestionIcon)                             ? QMessageBox::Question
                                                                     : QMessageBox::NoIcon;
    if (box.icon() != icon)
        fail("the question's box shows icon " + std::to_string(box.icon()) + ", asked " + std::to_string(icon));
    // A key that reached the box before it was seen may have moved the focus, so keyedUnseen
    // excuses the focus being off Áno.
    if (boxFocus(box) != 0 && !s.keyedUnseen)
        fail("the question opened with the focus on " +
             std::string(boxFocus(box) == 1 ? "Nie" : "neither answer") + ", not on Áno");
}

void XMonkey::observe(const std::function<void(Observed&)>& change)
{
    // What is seen goes to both the gesture's record and the one held up by a question.
    if (current_)
        change(current_->seen);
    if (deferred_)
        change(deferred_->seen);
}

// The state the expectation is computed against. A box counts only once it is active and has
// already been looked at, and a form only while its window is active; otherwise neither is set.
Situation XMonkey::situation()
{
    Situation s;
    s.free = !held_.any();
    rt::Form* f = loadedForm();
    QWidget* window = f ? f->window() : nullptr;
    if (!window)
        return s;
    const QRect client = display_.rootRect(window->winId());
    if (session_->services.openBoxes() > 0) {
        QMessageBox* box = openBox();
        if (box && QApplication::activeWindow() == box && box == session_->box) {
            s.box = box;
            s.client = client;
            s.yes = boxButton(*box, 0);
            s.no = boxButton(*box, 1);
            s.boxFocus = session_->boxFocus;
        }
    } else if (QApplication::activeWindow() == window) {
        s.form = f;
        s.client = client;
        s.moving = session_->services.runningTimers() > 0;
    }
    return s;
}

std::optional<Gesture> XMonkey::nextGesture()
{
    // Once the requested number of events has been sent, only finishing gestures follow.
    if (!finishing_ && sent_ >= options_.events)
        finishing_ = true;
    // When the replay file has no more gestures, the run is finished as well.
    if (!finishing_ && replaying_.is_open()) {
        if (std::optional<Gesture> g = replayed())
            return g;
        finishing_ = true;
    }
    if (finishing_) {
        // Counted per session, so the 21st finishing gesture of a run fails it.
        if (++finishingGestures_ > FinishingLimit) {
            fail("the run did not end after " + std::to_string(FinishingLimit) + " gestures meant to end it");
            stop();
            return std::nullopt;
        }
        return finishing();
    }
    rt::Form* f = loadedForm();
    QWidget* window = f ? f->window() : nullptr;
    // No gesture this tick. It returns null also when a question shows no box.
    if (!window)
        return std::nullopt;
    const QRect client = display_.rootRect(window->winId());
    if (session_->services.openBoxes() > 0) {
        QMessageBox* box = openBox();
        if (!box)
            return std::nullopt;
        return player_.atQuestion(*f, client, boxButton(*box, 0), boxButton(*box, 1), held_);
    }
    return player_.inWindow(*f, client, held_);
}

// The next recorded gesture, up to the number of events asked for; the gestures that
// ended the recorded run are left out, as this run ends its own way.
std::optional<Gesture> XMonkey::replayed()
{
    std::optional<Gesture> g;
    std::string line;
    // A header line read ahead by the last call is returned first.
    const auto nextLine = [&] {
        if (!replayLine_.empty()) {
            line = std::move(replayLine_);
            replayLine_.clear();
            return true;
        }
        return static_cast<bool>(std::getline(replaying_, line));
    };
    while (nextLine()) {
        const bool event = line.rfind("E ", 0) == 0;
        // The gestures that ended a run or took the keyboard back come again when needed.
        const bool ending = line.rfind("F ", 0) == 0 || line.rfind("R ", 0) == 0;
        // A header after a gather has begun ends it. The line is kept for the next call, where it
        // starts a new gesture or is skipped.
        if ((event || ending) && g) {
            replayLine_ = line; // it begins the next gesture
            break;
        }
        if (event) {
            char* rest = nullptr;
            const long long number = std::strtoll(line.c_str() + 2, &rest, 10);
            // A gesture numbered past --events ends the replay. For example, with --events 1234,
            // "E 1235" returns null and the run is finished.
            if (number > options_.events)
                return std::nullopt;
            g = Gesture{};
            // The text after the number and one space is the gesture's description.
            g->what = *rest == ' ' ? std::string(rest + 1) : std::string();
        } else if (g) {
            // Lines before the first "E" and the inputs of "F" and "R" blocks find no gesture and
            // are skipped.
            if (std::optional<XInput> in = parseInput(line))
                g->inputs.push_back(*in);
        }
    }
    return g;
}

// One gesture per call, in this order: release whatever is held, answer Nie, close a game window,
// and click Koniec on the menu. step() calls again after each gesture settles, until the program
// quits.
Gesture XMonkey::finishing()
{
    Gesture g;
    if (held_.any()) {
        g.what = "let go of everything held";
        for (const std::string& key : held_.keys)
            g.inputs.push_back(XInput::key(key, false));
        if (held_.left)
            g.inputs.push_back(XInput::button(1, false));
        return g;
    }
    if (session_->services.openBoxes() > 0) {
        if (QMessageBox* box = openBox()) {
            g.what = "click Nie to end the run";
            g.click(boxButton(*box, 1).center());
            return g;
        }
    }
    rt::Form* f = loadedForm();
    if (f && f != &session_->program.Form1) {
        g.what = "close box, to end the run";
        g.inputs = {XInput::close(XInput::Loaded)};
    } else if (f) {
        g.what = "click Koniec to end the run";
        const QRect client = display_.rootRect(f->window()->winId());
        // Command4's pixel rectangle is relative to the client area, so the client's screen origin
        // is added to it.
        g.click(client.topLeft() + session_->program.Form1.Command4.pixelRect().center());
    }
    return g;
}

// Counted gestures are numbered and recorded as "E n"; finishing gestures are recorded as "F"
// blocks, which a replay skips.
void XMonkey::begin(const Gesture& gesture, bool counted)
{
    std::string label;
    if (counted) {
        ++sent_;
        ++eventInRun_;
        label = "#" + std::to_string(sent_);
        record("E " + std::to_string(sent_) + " " + gesture.what);
    } else {
        label = "end";
        record("F " + gesture.what);
    }
    for (const XInput& in : gesture.inputs)
        record(toText(in));
    rt::Form* f = loadedForm();
    const std::string where = !f ? "no window"
        : session_->services.openBoxes() > 0 ? "the question of " + std::string(f->name())
                                              : std::string(f->name());
    note(label + " " + where + ": " + gesture.what);

    Record r;
    // The expectation is computed from the situation before any of the gesture's input is sent.
    r.expected = expect(gesture, situation());
    if (r.expected.armed)
        ++armed_;
    current_ = std::move(r);
    gesture_ = gesture;
    next_ = 0;
    waitUntil_ = 0;
    phase_ = Phase::Sending;
    sendBatch();
    // Called after the first batch of the gesture has gone out, on every nextTenth_-th event.
    if (counted && everyTenth && sent_ % nextTenth_ == 0)
        everyTenth(sent_);
}

// Sends the gesture's input up to its next wait or button press, then a mark behind it,
// and a request the window manager answers behind whatever it makes of that input. The
// window manager holds every button press on a window until it has seen it (it focuses
// and raises the window), and only then lets it and what follows it go on: a mark sent
// behind a held press would overtake it.
void XMonkey::sendBatch()
{
    while (next_ < gesture_.inputs.size()) {
        const XInput& in = gesture_.inputs[next_++];
        if (in.kind == XInput::Wait) {
            // A wait ends the batch. step() sends the rest only once the clock passes waitUntil_.
            waitUntil_ = clock_.elapsed() + in.number;
            break;
        }
        send(in);
        // A button press ends the batch, as the comment above explains.
        if (in.kind == XInput::Button && in.down)
            break;
    }
    // Each batch sends one mark and one frame-extents request, matching the counts delivered()
    // compares.
    display_.mark(probeId_, markAtom_, ++markSent_);
    ++wmSent_;
    display_.requestFrameExtents(probeId_);
    display_.flush();
    deliveryClock_.restart();
}

void XMonkey::send(const XInput& in)
{
    // held_ follows every input as it is sent, so finishing and situation() know what is held.
    held_.follow(in);
    switch (in.kind) {
    case XInput::Move: display_.movePointer(in.at); break;
    case XInput::Button: display_.button(in.number, in.down); break;
    case XInput::Key:
        if (!display_.key(in.keysym, in.down))
            note("   the keyboard has no key " + in.keysym);
        break;
    case XInput::Close: {
        // Closes go through the window manager. With no such window, nothing is sent.
        QWidget* target = in.target == XInput::Box ? openBox() : loadedWindow();
        if (target)
            display_.requestClose(target->winId());
        break;
    }
    case XInput::Wait: break;
    }
}

void XMonkey::watchLoadedButtons()
{
    rt::Form* f = loadedForm();
    if (!f)
        return;
    // Gives watchButtons a test of whether the session that set up the watch is still the current
    // one.
    const auto current = [this, id = sessionId_] { return session_ && session_->id == id; };
    watchButtons(*f, watched_, current, [this](const rt::Button* button) {
        // A null button is reported as "a button let go".
        const std::string clicked =
            button ? button->form().name() + std::string(".") + button->name() : std::string("a button let go");
        note("   " + clicked + " clicked");
        observe([&](Observed& o) { o.clicks.push_back(clicked); });
        Step step;
        step.kind = Step::Click;
        step.button = button;
        check(step);
    });
}

void XMonkey::check(const Step& step)
{
    if (!session_)
        return;
    // Checks are counted even after a violation has been found.
    ++checks_;
    if (!found_.empty())
        return; // the first violation of an event is the one to read
    std::vector<std::string> found = session_->checker.check(step);
    // Qt's warnings are drained at each check, so every warning is reported with the step that
    // caused it.
    for (QString& warning : QtWarnings::take())
        found.push_back("Qt warned: " + warning.toStdString());
    if (!found.empty())
        found_ = std::move(found);
    // A step may load a new form, so the loaded form's buttons are watched again after every
    // check.
    watchLoadedButtons();
}

void XMonkey::fail(std::string message)
{
    found_.push_back(std::move(message));
}

void XMonkey::stop()
{
    // Reported once per session: stopping_ is cleared only when the next session starts.
    if (stopping_)
        return;
    report();
    stopping_ = true;
    if (!options_.keepGoing)
        stopped_ = true;
    // Every event loop returns, the question's too; the run is taken down after.
    QCoreApplication::exit(1);
}

void XMonkey::report()
{
    // found_ is cleared at the end, so the next session starts with no violations pending.
    ++violations_;
    out_ << "VIOLATION in event " << sent_
         << (options_.replay.empty() ? " of seed " + std::to_string(options_.seed) : " of the replay of " + options_.replay)
         << " (run " << runs_ << ", its event " << eventInRun_ << "):\n";
    for (const std::string& f : found_)
        out_ << "  - " << f << '\n';
    out_ << "The last events:\n";
    for (const std::string& h : history_)
        out_ << "  " << h << '\n';
    // --events is the failing event's number, so the repeat stops right after it.
    if (options_.replay.empty())
        out_ << "Again with the same choices (real time may lead them elsewhere): tools/monkey-x --seed "
             << options_.seed << " --events " << sent_ << '\n';
    if (!options_.replay.empty())
        out_ << "The same input again: tools/monkey-x --replay " << options_.replay << " --events " << sent_ << '\n';
    else if (!options_.record.empty())
        out_ << "The same input again: tools/monkey-x --replay " << options_.record << " --events " << sent_
             << " (copy the file first: the next run with this seed writes over it)\n";
    out_.flush();
    recording_.flush();
    found_.clear();
}

void XMonkey::note(const std::string& text)
{
    history_.push_back(text);
    // Keeps only the newest options_.history lines; for example, the default 40.
    while (static_cast<int>(history_.size()) > options_.history)
        history_.pop_front();
    if (options_.verbose)
        out_ << text << '\n';
}

void XMonkey::record(const std::string& line)
{
    if (recording_.is_open())
        recording_ << line << '\n';
}

void XMonkey::printCounts(std::ostream& out) const
{
    const Checker::Counts& c = counts_;
    out << "runs " << runs_ << " (ended " << c.ends << "), games opened " << c.gamesOpened << ", closed "
        << c.windowsClosed << "; previews " << c.previews << "\n"
        << "eggs: rounds ended " << c.eggRounds << ", caught " << c.eggCatches << ", missed " << c.eggMisses
        << ", basket moves " << c.basketMoves << "\n"
        << "hats: guesses " << c.hatGuesses << ", picks " << c.hatPicks << ", new games " << c.hatGames << "\n"
        << "slots: spins " << c.spins << ", stops " << c.stops << ", winning reels " << c.wins
        << ", money questions " << c.moneyQuestions << ", new games " << c.newSlotGames << "\n"
        << "questions " << questions_ << ": Yes " << c.yes << ", No " << c.no << "; timer ticks " << ticks_ << ", "
        << ticksUnderQuestions_ << " of them under a question\n"
        << "gestures with a known outcome " << armed_ << " of " << sent_ << "; the keyboard taken back from the "
        << "window manager " << refocused_ << " times\n";
}

} // namespace monkey
