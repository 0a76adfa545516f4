#pragma once

class QAbstractButton;

namespace rt {

// A button takes touch as the mouse events that Qt makes of it. Qt ends a touch that the
// system takes back (cancelled, as by a gesture of the desktop's or the phone's) with a
// mouse release of its own where the finger last was, which a button would take for a
// click: from here on `button` lets go without a click then.
void ignoreCancelledTouch(QAbstractButton& button);

} // namespace rt
