#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

#include <memory>

#include "app/game_types.h"
#include "app/window_host.h"
#include "audio/audio_device.h"
#include "audio/music_player.h"
#include "battle/battle_map.h"
#include "comfort/comfort_layer.h"
#include "data/fleet.h"
#include "data/records.h"
#include "graphics/display.h"
#include "script/script.h"
#include "script/variable_table.h"
#include "ui/list_menu.h"
#include "ui/message_panel.h"
#include "ui/status_panel.h"
#include "platform/clock.h"
#include "platform/game_files.h"
#include "platform/input.h"

namespace orvane {

// The game itself: owns every game object for the whole run, turns input into calls of the
// current state's handler, and presents the finished frame. Every handler, panel, display,
// script and battle operation runs with `mutex` held, by the UI thread or the animation tick.
class MainWindow {
 public:
  using StateHandler = std::function<void(MainWindow&, int x, int y, GameEvent)>;

  // Thread: a worker thread ticks about once a millisecond (windowed runs).
  // Stepped: no thread; whoever drives time calls stepAnimation() once per millisecond.
  enum class AnimationMode { Thread, Stepped };

  // Without an audio device the window plays nothing (a silent device of its own).
  MainWindow(const GameFiles& files, Clock& clock, WindowHost& host,
             AnimationMode animationMode = AnimationMode::Thread, AudioDevice* audio = nullptr);
  ~MainWindow();  // ends and joins the animation thread before any member goes away
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Window creation: the display, the panels and menus, then Logo with Enter. False, after
  // the failure box, when the display cannot be made (the program then ends).
  bool create();

  // --- states -----------------------------------------------------------------------------
  // A state without a handler swallows its events.
  void setHandler(GameState state, StateHandler handler);
  // Calls the current state's handler; a state outside 0..7 does nothing.
  void dispatch(int x, int y, GameEvent event);
  // Stores the state and does nothing else; the caller dispatches Enter or Resume next.
  void setState(GameState state) { state_ = static_cast<int>(state); }
  void setState(int state) { state_ = state; }
  int state() const { return state_; }
  bool inState(GameState s) const { return state_ == static_cast<int>(s); }

  // Shows the composed frame in the window.
  void paintFrame();
  // Copies the visible part of the battle canvas to the frame, redraws the panels over it
  // and shows it.
  void refreshBattleView();

  // --- window messages (each takes the mutex) ---------------------------------------------
  void handleInput(const InputEvent& event);
  // Closing: music and sound stop, the display is released, quitRequested is set.
  void shutdown();
  // Ends the modal run: the program leaves its event loop (Esc, the title's quit item, close).
  void endModalRun() { runEnded_ = true; }
  bool modalRunEnded() const { return runEnded_; }

  // --- timers on the window's clock, delivered as Timer under the mutex -------------------
  void setTimer(int id, std::uint32_t periodMs);
  void killTimer(int id);
  // Delivers Timer once for every timer that has fallen due (takes the mutex).
  void deliverDueTimers();
  // Milliseconds until the next timer falls due; -1 when none runs.
  int msUntilNextTimer();

  // --- animation ----------------------------------------------------------------------------
  // Starts the animation (once; later calls do nothing).
  void startAnimation();
  bool animationStarted() const { return animationStarted_; }
  // One tick of the animation, when it has been started in Stepped mode.
  void stepAnimation();
  // The animation's tick: sends Tick, EnemyStep or Click, or scrolls and redraws the battle view.
  void tick();
  // Sets quitRequested and waits for the animation thread to end. Call without the mutex.
  void stopAnimation();

  // A message box titled and worded in GBK, shown by the host.
  void messageBox(std::string_view titleGbk, std::string_view textGbk);

  // Hands the audio device's notices to the music player (takes the mutex; UI thread).
  void pollAudio();

