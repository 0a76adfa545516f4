#include "menu/display.h"
#include "runtime/program_end.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Headless unless the caller picked a platform (the X tests pick xcb).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    menu::pickDisplay(); // Qt draws on the platform as it does for the program
    QApplication app(argc, argv);
    return rt::endProcess(RUN_ALL_TESTS());
}
