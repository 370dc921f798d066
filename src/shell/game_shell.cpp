#include "shell/game_shell.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "audio/silent_audio_device.h"
#include "comfort/settings_rows.h"
#include "gamepad/pad_names.h"
#include "platform/gbk.h"
#include "shell/failure_texts.h"

namespace orvane {

namespace {

constexpr int kKeyScrollStep = 20;

// Signed distance from a to b on the wrapping millisecond clock.
std::int32_t msBetween(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(b - a);
}

// The sooner of two waits, where -1 is no wait at all.
int sooner(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

}  // namespace

GameShell::GameShell(const GameFiles& files, Clock& clock, WindowHost& host, AudioDevice* audio)
    : host_(host),
      ownAudio_(audio ? nullptr : std::make_unique<SilentAudioDevice>()),
      audio_(audio ? *audio : *ownAudio_),
      hostClock_(clock),
      gameClock_(clock),
      game_(files, gameClock_, *this, audio_) {
  game_.display.setMessageHandler(
      [this](const std::string& text) { messageBox(kConfirmTitle, text); });
  game_.display.setPresentListener([this](const SDL_Surface& frame) { showFrame(frame); });
  comfort_.setSettings({[this] { return comfortSettingRows(); },
                        [this](int row) { changeComfortSetting(row); },
                        [this] { return comfortOptions.confirmQuit; },
                        [this](int row) { changeComfortSetting(row); }});
  // The d-pad steps through the current scene's menu, while no overlay covers it.
  pad_.setMenuItems([this]() -> std::vector<PadRect> {
    const Scene* current = scene(state_);
    if (current == nullptr || comfort_.anyOpen() || runEnded_) return {};
    return current->menuItems();
  });
}

GameShell::~GameShell() {
  // The scenes go before the context they play in; the listener points back at this shell.
  for (auto& scene : scenes_) scene.reset();
  game_.display.setPresentListener(nullptr);
}

bool GameShell::create() {
  if (!game_.display.create(800, 600, 64)) {
    messageBox(kConfirmTitle, kDisplayFailed);
    return false;
  }
  game_.display.clearFrame();
  game_.linkDisplay();
  prepared_ = true;
  for (auto& scene : scenes_) {
    if (scene) scene->prepare();
  }
  setState(GameState::Logo);
  dispatch(game_.cursorX, game_.cursorY, GameEvent::Enter);
  return true;
}

void GameShell::setScene(GameState state, std::unique_ptr<Scene> scene) {
  if (scene && prepared_) scene->prepare();
  scenes_[static_cast<std::size_t>(state)] = std::move(scene);
}

void GameShell::setScenes(SceneTable scenes) {
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    setScene(static_cast<GameState>(i), std::move(scenes[i]));
  }
}

Scene* GameShell::scene(int state) const {
  if (state < 0 || state >= kGameStateCount) return nullptr;
  return scenes_[static_cast<std::size_t>(state)].get();
}

void GameShell::dispatch(int x, int y, GameEvent event) {
  callScene(x, y, event);
  makeSwitches();
}

void GameShell::callScene(int x, int y, GameEvent event) {
  if (Scene* current = scene(state_)) current->handle(x, y, event);
}

bool GameShell::queueSwitch(GameState state, GameEvent event, std::function<void()> afterwards) {
  const int switches = switchesMade_ + static_cast<int>(switches_.size());
  if (switches >= kMaxSwitchesPerEvent) {
    std::fprintf(stderr, "orvane: the scripts switched scenes %d times without waiting for the "
                 "player; the game waits for the next event\n", switches);
    return false;
  }
  switches_.push_back({state, event, std::move(afterwards)});
  return true;
}

void GameShell::makeSwitches() {
  // A dispatch inside a handler leaves the queue to the call that is already working on it.
  // Most calls find nothing asked for (an idle tick): they cost a look.
  if (makingSwitches_ || switches_.empty()) return;
  makingSwitches_ = true;
  // What the callers asked to do after their switch, latest first: a caller's afterwards
  // comes once every switch its own led to is made, as code after a nested call would.
  std::vector<std::function<void()>> afterwards;
  while (!switches_.empty() || !afterwards.empty()) {
    if (switches_.empty()) {
      const std::function<void()> next = std::move(afterwards.back());
      afterwards.pop_back();
      next();
      continue;
    }
    SwitchRequest request = std::move(switches_.front());
    switches_.pop_front();
    ++switchesMade_;
    state_ = static_cast<int>(request.state);
    callScene(game_.cursorX, game_.cursorY, request.event);
    if (request.afterwards) afterwards.push_back(std::move(request.afterwards));
  }
  switchesMade_ = 0;
  makingSwitches_ = false;
}

void GameShell::paintFrame() {
  // A minimised window shows nothing; restoring it exposes it, which paints again.
  if (host_.minimised()) return;
  game_.display.present();
}

void GameShell::showFrame(const SDL_Surface& frame) {
  speakNewWords();
  const FrameDamage& changed = game_.display.changedSincePresent();
  SDL_Surface* picture = comfort_.compose(frame, overlayScene(), &game_.files, &changed);
  showOverlaysChanged(frame, picture, changed);
}

void GameShell::showOverlaysChanged(const SDL_Surface& frame, SDL_Surface* picture,
                                    FrameDamage changed) {
  // The window shows the picture as last presented: what the game drew since differs (under
  // overlays, what the canvas found really differs), and where the overlays differ; where
  // overlays came or went, all of them.
  if (picture != nullptr && overlaysShown_) {
    changed = comfort_.frameChanged();
    changed.add(comfort_.drawingChanged());
    // The canvas compared the frame with the last; the overlays were drawn again only there
    // and where they differ.
    if (!changed.whole()) changed.markCompared();
  } else {
    if (overlaysShown_) changed.add(overlaysDrawn_);
    if (picture != nullptr) changed.add(comfort_.drawnOver());
  }
  if (picture != nullptr) overlaysDrawn_ = comfort_.drawnOver();
  const SDL_Surface* shown = picture != nullptr ? picture : &frame;
  host_.showChanges(*shown, changed);
  overlaysShown_ = picture != nullptr;
}

void GameShell::showWhole(const SDL_Surface& frame, SDL_Surface* picture) {
  const SDL_Surface* shown = picture != nullptr ? picture : &frame;
  host_.showFrame(*shown);
  if (picture != nullptr) overlaysDrawn_ = comfort_.drawnOver();
  overlaysShown_ = picture != nullptr;
}

SDL_Surface* GameShell::gameFrame() {
  return overlaysShown_ ? comfort_.frameCopy() : host_.lastFrame();
}

void GameShell::refreshOverlays() {
  SDL_Surface* frame = gameFrame();
  if (frame == nullptr || host_.minimised()) return;
  // Under overlays the frame is the one the window shows beneath them: only they change.
  FrameDamage none;
  none.reset(game_.display.width, game_.display.height);
  SDL_Surface* picture =
      comfort_.compose(*frame, overlayScene(), &game_.files, overlaysShown_ ? &none : nullptr);
  if (picture == nullptr && !overlaysShown_) return;  // nothing was over the frame, nothing is
  if (overlaysShown_) {
    showOverlaysChanged(*frame, picture, none);
  } else {
    showWhole(*frame, picture);
  }
}

ComfortPlace GameShell::comfortPlace() const {
  const Scene* current = scene(state_);
  return current != nullptr ? current->comfortPlace() : ComfortPlace::Elsewhere;
}

OverlayScene GameShell::overlayScene() const {
  const Scene* current = scene(state_);
  OverlayScene overlay = current != nullptr ? current->overlayScene() : OverlayScene{};
  if (!comfortOptions.battleReadout) {
    overlay.attack.reset();
    overlay.statusUnit = nullptr;
    overlay.menuFigures.clear();
  }
  if (!comfortOptions.battleHud) {
    overlay.hud.reset();
    overlay.enemyAttack.reset();
  }
  if (game_.autoAdvance.on()) overlay.readingMarks.push_back(ReadingMark::AutoAdvance);
  if (game_.skipRead) overlay.readingMarks.push_back(ReadingMark::SkipRead);
  if (!comfortOptions.gaugeMarks) overlay.gaugeZones.reset();
  overlay.padCursor = pad_.cursor();
  if (overlay.padCursor) overlay.padFamily = pad_.family();
  return overlay;
}

std::vector<SettingRow> GameShell::comfortSettingRows() const {
  std::vector<SettingRow> rows =
      comfortOptionRows(comfortOptions.battleReadout, comfortOptions.confirmQuit);
  for (SettingRow& row : battleHelpRows(comfortOptions.battleHud, comfortOptions.defenceGuard)) {
    rows.push_back(std::move(row));
  }
  return rows;
}

void GameShell::changeComfortSetting(int row) {
  if (row == 0) comfortOptions.battleReadout = !comfortOptions.battleReadout;
  if (row == 1) comfortOptions.confirmQuit = !comfortOptions.confirmQuit;
  if (row == 2) comfortOptions.battleHud = !comfortOptions.battleHud;
  if (row == 3) comfortOptions.defenceGuard = !comfortOptions.defenceGuard;
}

void GameShell::deliver(const InputEvent& event) {
  // V is beside the game and its overlays alike.
  if (event.type == InputEvent::Type::KeyDown && event.key == Key::V) {
    toggleSelfVoicing();
    return;
  }
  // The overlays see the input first; while one is open the game receives nothing.
  const bool overlayWasOpen = comfort_.anyOpen();
  const bool helpWasOpen = comfort_.helpOpen();
  const ComfortLayer::Result comfortResult = comfort_.handle(event, comfortPlace());
  speakHelpOverlay(event, helpWasOpen);
  // Auto-advance waits while an overlay stands open.
  if (comfort_.anyOpen() != overlayWasOpen) {
    if (overlayWasOpen) {
      game_.autoAdvance.resume(game_.clock.nowMs());
    } else {
      game_.autoAdvance.pause(game_.clock.nowMs());
    }
  }
  if (comfortResult.repaint) refreshOverlays();
  if (comfortResult.quit) {
    quit();
    return;
  }
  if (comfortResult.taken || guardSwallows(event)) return;
  switch (event.type) {
    case InputEvent::Type::MouseMove:
      hover(event.x, event.y);
      break;
    case InputEvent::Type::LeftDown:
      readingStoppedByClick();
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
      if (event.key == Key::Control) game_.ctrlHeld = false;
      break;
    case InputEvent::Type::Wheel:
      wheel(event.wheel);
      break;
    case InputEvent::Type::Close:
      // Closing the window stops the music and releases the display at once, before the
      // loop's own shutdown finds them stopped.
      shutdown();
      quit();
      break;
    case InputEvent::Type::Expose:
      paintFrame();
      break;
    case InputEvent::Type::Pad:    // made into the others by handleInput
    case InputEvent::Type::Drop:   // the program's, by handleInput
    case InputEvent::Type::Focus:  // taken by handleInput
      break;
  }
}

bool GameShell::guardSwallows(const InputEvent& event) const {
  if (!comfortOptions.defenceGuard) return false;
  const bool click = event.type == InputEvent::Type::LeftDown ||
                     (event.type == InputEvent::Type::KeyDown && event.key == Key::Return);
  if (!click) return false;
  const Scene* current = scene(state_);
  if (current == nullptr) return false;
  const std::optional<EnemyAttackCue> cue = current->overlayScene().enemyAttack;
  return cue && game_.clock.nowMs() - cue->openedMs < kDefenceGuardMs;
}

void GameShell::toggleSelfVoicing() {
  const bool on = !comfortOptions.selfVoicing;
  comfortOptions.selfVoicing = on;
  if (!on) {
    speaker_->stop();
    host_.showNote("自我朗读：关");
  } else if (speaker_->hasVoice()) {
    host_.showNote("自我朗读：开");
    speaker_->say("自我朗读已打开");
  } else {
    host_.showNote("自我朗读：没有可用的语音");
  }
  if (selfVoicingListener_) selfVoicingListener_(on);
}

void GameShell::speakNewWords() {
  const GameContext& g = game_;
  ShownWords shown;
  shown.messageChanges = g.messagePanel.textChanges;
  if (!g.panelsHidden) shown.messageGbk = g.messagePanel.text;
  if (g.activeMenu != nullptr && !g.panelsHidden) {
    const ListMenu& menu = *g.activeMenu;
    shown.menu = &menu;
    if (menu.highlight > 0 && menu.highlight <= menu.count) {
      shown.highlight = menu.highlight;
      shown.itemGbk = menu.items[static_cast<std::size_t>(menu.highlight - 1)];
    }
  }
  // The read-out is said whether or not its box is drawn: the voice is a read-out of its own.
  if (const Scene* current = scene(state_)) shown.attack = current->overlayScene().attack;
  const std::string words = spokenCues_.newWords(shown);
  if (comfortOptions.selfVoicing && !words.empty() && speaker_->hasVoice()) speaker_->say(words);
}

void GameShell::speakHelpOverlay(const InputEvent& event, bool wasOpen) {
  if (!comfort_.helpOpen()) {
    if (wasOpen && comfortOptions.selfVoicing) speaker_->stop();
    spokenHelpRow_ = -1;
    return;
  }
  if (!comfortOptions.selfVoicing || !speaker_->hasVoice()) return;
  const std::vector<SettingRow> rows = comfort_.settingRows();
  if (!wasOpen) {
    const OverlayScene overlay = overlayScene();
    speaker_->say(HelpOverlay::spokenText(
        rows, overlay.padFamily ? padHelpLine(*overlay.padFamily) : std::string()));
    return;
  }
  const bool moved = event.type == InputEvent::Type::MouseMove;
  const bool clicked = event.type == InputEvent::Type::LeftDown;
  if (!moved && !clicked) return;
  const int row = HelpOverlay::rowAt(rows, event.x, event.y);
  // A row is read when the pointer comes onto it, and again with its new value when clicked.
  if (row >= 0 && (clicked || row != spokenHelpRow_)) {
    speaker_->say(HelpOverlay::spokenRow(rows[static_cast<std::size_t>(row)]));
  }
  spokenHelpRow_ = row;
}

void GameShell::hover(int x, int y) {
  game_.cursorX = x;
  game_.cursorY = y;
  if (Scene* current = scene(state_)) current->hover(x, y);
}

void GameShell::keyDown(Key key) {
  switch (key) {
    case Key::Control:
      game_.ctrlHeld = true;
      break;
    case Key::Return:
      readingStoppedByClick();
      // Exactly a left press at the last mouse position.
      dispatch(game_.cursorX, game_.cursorY, GameEvent::Click);
      break;
    case Key::Escape:
      quit();
      break;
    case Key::Left:
      scroll(-kKeyScrollStep, 0);
      break;
    case Key::Right:
      scroll(kKeyScrollStep, 0);
      break;
    case Key::Up:
      scroll(0, -kKeyScrollStep);
      break;
    case Key::Down:
      scroll(0, kKeyScrollStep);
      break;
    case Key::PageUp:
    case Key::PageDown:
    case Key::Tab:
      toggleSkipRead();
      break;
    case Key::A:
      toggleAutoAdvance();
      break;
    case Key::F1:
    case Key::V:  // taken before the overlays (self-voicing)
    case Key::Other:
      break;
  }
}

void GameShell::toggleSkipRead() {
  // Only where a script waits for the player: the story and the interludes.
  if (!game_.skipRead && comfortPlace() != ComfortPlace::Script) return;
  game_.skipRead = !game_.skipRead;
  refreshOverlays();
}

void GameShell::toggleAutoAdvance() {
  game_.autoAdvance.setOn(!game_.autoAdvance.on(), game_.clock.nowMs());
  refreshOverlays();
}

void GameShell::readingStoppedByClick() {
  if (!game_.autoAdvance.on() && !game_.skipRead) return;
  game_.autoAdvance.setOn(false, game_.clock.nowMs());
  game_.skipRead = false;
  refreshOverlays();
}

void GameShell::saveReadMarksIfDue() { game_.readMarks.saveIfDue(game_.clock.nowMs()); }

void GameShell::wheel(int delta) {
  if (delta > 0) {
    scroll(0, -kKeyScrollStep);
  } else if (delta < 0) {
    scroll(0, kKeyScrollStep);
  }
}

void GameShell::scroll(int dx, int dy) {
  if (Scene* current = scene(state_)) current->scroll(dx, dy);
}

void GameShell::focusChanged(bool focused) {
  focused_ = focused;
  if (focused) {
    gameClock_.release();
    if (silenced_) audio_.setSilenced(false);
    silenced_ = false;
    return;
  }
  holdClockWhileAway();
  if (focusOptions.muteOnFocusLoss && !silenced_) {
    audio_.setSilenced(true);
    silenced_ = true;
  }
}

void GameShell::holdClockWhileAway() {
  if (focused_ || !focusOptions.pauseOnFocusLoss || gameClock_.held()) return;
  const Scene* current = scene(state_);
  if (current != nullptr && current->racesTheClock()) gameClock_.hold();
}

void GameShell::shutdown() {
  game_.readMarks.save();
  game_.musicPlayer.stopMusic();
  game_.musicPlayer.stopSound();
  game_.display.release();
  game_.quitRequested = true;
}

void GameShell::quit() {
  game_.quitRequested = true;
  runEnded_ = true;
}

void GameShell::setTimer(int id, std::uint32_t periodMs) {
  timers_[id] = RunningTimer{periodMs, game_.clock.nowMs() + periodMs};
}

void GameShell::killTimer(int id) { timers_.erase(id); }

void GameShell::deliverDueTimers() {
  const std::uint32_t now = game_.clock.nowMs();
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
    if (game_.quitRequested) return;
    dispatch(game_.cursorX, game_.cursorY, GameEvent::Timer);
  }
}