  // --- comforts beside the game --------------------------------------------------------------
  // Where the overlays may open now.
  ComfortPlace comfortPlace() const;
  // What the overlays draw with the current picture.
  OverlayScene overlayScene() const;
  // The window's picture as the player sees it: the last presented frame with the overlays
  // over a copy of it. Null before the first present.
  SDL_Surface* windowPicture();
  // Hands the window its picture again after the overlays changed.
  void refreshOverlays();
  // The settings the help overlay lists, and a click on one of them.
  std::vector<SettingRow> comfortSettingRows() const;
  void changeComfortSetting(int row);

  const GameFiles& files() const { return files_; }
  Clock& clock() { return clock_; }
  WindowHost& host() { return host_; }

  // --- game objects, in the order they are built ------------------------------------------
 private:
  // First of all, so that every member below may use them while it is built.
  const GameFiles& files_;
  Clock& clock_;
  WindowHost& host_;
  std::unique_ptr<AudioDevice> ownAudio_;  // only when no device was given

 public:
  std::recursive_mutex mutex;
  // [0] SIN\main.sin, [1] SIN\rep.sin, [2] SIN\kaiwa.sin, [3] the roll scene's script.
  std::array<Script, 4> scripts;
  VariableTable variableTable{};  // filled while the logo loads; shared by all four scripts
  Display display;
  int cursorX = 0;  // last mouse position; only mouse moves change it
  int cursorY = 0;
  MessagePanel messagePanel;
  StatusPanel statusPanel;
  ListMenu* activeMenu = nullptr;  // the menu that takes hover highlighting, or none
  ListMenu choiceMenu;             // a script's choices
  ListMenu titleMenu;
  ListMenu slotMenu;
  // Command, weapon, confirm, flagship cannon, second confirm, end of turn.
  std::array<ListMenu, 6> battleMenus;
  BattleMap battleMap;
  Fleet fleet;
  AttackGauge attackGauge;
  bool panelsHidden = false;  // the picture is shown without panels; hovering changes nothing
  bool ctrlHeld = false;
  std::atomic<bool> quitRequested{false};
  std::uint32_t sceneStepTime = 0;  // millisecond clock of the roll scene's last timed step
  int mapNumber = 0;
  int openMenu = 0;  // which battle menu is open, 0..6
  MusicPlayer musicPlayer;

  // Options off by default: they change what the game shows.
  struct ComfortOptions {
    bool battleReadout = false;  // damage after an attack, "现在/最大" in the status panel
    bool confirmQuit = false;    // Esc and the close button ask first
  };
  ComfortOptions comfortOptions;
  ComfortLayer comfort;

 private:
  struct RunningTimer {
    std::uint32_t periodMs = 0;
    std::uint32_t dueMs = 0;
  };

  void resetInputState();
  void hover(int x, int y);
  void keyDown(Key key);
  void wheel(int delta);
  void scrollView(int dx, int dy);
  void battleTick();
  // The visible part of the battle canvas onto the frame, then the status panel, the
  // message panel and the active menu over it.
  void composeBattleView();
  void linkPanels();
  void fillMenus();
  void animationLoop();
  // How long ticks would do nothing if no input came: 0 while something moves, else the
  // milliseconds the animation thread may sleep (input, timers and dispatches wake it).
  int animationIdleMs() const;
  // The view's step this tick from the cursor's edge zones: -1, 0 or 1 on each axis.
  int edgeScrollX() const;
  int edgeScrollY() const;
  void wakeAnimation();

  void showPresentedFrame();

  AnimationMode animationMode_;
  int state_ = static_cast<int>(GameState::Logo);
  std::array<StateHandler, kGameStateCount> handlers_{};
  std::map<int, RunningTimer> timers_;
  std::atomic<bool> runEnded_{false};
  bool animationStarted_ = false;
  bool overlaysShown_ = false;  // the window shows a picture with overlays
  std::thread animationThread_;
  std::mutex wakeMutex_;
  std::condition_variable wakeSignal_;
  bool wakeRequested_ = false;
  std::atomic<bool> threadStarted_{false};
};

}  // namespace orvane
