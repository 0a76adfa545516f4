/*
 * Desktop builds run decoding beside on its own thread, started at once.
 */
#include "decode_beside.h"

namespace rt {

std::launch decodingBeside() { return std::launch::async; }

} // namespace rt
