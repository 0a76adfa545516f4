#pragma once

namespace monkey {

// What the checker reads from the services under a run, whichever clock they keep.
class Watched {
public:
    virtual ~Watched() = default;
    // Questions asked and not answered yet.
    virtual int openBoxes() const = 0;
    virtual int beeps() const = 0;
    // Times the program asked to leave its event loop.
    virtual int quits() const = 0;
    // Timers made and not let go, and of those the ones started.
    virtual int liveTimers() const = 0;
    virtual int runningTimers() const = 0;
};

} // namespace monkey
