#pragma once

#include <QAccessible>

class QObject;
class QString;

namespace rt {

// Where the platforms' accessibility differs: accessibility_platform.cpp on the desktops,
// accessibility_platform_web.cpp in the browser.

// The role a label's text has.
QAccessible::Role labelRole();

// Whether the platform takes a label's new caption only when the label is shown again
// (which also moves it after the rest of its window), and not from a name change.
bool captionsNeedShowing();

// Whether a window's caption, read as text of its own, gives the window's name, so that
// the window's node carries none, which would be read a second time.
bool captionsNameWindows();

// An interface of the platform's own for one of Qt's objects, else null.
QAccessibleInterface* platformAccessible(const QString& className, QObject* object);

} // namespace rt