int GameShell::msUntilNextTimer() const {
  const std::uint32_t now = game_.clock.nowMs();
  int best = -1;
  for (const auto& [id, timer] : timers_) {
    best = sooner(best, std::max<std::int32_t>(0, msBetween(now, timer.dueMs)));
  }
  return best;
}

void GameShell::tick() {
  if (game_.quitRequested) return;
  // Behind an open overlay, or while its clock is held, the game stands still: no
  // fast-forward, no scrolling, no move.
  if (comfort_.anyOpen() || gameClock_.held()) return;
  if (Scene* current = scene(state_)) current->tick(game_.clock.nowMs());
  makeSwitches();
  // Tab's skip belongs to the story and the interludes: the scene that follows them ends it.
  if (game_.skipRead && comfortPlace() != ComfortPlace::Script) {
    game_.skipRead = false;
    refreshOverlays();
  }
}

void GameShell::step() {
  // A race with the clock that began while the window was away is held at once too.
  holdClockWhileAway();
  if (animationStarted_) tick();
  deliverDueTimers();
  stepPad();
  pollAudio();
}

void GameShell::pollAudio() { game_.musicPlayer.pollNotices(); }

int GameShell::msUntilWake() const {
  if (pad_.busy()) return 0;  // the pad's cursor or repeats move with time
  if (gameClock_.held()) return -1;  // nothing moves until the focus comes back
  int wake = msUntilNextTimer();
  if (animationStarted_ && !game_.quitRequested && !comfort_.anyOpen()) {
    if (const Scene* current = scene(state_)) {
      wake = sooner(wake, current->nextWake(game_.clock.nowMs()));
    }
  }
  return wake;
}

void GameShell::messageBox(std::string_view titleGbk, std::string_view textGbk) {
  host_.messageBox(gbkToUtf8(titleGbk), gbkToUtf8(textGbk));
}

}  // namespace orvane
