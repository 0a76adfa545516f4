#include "player.h"

#include "runtime/controls.h"

#include <QtGlobal>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace monkey {

const rt::Placed* drawnAt(const rt::Form& form, QPoint pixel)
{
    const auto& controls = form.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const rt::Control* c = *it;
        const auto* placed = dynamic_cast<const rt::Placed*>(c);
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
        int weight = 1;
        if (dynamic_cast<const rt::Button*>(c)) {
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
    if (below(100) < 50 || r.width() <= 0 || r.height() <= 0)
        return QPoint(r.left() + std::max(r.width(), 1) / 2, r.top() + std::max(r.height(), 1) / 2);
    return QPoint(r.left() + below(r.width()), r.top() + below(r.height()));
}

QPoint anyPoint(QSize window, const Below& below)
{
    const int w = window.width();
    const int h = window.height();
    if (below(100) < 3)
        return QPoint(-2 + below(w + 4), -2 + below(h + 4)); // on or just past the edge
    return QPoint(below(w), below(h));
}

namespace {

QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("This plugin does not support")))
        return;
    warnings.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

QtWarnings::QtWarnings() { previousHandler = qInstallMessageHandler(collect); }

QtWarnings::~QtWarnings() { qInstallMessageHandler(previousHandler); }

QStringList QtWarnings::take()
{
    QStringList taken;
    taken.swap(warnings);
    return taken;
}

} // namespace monkey
