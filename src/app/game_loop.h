#pragma once

namespace orvane {

class MainWindow;
class ReplayRunner;
class VirtualClock;
class WindowHost;

// The modal run of a windowed game: input, timers, music notices and an optional replay at
// real speed, until the run ends (Esc, the title's quit item, closing the window). Then the
// window shuts down and its animation thread is joined.
void runWindowed(MainWindow& window, WindowHost& host, ReplayRunner* replay);

// A headless run: the replay's lines in order on virtual time, until they run out or the
// game ends. Then the window shuts down.
void runHeadless(MainWindow& window, VirtualClock& clock, ReplayRunner& replay);

// Virtual time passes one millisecond at a time: each runs one animation tick and delivers
// any timer that falls due.
void advanceVirtualTime(MainWindow& window, VirtualClock& clock, int ms);

}  // namespace orvane
