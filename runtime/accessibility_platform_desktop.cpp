#include "accessibility_platform.h"

namespace rt {

// A screen reader on the desktop reads static text as text, and follows its name.
QAccessible::Role labelRole() { return QAccessible::StaticText; }

bool captionsNeedShowing() { return false; }

// The window's name is the frame's, which a screen reader reads as it enters it.
bool captionsNameWindows() { return false; }

QAccessibleInterface* platformAccessible(const QString&, QObject*) { return nullptr; }

} // namespace rt
