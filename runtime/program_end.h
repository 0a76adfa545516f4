#pragma once

namespace rt {

// How the program ends, the platform's own, chosen by the build: program_end_desktop.cpp
// on Linux and Windows, program_end_web.cpp in the browser.

// The program ends (the runtime's End, or its last window unloaded): the event loop is
// left once the caller's event is over.
void leaveEventLoop();

// The last call of a program's main, with the status it returns:
//     return rt::endProcess(QApplication::exec());
// Returns the status, and Qt tears its platform down as the application object goes.
// On Wayland it ends the process here instead: Qt's Wayland client can hang for good in
// that teardown. Its event thread, told to stop just after the main thread prepared a
// read for it, leaves the read pending; its second thread then waits on that read
// forever, and the process stays with its windows gone. Nothing is left to do by then;
// the compositor frees what the connection held.
int endProcess(int status);

} // namespace rt
