#pragma once

#include "snapshot.h"
#include "watched.h"

#include <optional>
#include <string>
#include <vector>

namespace monkey {

// What just ran, as far as the monkey knows it from the events it sent.
struct Step {
    enum Kind {
        Start,   // the program started: the menu alone
        Tick,    // one timer tick, interval given
        Click,   // a button's click came through (after its handler)
        BoxOpen, // a handler asked a question; the box is open now
        Input,   // an input event was delivered (mouse, key or close)
        Quiet,   // nothing should have changed
    };
    Kind kind = Quiet;
    int interval = 0;                  // Tick
    const rt::Button* button = nullptr; // Click; null for a click of a window let go
    Window owner = Window::None;       // BoxOpen: the window that asked
    QString prompt, title;              // BoxOpen
    int buttons = 0;                   // BoxOpen
    // Input:
    const rt::Control* hit = nullptr; // the label or image that takes a mouse click
    int arrow = 0;                    // 37 or 39: an arrow key released on the window
    bool close = false;               // a close event on the loaded window
    // Posted events have been delivered: the loaded window is also the active one.
    bool settled = false;
};

// Keeps its own count of the games from the events the monkey sends, and after every
// handler compares what the program holds and shows with it.
class Checker {
public:
    Checker(menu::Program& program, rt::Runtime& runtime, const Watched& services);

    // The violations the step revealed; empty when all is well.
    std::vector<std::string> check(const Step& step);
    // The answer to the box that was open; the handler that asked takes it in.
    void answered(int answer);

    const Snapshot& state() const { return before_; }
    bool ended() const { return model_.ended; }
    long long checks() const { return checks_; }

    // Counts of what the run went through, for the summary.
    struct Counts {
        long long gamesOpened = 0, windowsClosed = 0, ends = 0;
        long long eggRounds = 0, eggCatches = 0, eggMisses = 0, basketMoves = 0;
        long long hatGuesses = 0, hatPicks = 0, hatGames = 0;
        long long spins = 0, stops = 0, wins = 0, moneyQuestions = 0, newSlotGames = 0;
        long long yes = 0, no = 0, previews = 0;
        Counts& operator+=(const Counts& other);
    };
    const Counts& counts() const { return counts_; }

private:
    enum class Phase { Ready, Picking, Shown, Over };
    struct Model {
        Window loaded = Window::None;
        bool ended = false;
        int preview = 1;
        // Egg game.
        float basket = 0;
        int skore = 0;
        int cas = 0;
        // Hat game.
        Phase phase = Phase::Ready;
        int right = 0, wrong = 0;
        int ballHat = -1; // 0..2 once hidden
        int picked = -1;
        // Slot machine.
        int starts = 0, payouts = 0, wins = 0, vyhra = 0;
        bool spinning = false;
        std::array<int, 3> digits{};
        int beeps = 0;
        int money() const { return 1200 - 200 * starts + payouts; }
    };

    void fresh(Window window);
    void switchTo(Window window);
    void fail(std::string message);

    void stepEggs(const Step& step, const Snapshot& after, std::optional<int> answer);
    void stepHats(const Step& step, const Snapshot& after);
    void stepSlots(const Step& step, const Snapshot& after, std::optional<int> answer);
    void stepMenu(const Step& step);
    void checkBox(const Step& step);

    void compare(const Snapshot& after, bool settled);
    void compareEggs(const EggState& e);
    void compareHats(const HatState& h);
    void compareSlots(const SlotState& s);
    void compareMenu(const MenuState& m);
    void compareRuntime(bool settled);

    menu::Program& program_;
    rt::Runtime& runtime_;
    const Watched& services_;
    Model model_;
    Snapshot before_;
    std::optional<int> answer_;
    bool boxWasOpen_ = false;
    std::vector<std::string> violations_;
    long long checks_ = 0;
    Counts counts_;
};

// The text of a number the way the games write it.
QString time2(int seconds);

} // namespace monkey
