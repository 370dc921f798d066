#include "app/main_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/failure_texts.h"
#include "audio/silent_audio_device.h"
#include "battle/display_map_canvas.h"
#include "battle/grid.h"
#include "data/text_tables.h"
#include "platform/gbk.h"

namespace orvane {

namespace {

constexpr int kKeyScrollStep = 20;
constexpr int kEdgeZone = 40;
// Longest sleep of an idle animation thread; it is woken earlier by any input or dispatch.
constexpr int kIdleAnimationWaitMs = 250;

// Signed distance from a to b on the wrapping millisecond clock.
std::int32_t msBetween(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(b - a);
}

}  // namespace

MainWindow::MainWindow(const GameFiles& files, Clock& clock, WindowHost& host,
                       AnimationMode animationMode, AudioDevice* audio)
    : files_(files),
      clock_(clock),
      host_(host),
      ownAudio_(audio ? nullptr : std::make_unique<SilentAudioDevice>()),
      musicPlayer(audio ? *audio : *ownAudio_, files),
      animationMode_(animationMode) {
  fleet.newCampaign();
  display.setGameFiles(&files_);
  display.setMessageHandler([this](const std::string& text) { messageBox(kConfirmTitle, text); });
  display.setPresentListener([this] { showPresentedFrame(); });
  resetInputState();
  comfort.setSettings({[this] { return comfortSettingRows(); },
                       [this](int row) { changeComfortSetting(row); },
                       [this] { return comfortOptions.confirmQuit; }});
}

namespace {

const char* onOff(bool on) { return on ? "开" : "关"; }

}  // namespace

std::vector<SettingRow> MainWindow::comfortSettingRows() const {
  return {
      {"战斗数值", onOff(comfortOptions.battleReadout),
       "攻击后显示伤害（或“未命中”），状态栏耐久力显示“现在/最大”"},
      {"退出确认", onOff(comfortOptions.confirmQuit), "按 Esc 或关闭窗口时先询问“确定退出吗？”"},
  };
}

void MainWindow::changeComfortSetting(int row) {
  if (row == 0) comfortOptions.battleReadout = !comfortOptions.battleReadout;
  if (row == 1) comfortOptions.confirmQuit = !comfortOptions.confirmQuit;
}

MainWindow::~MainWindow() {
  stopAnimation();
  // The listener points back at this window, whose members go before the display.
  display.setPresentListener(nullptr);
}

void MainWindow::resetInputState() {
  cursorX = 0;
  cursorY = 0;
  mapNumber = 0;
  openMenu = 0;
  panelsHidden = false;
  ctrlHeld = false;
  quitRequested = false;
}

bool MainWindow::create() {
  std::lock_guard lock(mutex);
  if (!display.create(800, 600, 64)) {
    messageBox(kConfirmTitle, kDisplayFailed);
    return false;
  }
  display.clearFrame();
  linkPanels();
  fillMenus();
  linkBattleMap(battleMap, &display, &clock_);
  setState(GameState::Logo);
  dispatch(cursorX, cursorY, GameEvent::Enter);
  return true;
}

void MainWindow::linkPanels() {
  messagePanel.display = &display;
  statusPanel.display = &display;
  choiceMenu.display = &display;
  titleMenu.display = &display;
  slotMenu.display = &display;
  for (ListMenu& menu : battleMenus) menu.display = &display;
}

void MainWindow::fillMenus() {
  fillMenu(titleMenu, 140, 30, 300, 325, titleMenuItems);
  fillMenu(slotMenu, 140, 30, 300, 325, slotMenuItems);
  // The two confirmation menus are built from the same table.
  const std::span<const std::string_view> battleTables[6] = {
      commandMenuItems, weaponMenuItems, confirmMenuItems,
      cannonMenuItems,  confirmMenuItems, endTurnMenuItems};
  for (std::size_t i = 0; i < battleMenus.size(); ++i) {
    fillMenu(battleMenus[i], 140, 28, 100, 60, battleTables[i]);
  }
}

void MainWindow::setHandler(GameState state, StateHandler handler) {
  std::lock_guard lock(mutex);
  handlers_[static_cast<int>(state)] = std::move(handler);
}

void MainWindow::dispatch(int x, int y, GameEvent event) {
  std::lock_guard lock(mutex);
  if (state_ < 0 || state_ >= kGameStateCount) return;
  // A copy: a handler may replace the handler table while it runs.
  StateHandler handler = handlers_[state_];
  if (handler) handler(*this, x, y, event);
  // The handler may have started something that moves.
  wakeAnimation();
}

void MainWindow::paintFrame() {
  std::lock_guard lock(mutex);
  // A minimised window shows nothing; restoring it exposes it, which paints again.
  if (host_.minimised()) return;
  display.present();
}

void MainWindow::showPresentedFrame() {
  if (const SDL_Surface* frame = display.presentedFrame()) host_.showFrame(*frame);
  refreshOverlays();
}

ComfortPlace MainWindow::comfortPlace() const {
  switch (static_cast<GameState>(state_)) {
    case GameState::Title:
      return ComfortPlace::Title;
    case GameState::Story:
    case GameState::RepScene:
    case GameState::KaiwaScene:
      return ComfortPlace::Script;
    case GameState::Battle:
      // Not while a ship moves or the enemy plays: their clocks would run on behind.
      return battleMap.playerPhase && battleMap.moverIndex < 0 ? ComfortPlace::PlayerPhase
                                                              : ComfortPlace::Elsewhere;
    default:
      return ComfortPlace::Elsewhere;
  }
}

OverlayScene MainWindow::overlayScene() const {
  OverlayScene scene;
  // The load menu's first three items are the slots.
  if (inState(GameState::Title) && activeMenu == &slotMenu && slotMenu.highlight >= 1 &&
      slotMenu.highlight <= 3) {
    scene.hoveredSlot = slotMenu.highlight;
  }
  if (comfortOptions.battleReadout) {
    if (inState(GameState::AttackScene)) scene.attack = comfort.attackReport();
    if (inState(GameState::Battle)) scene.statusUnit = statusPanel.statusUnit;
  }
  return scene;
}

SDL_Surface* MainWindow::windowPicture() {
  std::lock_guard lock(mutex);
  SDL_Surface* frame = host_.lastFrame();
  if (frame == nullptr) return nullptr;
  SDL_Surface* picture = comfort.compose(*frame, overlayScene(), &files_);
  return picture != nullptr ? picture : frame;
}

void MainWindow::refreshOverlays() {
  std::lock_guard lock(mutex);
  SDL_Surface* frame = host_.lastFrame();
  if (frame == nullptr) return;
  SDL_Surface* picture = comfort.compose(*frame, overlayScene(), &files_);
  if (picture == nullptr && !overlaysShown_) return;
  host_.showPicture(picture);
  overlaysShown_ = picture != nullptr;
}

void MainWindow::composeBattleView() {
  const orvane::Rect view{battleMap.viewX, battleMap.viewY, battleMap.viewX + kViewWidth,
                          battleMap.viewY + kViewHeight};
  display.blitToFrame(0, 0, view, kMapCanvasSlot);
  // The message box overlaps the status box and is drawn over it; a menu goes over both.
  statusPanel.redraw();
  messagePanel.redraw();
  if (activeMenu != nullptr) activeMenu->redraw();
}

void MainWindow::refreshBattleView() {
  std::lock_guard lock(mutex);
  composeBattleView();
  paintFrame();
}

void MainWindow::handleInput(const InputEvent& event) {
  std::lock_guard lock(mutex);
  // The overlays see the input first; while one is open the game receives nothing.
  const ComfortLayer::Result comfortResult = comfort.handle(event, comfortPlace());
  if (comfortResult.repaint) refreshOverlays();
  if (comfortResult.quit) {
    quitRequested = true;
    endModalRun();
    return;
  }
  if (comfortResult.taken) return;
  switch (event.type) {
    case InputEvent::Type::MouseMove:
      hover(event.x, event.y);
      break;
    case InputEvent::Type::LeftDown:
      // The cursor members follow mouse moves only.
      dispatch(event.x, event.y, GameEvent::Click);
      break;
    case InputEvent::Type::RightDown:
      dispatch(event.x, event.y, GameEvent::RightClick);
      break;
    case InputEvent::Type::KeyDown:
      keyDown(event.key);
      break;
    case InputEvent::Type::KeyUp:
      if (event.key == Key::Control) ctrlHeld = false;
      break;
    case InputEvent::Type::Wheel:
      wheel(event.wheel);
      break;
    case InputEvent::Type::Close:
      shutdown();
      endModalRun();
      break;
    case InputEvent::Type::Expose:
      paintFrame();
      break;
  }
  wakeAnimation();  // Ctrl may have gone down
}

void MainWindow::hover(int x, int y) {
  cursorX = x;
  cursorY = y;
  if (activeMenu == nullptr || panelsHidden) return;
  ListMenu& menu = *activeMenu;
  const int item = menu.hitTest(x, y);
  if (item == menu.highlight) return;
  // The old item in the text colour, the new one in the highlight colour.
  if (menu.highlight > 0) menu.drawItem(menu.highlight - 1);
  if (item > 0) menu.drawItemHighlighted(item - 1, ListMenu::highlightColour);
  menu.highlight = item;
  paintFrame();
}

void MainWindow::keyDown(Key key) {
  switch (key) {
    case Key::Control:
      ctrlHeld = true;
      break;
    case Key::Return:
      // Exactly a left press at the last mouse position.
      dispatch(cursorX, cursorY, GameEvent::Click);
      break;
    case Key::Escape:
      quitRequested = true;
      endModalRun();
      break;
    case Key::Left:
      scrollView(-kKeyScrollStep, 0);
      break;
    case Key::Right:
      scrollView(kKeyScrollStep, 0);
      break;
    case Key::Up:
      scrollView(0, -kKeyScrollStep);
      break;
    case Key::Down:
      scrollView(0, kKeyScrollStep);
      break;
    case Key::PageUp:
    case Key::PageDown:
    case Key::F1:
    case Key::Other:
      break;
  }
}

void MainWindow::wheel(int delta) {
  if (delta > 0) {
    scrollView(0, -kKeyScrollStep);
  } else if (delta < 0) {
    scrollView(0, kKeyScrollStep);
  }
}

void MainWindow::scrollView(int dx, int dy) {
  if (!inState(GameState::Battle)) return;
  // A step past a bound stops at it; a view already there stays and is not redrawn.
  const int x = std::clamp(battleMap.viewX + dx, 0, kMaxViewX);
  const int y = std::clamp(battleMap.viewY + dy, 0, kMaxViewY);
  if (x == battleMap.viewX && y == battleMap.viewY) return;
  battleMap.viewX = x;
  battleMap.viewY = y;
  refreshBattleView();
}

void MainWindow::shutdown() {
  std::lock_guard lock(mutex);
  musicPlayer.stopMusic();
  musicPlayer.stopSound();
  display.release();
  quitRequested = true;
}

void MainWindow::setTimer(int id, std::uint32_t periodMs) {
  std::lock_guard lock(mutex);
  timers_[id] = RunningTimer{periodMs, clock_.nowMs() + periodMs};
}

void MainWindow::killTimer(int id) {
  std::lock_guard lock(mutex);
  timers_.erase(id);
}

void MainWindow::deliverDueTimers() {
  std::lock_guard lock(mutex);
  const std::uint32_t now = clock_.nowMs();
  // Collect first: a handler may set or kill timers while it runs.
  std::vector<int> due;
  for (auto& [id, timer] : timers_) {
    if (msBetween(timer.dueMs, now) >= 0) due.push_back(id);
  }
  for (int id : due) {
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;  // killed by an earlier handler
    // A late timer fires once, not once for every period it missed.
    it->second.dueMs = now + std::max<std::uint32_t>(it->second.periodMs, 1);
    if (quitRequested) return;
    dispatch(cursorX, cursorY, GameEvent::Timer);
  }
}

int MainWindow::msUntilNextTimer() {
  // Handlers on the animation thread may set timers meanwhile.
  std::lock_guard lock(mutex);
  const std::uint32_t now = clock_.nowMs();
  int best = -1;
  for (const auto& [id, timer] : timers_) {
    const int wait = std::max<std::int32_t>(0, msBetween(now, timer.dueMs));
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

void MainWindow::startAnimation() {
  std::lock_guard lock(mutex);
  if (animationStarted_) return;
  animationStarted_ = true;
  if (animationMode_ == AnimationMode::Thread) {
    animationThread_ = std::thread([this] {
      animationLoop();
      // SDL keeps its error text per thread and frees it only for threads it started itself;
      // the ticks load pictures and music, so this thread has one to give back.
      SDL_TLSCleanup();
    });
    threadStarted_ = true;
  }
}

void MainWindow::animationLoop() {
  // The flag is read here without the lock; tick() reads it again under the lock.
  while (!quitRequested) {
    tick();
    int idleMs;
    {
      std::lock_guard lock(mutex);
      idleMs = animationIdleMs();
    }
    std::unique_lock wake(wakeMutex_);
    if (idleMs == 0) {
      wake.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      wake.lock();
    } else {
      // Idle ticks change nothing, so there is no need to wake every millisecond.
      wakeSignal_.wait_for(wake, std::chrono::milliseconds(idleMs),
                           [this] { return wakeRequested_ || quitRequested; });
    }
    wakeRequested_ = false;
  }
}

int MainWindow::animationIdleMs() const {
  if (comfort.anyOpen()) return kIdleAnimationWaitMs;
  switch (static_cast<GameState>(state_)) {
    case GameState::Battle: {
      if (battleMap.moverIndex >= 0 || !battleMap.playerPhase || edgeScrollX() != 0 ||
          edgeScrollY() != 0) {
        return 0;
      }
      // Nothing moves until the sprites blink again.
      const std::int32_t sinceBlink = msBetween(battleMap.blinkTime, clock_.nowMs());
      return std::clamp(BattleMap::kBlinkIntervalMs + 1 - sinceBlink, 1, kIdleAnimationWaitMs);
    }
    case GameState::RollScene:
      return 0;
    case GameState::AttackScene:
      return attackGauge.stopCount == 1 || attackGauge.stopCount == 2 ? 0 : kIdleAnimationWaitMs;
    case GameState::Logo:
    case GameState::Title:
    case GameState::Story:
    case GameState::RepScene:
    case GameState::KaiwaScene:
      return ctrlHeld ? 0 : kIdleAnimationWaitMs;
  }
  return kIdleAnimationWaitMs;
}

int MainWindow::edgeScrollX() const {
  if (cursorX < kEdgeZone && battleMap.viewX > 0) return -1;
  // The status panel right of the view never scrolls it.
  if (cursorX > kViewWidth - kEdgeZone && cursorX < kViewWidth && battleMap.viewX < kMaxViewX) {
    return 1;
  }
  return 0;
}

int MainWindow::edgeScrollY() const {
  if (cursorY < kEdgeZone && battleMap.viewY > 0) return -1;
  if (cursorY > kViewHeight - kEdgeZone && battleMap.viewY < kMaxViewY) return 1;
  return 0;
}

void MainWindow::wakeAnimation() {
  if (!threadStarted_) return;
  {
    std::lock_guard wake(wakeMutex_);
    wakeRequested_ = true;
  }
  wakeSignal_.notify_one();
}

void MainWindow::stepAnimation() {
  if (animationStarted_ && animationMode_ == AnimationMode::Stepped) tick();
}

void MainWindow::stopAnimation() {
  {
    std::lock_guard lock(mutex);
    quitRequested = true;
  }
  wakeAnimation();
  // Joined without the lock: the thread may be waiting for it to finish its last tick.
  if (animationThread_.joinable()) animationThread_.join();
}

void MainWindow::tick() {
  std::lock_guard lock(mutex);
  if (quitRequested) return;
  // Behind an open overlay the game stands still: no fast-forward, no scrolling.
  if (comfort.anyOpen()) return;
  switch (static_cast<GameState>(state_)) {
    case GameState::Battle:
      battleTick();
      break;
    case GameState::AttackScene:
      // The gauge runs between the first and the third click.
      if (attackGauge.stopCount == 1 || attackGauge.stopCount == 2) {
        dispatch(cursorX, cursorY, GameEvent::Tick);
      }
      break;
    case GameState::RollScene:
      dispatch(cursorX, cursorY, GameEvent::Tick);
      break;
    default:
      // Ctrl held fast-forwards the script scenes (and the logo and title).
      if (ctrlHeld) dispatch(cursorX, cursorY, GameEvent::Click);
      break;
  }
}

void MainWindow::battleTick() {
  if (battleMap.moverIndex >= 0) {
    dispatch(cursorX, cursorY, GameEvent::Tick);
  } else if (!battleMap.playerPhase) {
    dispatch(cursorX, cursorY, GameEvent::EnemyStep);
    if (!inState(GameState::Battle)) return;
  }

  // One pixel a tick on each axis while the cursor rests near an edge.
  const int dx = edgeScrollX();
  const int dy = edgeScrollY();
  battleMap.viewX += dx;
  battleMap.viewY += dy;
  const bool moved = dx != 0 || dy != 0;

  const bool blinked = battleMap.blinkUnits(true);
  if (!blinked && !moved) return;

  composeBattleView();
  if (activeMenu != nullptr) {
    if (const int item = activeMenu->hitTest(cursorX, cursorY); item > 0) {
      activeMenu->drawItemHighlighted(item - 1, ListMenu::highlightColour);
    }
  }
  paintFrame();
}

void MainWindow::messageBox(std::string_view titleGbk, std::string_view textGbk) {
  host_.messageBox(gbkToUtf8(titleGbk), gbkToUtf8(textGbk));
}

void MainWindow::pollAudio() {
  std::lock_guard lock(mutex);
  musicPlayer.pollNotices();
}

}  // namespace orvane
