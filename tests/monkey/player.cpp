/*
 * Holds the player's helpers and the Qt warning collector. drawnAt finds what a click lands on,
 * and chooseControl draws a weighted control. pointIn and anyPoint turn draws from a Below
 * callback into pixels, so every choice comes from the caller's generator. watchButtons hooks each
 * new button's released and clicked signals to report clicks after their handlers. QtWarnings
 * installs a message handler that gathers warnings into one file-level list, which take empties.
 */
#include "player.h"

#include "runtime/controls.h"

#include <QAbstractButton>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace monkey {

const rt::Placed* drawnAt(const rt::Form& form, QPoint pixel)
{
    const auto& controls = form.controls();
    // Walked from the back, so the control later in the list wins where two overlap.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const rt::Control* c = *it;
        const auto* placed = dynamic_cast<const rt::Placed*>(c);
        // Only images and labels are tested; any other control never matches.
        const bool takesClicks = dynamic_cast<const rt::Image*>(c) || dynamic_cast<const rt::Label*>(c);
        if (takesClicks && placed->visible() && placed->pixelRect().contains(pixel))
            return placed;
    }
    return nullptr;
}

const rt::Placed* chooseControl(const rt::Form& form, const Below& below)
{
    std::vector<std::pair<const rt::Placed*, int>> choices;
    int total = 0;
    for (const rt::Control* c : form.controls()) {
        const auto* placed = dynamic_cast<const rt::Placed*>(c);
        if (!placed)
            continue;
        // Example: an ordinary button (6), a clickable image (6), a label (2) and another placed
        // control (1) total 15. A draw of 13 passes 6 and 6, leaving 1, and lands on the label.
        int weight = 1;
        if (dynamic_cast<const rt::Button*>(c)) {
            // Matched by form name and control name; only these two buttons drop to weight 1.
            const bool startsOver = (form.name() == std::string_view("Form1") && c->name() == std::string_view("Command4")) ||
                (form.name() == std::string_view("vendrila3") && c->name() == std::string_view("Command2"));
            weight = startsOver ? 1 : 6;
        } else if (const auto* i = dynamic_cast<const rt::Image*>(c); i && i->clickable()) {
            weight = 6;
        } else if (dynamic_cast<const rt::Label*>(c)) {
            weight = 2;
        }
        choices.emplace_back(placed, weight);
        total += weight;
    }
    // A form with no placed controls gives null, and below is never called with 0.
    if (choices.empty())
        return nullptr;
    int r = below(total);
    for (const auto& [control, weight] : choices) {
        if (r < weight)
            return control;
        r -= weight;
    }
    return choices.back().first;
}

QPoint pointIn(const rt::Placed& control, const Below& below)
{
    const QRect r = control.pixelRect();
    // Half the draws, and any empty rectangle, give the centre. The max of 1 keeps below from
    // being asked for a range of 0. Example: left 10, top 20, 40 by 30 gives (30, 35).
    if (below(100) < 50 || r.width() <= 0 || r.height() <= 0)
        return QPoint(r.left() + std::max(r.width(), 1) / 2, r.top() + std::max(r.height(), 1) / 2);
    return QPoint(r.left() + below(r.width()), r.top() + below(r.height()));
}

QPoint anyPoint(QSize window, const Below& below)
{
    const int w = window.width();
    const int h = window.height();
    // Three draws in 100 reach two pixels past each side: width 100 gives x from -2 to 101.
    if (below(100) < 3)
        return QPoint(-2 + below(w + 4), -2 + below(h + 4)); // on or just past the edge
    return QPoint(below(w), below(h));
}

void watchButtons(const rt::Form& form, std::vector<QPointer<QWidget>>& watched, const std::function<bool()>& current,
                  const std::function<void(const rt::Button*)>& clicked)
{
    // Drops buttons already destroyed, so the list holds only live ones across runs.
    std::erase_if(watched, [](const QPointer<QWidget>& w) { return w.isNull(); });
    for (const rt::Control* c : form.controls()) {
        const auto* b = dynamic_cast<const rt::Button*>(c);
        auto* w = b ? qobject_cast<QAbstractButton*>(b->widget()) : nullptr;
        // Each button is connected once; a second connection would report every click twice.
        if (!w || std::find(watched.begin(), watched.end(), w) != watched.end())
            continue;
        watched.emplace_back(w);
        // Qt emits released just before clicked: whether the button still belongs to a
        // loaded window is read there, before the handler may unload that window.
        auto attached = std::make_shared<bool>(false);
        // w is also the context object, so both connections go when the button is destroyed.
        QObject::connect(w, &QAbstractButton::released, w, [b, w, attached, current] {
            // A pressed button let go as its window is freed may outlive its run.
            *attached = current() && b->widget() == w;
        });
        // Connected after the runtime's own connection, so it runs after the handler.
        QObject::connect(w, &QAbstractButton::clicked, w, [b, attached, current, clicked] {
            if (current()) // else a window of an earlier run
                clicked(*attached ? b : nullptr);
        });
    }
}

namespace {

// One list for the whole process, filled by collect and emptied only by take.
QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info messages, and the offscreen note, are dropped. The rest are kept and still
    // passed to the previous handler, so they are printed as before.
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("This plugin does not support")))
        return;
    warnings.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

// Each instance restores the handler it found, so two that overlap must be destroyed in reverse
// order of creation.
QtWarnings::QtWarnings() { previousHandler = qInstallMessageHandler(collect); }

QtWarnings::~QtWarnings() { qInstallMessageHandler(previousHandler); }

QStringList QtWarnings::take()
{
    QStringList taken;
    // Swapping leaves the list empty, so each warning is returned once.
    taken.swap(warnings);
    return taken;
}

} // namespace monkey
