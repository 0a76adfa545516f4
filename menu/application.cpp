#include "application.h"

#include "runtime/picture.h"

#include <QApplication>
#include <QIcon>

namespace menu {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("vendrily"));
    QApplication::setDesktopFileName(QStringLiteral("sk.vendrily.Vendrily"));
    // The menu's own icon, decoded once for both: the menu window shows it too.
    QApplication::setWindowIcon(QIcon(rt::Picture::load(":/menu/starburst.ico").pixmap()));
}

} // namespace menu
