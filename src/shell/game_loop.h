#pragma once

namespace orvane {

class GameShell;
class ReplayRunner;
class VirtualClock;
class WindowHost;

// The one loop of a windowed game, on the thread that calls it: waits for input until the
// next moment a step could change anything (SDL_WaitEventTimeout), handles the input, and
// runs GameShell::step() once for every millisecond in which something can move. Runs an
// optional replay at real speed, until the run ends (Esc, the title's quit item, closing).
// Then the game shuts down, unless it left for the campaign list (it may go on afterwards).
void runWindowed(GameShell& shell, WindowHost& host, ReplayRunner* replay);

// A headless run: the replay's lines in order on virtual time, until they run out or the
// game ends. Then the game shuts down, unless it left for the campaign list.
void runHeadless(GameShell& shell, VirtualClock& clock, ReplayRunner& replay);

// Virtual time passes one millisecond at a time: each runs one GameShell::step().
void advanceVirtualTime(GameShell& shell, VirtualClock& clock, int ms);

}  // namespace orvane
