#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace rt {
class Button;
class Form;
class Placed;
} // namespace rt

namespace monkey {

// A player's random draw: 0 <= below(n) < n.
using Below = std::function<int(int n)>;

// The runtime's rule for clicks on what a window draws: the topmost visible label or
// image whose rectangle holds the pointer; null where there is none.
const rt::Placed* drawnAt(const rt::Form& form, QPoint pixel);

// A control of the window to aim at. Buttons and what takes clicks come up more often
// than decoration; the buttons that start over ("Koniec", the slot machine's play
// again) less, or no run would last and no money would run out.
const rt::Placed* chooseControl(const rt::Form& form, const Below& below);
// The control's centre half of the time, else any pixel of it.
QPoint pointIn(const rt::Placed& control, const Below& below);
// Any pixel of a window this size, now and then on or just past its edge.
QPoint anyPoint(QSize window, const Below& below);

// Watches the clicks of the window's buttons that `watched` does not hold yet: `clicked`
// runs after each click's handler, with the button, or null for a button whose window
// was let go before its click came. Nothing runs once `current` says the run is over.
void watchButtons(const rt::Form& form, std::vector<QPointer<QWidget>>& watched, const std::function<bool()>& current,
                  const std::function<void(const rt::Button*)>& clicked);

// Qt's warnings while it lives are faults of the program too, all but the offscreen
// platform's note that it cannot raise a window.
class QtWarnings {
public:
    QtWarnings();
    ~QtWarnings();
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    // The warnings since the last call.
    static QStringList take();
};

} // namespace monkey
