#include "application.h"

#include <QApplication>
#include <QIcon>

namespace menu {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("vendrily"));
    QApplication::setDesktopFileName(QStringLiteral("sk.vendrily.Vendrily"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/menu/starburst.ico")));
}

} // namespace menu
