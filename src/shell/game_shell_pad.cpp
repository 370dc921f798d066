// The shell's side of the pad: a pad's events go through its controls, which make the game's
// own input of them at once (a press reaches the game in the same loop step as a click), and
// the cursor it moves is drawn over the frame when it moved.
#include "shell/game_shell.h"

namespace orvane {

namespace {

// While the stick moves the cursor, it is drawn again at most this often (a display frame).
constexpr std::uint32_t kCursorRedrawMs = 16;

}  // namespace

void GameShell::handleInput(const InputEvent& event) {
  if (event.type == InputEvent::Type::Drop) {
    if (dropListener && !runEnded_) dropListener(event.path);
    return;
  }
  if (event.type == InputEvent::Type::Focus) {
    focusChanged(event.focused);
    return;
  }
  if (event.type == InputEvent::Type::Pad) {
    for (const InputEvent& made : pad_.handle(event.pad)) {
      if (runEnded_) return;
      deliver(made);
    }
  } else {
    pad_.noteInput(event);
    deliver(event);
  }
  // The cursor came, went or moved without anything presented.
  if (!runEnded_ && pad_.cursor() != comfort_.padCursorDrawn()) refreshOverlays();
}

void GameShell::leaveForCampaignList() {
  if (runEnded_) return;
  leaving_ = true;
  comfort_.closeAll();
}

void GameShell::stayAfterAll() {
  leaving_ = false;
  // The window showed the list: the game's last frame again, whatever was over it.
  SDL_Surface* frame = gameFrame();
  if (runEnded_ || frame == nullptr) return;
  showWhole(*frame, comfort_.compose(*frame, overlayScene(), &game_.files));
}

void GameShell::stepPad() {
  if (game_.quitRequested) return;
  const std::uint32_t now = game_.clock.nowMs();
  for (const InputEvent& made : pad_.advance(now)) {
    if (runEnded_) return;
    deliver(made);
  }
  if (pad_.cursor() == comfort_.padCursorDrawn()) return;
  // At rest the cursor is drawn where it stopped at once.
  if (!pad_.busy() || now - padCursorDrawnMs_ >= kCursorRedrawMs) {
    padCursorDrawnMs_ = now;
    refreshOverlays();
  }
}

}  // namespace orvane
