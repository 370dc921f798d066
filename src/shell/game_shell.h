#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_device.h"
#include "comfort/comfort_layer.h"
#include "game/game_context.h"
#include "game/game_types.h"
#include "game/scene.h"
#include "game/scene_host.h"
#include "gamepad/pad_controls.h"
#include "graphics/frame_damage.h"
#include "platform/clock.h"
#include "platform/game_files.h"
#include "platform/input.h"
#include "shell/spoken_cues.h"
#include "shell/window_host.h"
#include "speech/speaker.h"

namespace orvane {

// The game's shell: owns the game context and one scene per state, switches states when a
// scene asks, turns input into calls of the current scene, keeps the timers, and presents
// finished frames to its host. It knows no scene by name and reads none of their data: it asks
// the current scene. Everything runs on the one thread that drives it.
class GameShell final : public SceneHost {
 public:
  // Without an audio device the game plays nothing (a silent device of its own).
  GameShell(const GameFiles& files, Clock& clock, WindowHost& host, AudioDevice* audio = nullptr);
  ~GameShell() override;
  GameShell(const GameShell&) = delete;
  GameShell& operator=(const GameShell&) = delete;

  // Window creation: the display, the panels, every scene prepared, then Logo with Enter.
  // False, after the failure box, when the display cannot be made (the program then ends).
  bool create();

  GameContext& game() { return game_; }
  const GameContext& game() const { return game_; }

  // --- states -----------------------------------------------------------------------------
  // The scene of a state; a state without one swallows its events. A scene set after creation
  // is prepared at once.
  void setScene(GameState state, std::unique_ptr<Scene> scene);
  void setScenes(SceneTable scenes);
  Scene* scene(int state) const;

  // Puts the shell in a state without any event: tests and benchmarks start there. Scenes
  // switch with requestSwitch.
  void setState(int state) { state_ = state; }
  void setState(GameState state) { setState(static_cast<int>(state)); }
  int state() const { return state_; }
  bool inState(GameState s) const { return state_ == static_cast<int>(s); }
  // The current state's handler gets the event, then the switches it asked for are made.
  void dispatch(int x, int y, GameEvent event);
  bool switchPending() const override { return !switches_.empty(); }

  // Switches one event may make before the shell refuses more: a chain of scenes handing
  // over without waiting for the player is a script going round, not a game.
  static constexpr int kMaxSwitchesPerEvent = 64;

  // --- presenting ---------------------------------------------------------------------------
  void paintFrame() override;
  // The game's frame as last presented, without the overlays (`shot`); null before the first.
  SDL_Surface* gameFrame();
  // The window's picture as the player sees it: that frame with the overlays (`screen`).
  SDL_Surface* windowPicture() { return host_.lastFrame(); }

  // --- comforts beside the game ---------------------------------------------------------------
  // Options off by default: they change what the game shows.
  struct ComfortOptions {
    bool battleReadout = false;  // damage after an attack, "now/maximum" in the status panel
    bool confirmQuit = false;    // Esc and the close button ask first
    bool gaugeMarks = false;     // the gauge's hit and critical zones outlined with a pattern
    // Battle HUD and defence guard.
    bool battleHud = false;     // the turn, the objective, the ships that matter, the enemy's cue
    bool defenceGuard = false;  // clicks just after an enemy's attack opens are not the gauge's
    // Self-voicing: the words shown read aloud (V toggles it).
    bool selfVoicing = false;
  };
  // How long after an enemy's attack opens the defence guard swallows clicks (game clock).
  static constexpr std::uint32_t kDefenceGuardMs = 300;
  ComfortOptions comfortOptions;
  ComfortLayer& comfort() { return comfort_; }
  // Where the overlays may open now, and what they draw with the current picture.
  ComfortPlace comfortPlace() const;
  OverlayScene overlayScene() const;
  // The settings the help overlay lists by default (the program lists every setting), and a
  // click on one of them.
  std::vector<SettingRow> comfortSettingRows() const;
  void changeComfortSetting(int row);

  // --- focus --------------------------------------------------------------------------------
  // What losing the window's focus does; nothing unless the player chose it.
  struct FocusOptions {
    bool pauseOnFocusLoss = false;  // the game's clock stands while away during a race with it
    bool muteOnFocusLoss = false;   // music and sounds silent while away
  };
  FocusOptions focusOptions;
  bool focused() const { return focused_; }
  // The game's clock stands: the window is away while the player races it.
  bool clockHeld() const { return gameClock_.held(); }
  // --- self-voicing -------------------------------------------------------------------------
  // The voice (which must outlive the shell), or null for none. While `selfVoicing` is on,
  // every present says what is new on the screen (spoken_cues.h), and the F1 overlay is read
  // as it opens, and each settings row as it is hovered or changed.
  void setSpeaker(Speaker* speaker) { speaker_ = speaker != nullptr ? speaker : &silentSpeaker_; }
  // V: voicing on or off, with a corner note (saying so when there is no voice); `listener`
  // hears the new value (the program keeps it in the settings file).
  void toggleSelfVoicing();
  void setSelfVoicingListener(std::function<void(bool on)> listener) {
    selfVoicingListener_ = std::move(listener);
  }

