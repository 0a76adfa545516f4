// The posted timer on Windows: Qt serves its precise timer from Windows' multimedia timer
// at a millisecond's resolution whatever its interval, with the system clock raised to a
// millisecond for the whole run (timeBeginPeriod), so that no wait of the event loop
// rounds to Windows' usual 15.6 ms clock tick either. The period is kept by Windows, so
// each wake-up delivers one tick; expirations missed while the program stalled fold into
// that one tick, as the kernel's timerfd folds them on Linux.
#include "posted_timer.h"

#include <windows.h>
#include <mmsystem.h>

namespace rt {

void preparePostedTimers()
{
    // Once for the process; Windows puts the resolution back when the process ends.
    static const bool raised = timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)raised;
}

std::int64_t ticksDue(PostedTimer::Schedule& schedule) { return schedule.delivered + 1; }

void tickDelivered(const PostedTimer::Schedule&) {}

} // namespace rt
