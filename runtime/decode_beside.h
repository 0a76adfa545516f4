#pragma once

#include <future>

namespace rt {

// How a picture is decoded ahead of its first paint: on a thread of its own beside the
// program's where there are threads (the desktop), deferred to when it is first wanted,
// on the program's own thread, where there is only that one (the browser).
std::launch decodingBeside();

} // namespace rt
