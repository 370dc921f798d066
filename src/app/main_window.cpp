#include "app/main_window.h"

#include <chrono>
#include <limits>

#include "platform/gbk.h"

namespace orvane {

namespace {

// Signed distance from a to b on the wrapping millisecond clock.
std::int32_t msBetween(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(b - a);
}

}  // namespace

MainWindow::MainWindow(const GameFiles& files, Clock& clock, WindowHost& host,
                       AnimationMode animationMode)
    : files_(files), clock_(clock), host_(host), animationMode_(animationMode) {
  fleet.newCampaign();
  resetInputState();
}

MainWindow::~MainWindow() { stopAnimation(); }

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
  setState(GameState::Logo);
  dispatch(cursorX, cursorY, GameEvent::Enter);
  return true;
}

void MainWindow::setHandler(GameState state, StateHandler handler) {
  handlers_[static_cast<int>(state)] = std::move(handler);
}

void MainWindow::dispatch(int x, int y, GameEvent event) {
  std::lock_guard lock(mutex);
  if (state_ < 0 || state_ >= kGameStateCount) return;
  // A copy: the handler may replace itself while it runs.
  StateHandler handler = handlers_[state_];
  if (handler) handler(*this, x, y, event);
}

void MainWindow::paintFrame() {
  std::lock_guard lock(mutex);
  if (host_.minimised()) return;
}

void MainWindow::refreshBattleView() {
  std::lock_guard lock(mutex);
  paintFrame();
}

void MainWindow::handleInput(const InputEvent& event) {
  std::lock_guard lock(mutex);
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
}

void MainWindow::hover(int x, int y) {
  cursorX = x;
  cursorY = y;
}

void MainWindow::keyDown(Key key) {
  switch (key) {
    case Key::Control:
      ctrlHeld = true;
      break;
    case Key::Return:
      dispatch(cursorX, cursorY, GameEvent::Click);
      break;
    case Key::Escape:
      quitRequested = true;
      endModalRun();
      break;
    case Key::Left:
      scrollView(-20, 0);
      break;
    case Key::Right:
      scrollView(20, 0);
      break;
    case Key::Up:
      scrollView(0, -20);
      break;
    case Key::Down:
      scrollView(0, 20);
      break;
    case Key::Other:
      break;
  }
}

void MainWindow::wheel(int delta) {
  if (delta > 0) {
    scrollView(0, -20);
  } else if (delta < 0) {
    scrollView(0, 20);
  }
}

void MainWindow::scrollView(int dx, int dy) {
  if (!inState(GameState::Battle)) return;
  (void)dx;
  (void)dy;
}

void MainWindow::shutdown() {
  std::lock_guard lock(mutex);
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
    // A late timer fires once, not once per missed period.
    it->second.dueMs = now + it->second.periodMs;
    if (quitRequested) return;
    dispatch(cursorX, cursorY, GameEvent::Timer);
  }
}

int MainWindow::msUntilNextTimer() const {
  const std::uint32_t now = clock_.nowMs();
  int best = -1;
  for (const auto& [id, timer] : timers_) {
    int wait = std::max<std::int32_t>(0, msBetween(now, timer.dueMs));
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

void MainWindow::startAnimation() {
  std::lock_guard lock(mutex);
  if (animationStarted_) return;
  animationStarted_ = true;
  if (animationMode_ == AnimationMode::Thread) {
    animationThread_ = std::thread([this] { animationLoop(); });
  }
}

void MainWindow::animationLoop() {
  while (!quitRequested) {
    tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void MainWindow::stepAnimation() {
  if (animationStarted_ && animationMode_ == AnimationMode::Stepped) tick();
}

void MainWindow::stopAnimation() {
  {
    std::lock_guard lock(mutex);
    quitRequested = true;
  }
  if (animationThread_.joinable()) animationThread_.join();
}

void MainWindow::tick() {
  std::lock_guard lock(mutex);
  if (quitRequested) return;
  switch (static_cast<GameState>(state_)) {
    case GameState::Battle:
      break;
    case GameState::AttackScene:
      if (attackGauge.stopCount == 1 || attackGauge.stopCount == 2) {
        dispatch(cursorX, cursorY, GameEvent::Tick);
      }
      break;
    case GameState::RollScene:
      dispatch(cursorX, cursorY, GameEvent::Tick);
      break;
    default:
      if (ctrlHeld) dispatch(cursorX, cursorY, GameEvent::Click);
      break;
  }
}

void MainWindow::messageBox(std::string_view titleGbk, std::string_view textGbk) {
  host_.messageBox(gbkToUtf8(titleGbk), gbkToUtf8(textGbk));
}

}  // namespace orvane
