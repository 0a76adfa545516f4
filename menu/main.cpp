/*
 * Picks a display before Qt starts and fails with a message if there is none. It then makes the
 * QApplication, names the program, builds the four windows, shows the menu and runs the event
 * loop.
 */
#include "menu/application.h"
#include "menu/display.h"
#include "menu/program.h"
#include "runtime/program_end.h"
#include "runtime/qt_services.h"
#include "runtime/runtime.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (!menu::pickDisplay()) {
        std::fputs("Vendrily needs a graphical desktop, and no display was found: start it from a desktop session.\n",
                   stderr);
        return 1;
    }
    // The program takes no command line: its arguments are not handed to Qt either.
    int qtArgc = argc > 0 ? 1 : 0;
    // Like a real argv, the array ends with a null pointer.
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(qtArgc, qtArgv);
    menu::setUpApplication();

    rt::QtServices services;
    rt::Runtime runtime(services);
    menu::Program program(runtime);
    program.start();
    return rt::endProcess(QApplication::exec());
}
