// How the program ends in the browser, where the application's exec() never returns
// (the page's own loop goes on), and leaving its loop would leave the page with nothing
// on it: the program ends its runtime, which the page hears of and offers to start it
// again.
#include "program_end.h"

#include <emscripten.h>

namespace rt {

void leaveEventLoop()
{
    // From a callback of emscripten's own, which takes the end as one (a browser's event
    // handler would report it as an error), and, as on the desktop, after the caller's
    // event is over.
    emscripten_async_call([](void*) { emscripten_force_exit(0); }, nullptr, 0);
}

int endProcess(int status) { return status; }

} // namespace rt