  // --- input --------------------------------------------------------------------------------
  // The player's input (game_shell_pad.cpp): a pad's through the pad's controls, focus to the
  // focus options, the rest as is.
  void handleInput(const InputEvent& event);
  // A pad played as the mouse and the keys; its cursor is drawn over the frame.
  PadControls& pad() { return pad_; }
  const PadControls& pad() const { return pad_; }
  // Files and folders dropped on the window go to the program (the campaign list's), never
  // to the game.
  std::function<void(const std::string& path)> dropListener;
  // A note in the window's corner (UTF-8).
  void showNote(const std::string& textUtf8) { host_.showNote(textUtf8); }
  // The campaign list takes the window: the loop returns without ending the game, which can
  // go on afterwards (stayAfterAll) or be shut down. The overlays close.
  void leaveForCampaignList();
  bool leaving() const { return leaving_; }
  // Back from the list to the game as it was: the frame shown again.
  void stayAfterAll();
  // Closing: music and sound stop, the display is released, quitRequested is set.
  void shutdown();
  void quit() override;
  bool runEnded() const { return runEnded_; }

  // --- time ---------------------------------------------------------------------------------
  void setTimer(int id, std::uint32_t periodMs) override;
  void killTimer(int id) override;
  // Delivers Timer once for every timer that has fallen due.
  void deliverDueTimers();
  // Milliseconds until the next timer falls due; -1 when none runs.
  int msUntilNextTimer() const;

  void startAnimation() override { animationStarted_ = true; }
  bool animationStarted() const { return animationStarted_; }
  // The animation's tick: the current scene's tick (nothing once closing has begun).
  void tick();
  // One millisecond of the game, the same in a window and headless: the animation's tick
  // once it has started, the timers that fell due, the music's notices.
  void step();
  // Hands the audio device's notices to the music player.
  void pollAudio();
  // Milliseconds until a step could change anything: 0 while something moves, -1 when only
  // input can (the window's loop then sleeps until input comes).
  int msUntilWake() const;
  // The read marks written when they are due: called by the loops between steps, never
  // from one (shutdown writes them last).
  void saveReadMarksIfDue();

  // A message box titled and worded in GBK, shown by the host.
  void messageBox(std::string_view titleGbk, std::string_view textGbk);

  const GameFiles& files() const { return game_.files; }
  // The clock the loop runs on; the game's own (game().clock) stands while it is held.
  Clock& clock() { return hostClock_; }
  WindowHost& host() { return host_; }

 private:
  struct RunningTimer {
    std::uint32_t periodMs = 0;
    std::uint32_t dueMs = 0;
  };

  // A present: the frame, with the overlays over a copy of it when any shows, to the host.
  void showFrame(const SDL_Surface& frame);
  // The frame, or the picture of it with the overlays over it when not null, shown by what
  // changed since the last present (`changed`: what the game drew) or whole.
  void showOverlaysChanged(const SDL_Surface& frame, SDL_Surface* picture, FrameDamage changed);
  void showWhole(const SDL_Surface& frame, SDL_Surface* picture);
  // The window's picture again after the overlays changed.
  void refreshOverlays();
  // The game's own input, from the mouse, the keys or a pad's controls.
  void deliver(const InputEvent& event);
  // A click the defence guard keeps from the gauge: an enemy's attack opened moments ago.
  bool guardSwallows(const InputEvent& event) const;
  // A millisecond of the pad's controls, and its cursor drawn again where it moved.
  void stepPad();
  void hover(int x, int y);
  void keyDown(Key key);
  void wheel(int delta);
  void scroll(int dx, int dy);
  // Tab and A, and a click of the player's that ends both.
  void toggleSkipRead();
  void toggleAutoAdvance();
  void readingStoppedByClick();
  // The window gained or lost the focus.
  void focusChanged(bool focused);
  // Holds the game's clock when the window is away while the player races it (and asked for it).
  void holdClockWhileAway();
  // Self-voicing at a present, and for the F1 overlay around an input it took.
  void speakNewWords();
  void speakHelpOverlay(const InputEvent& event, bool wasOpen);

  bool queueSwitch(GameState state, GameEvent event, std::function<void()> afterwards) override;
  // The current scene's handler, without the switches.
  void callScene(int x, int y, GameEvent event);
  // Makes the switches asked for, each one's Enter or Resume at the cursor, until none is left.
  void makeSwitches();

  struct SwitchRequest {
    GameState state;
    GameEvent event;
    std::function<void()> afterwards;
  };

  WindowHost& host_;
  std::unique_ptr<AudioDevice> ownAudio_;  // only when no device was given
  AudioDevice& audio_;
  Clock& hostClock_;
  HoldableClock gameClock_;  // the host's clock, held while the window is away
  GameContext game_;
  SceneTable scenes_{};
  int state_ = static_cast<int>(GameState::Logo);
  std::deque<SwitchRequest> switches_;
  int switchesMade_ = 0;       // since the event that started them
  bool makingSwitches_ = false;
  bool prepared_ = false;      // the scenes have been prepared
  std::map<int, RunningTimer> timers_;
  bool runEnded_ = false;
  bool leaving_ = false;
  bool animationStarted_ = false;
  ComfortLayer comfort_{game_.backlog};
  bool overlaysShown_ = false;  // the host shows the frame with overlays over it
  FrameDamage overlaysDrawn_;   // where they were drawn over it
  PadControls pad_;
  std::uint32_t padCursorDrawnMs_ = 0;
  bool focused_ = true;
  bool silenced_ = false;  // the audio was silenced when the focus went
  SilentSpeaker silentSpeaker_;
  Speaker* speaker_ = &silentSpeaker_;
  SpokenCues spokenCues_;
  int spokenHelpRow_ = -1;  // the settings row last read while the help overlay is open
  std::function<void(bool)> selfVoicingListener_;
};

}  // namespace orvane
