/*
 * Routes input to whichever overlay is open and draws the overlays over a copy of the game's
 * frame. handle() gets an event before the game does and answers with a Result: whether the game
 * may have it, whether to present again and whether to quit. With no overlay open it decides if
 * the event opens one; otherwise that overlay's own handler interprets it. compose() reads the
 * same open flags and pointer position, paints from the battle's marks up to the pad's cursor, and
 * returns null when there is nothing to add.
 */
#include "comfort/comfort_layer.h"

#include <SDL.h>

#include "comfort/battle_readout.h"
#include "comfort/confirm_quit.h"
#include "comfort/pad_cursor_sprite.h"
#include "gamepad/pad_names.h"
#include "graphics/text_layout.h"
#include "platform/gbk.h"

#include <algorithm>

namespace orvane {

namespace {

using Type = InputEvent::Type;

// The fields are taken, repaint and quit, in that order. A Result that quits is written out where
// the player confirms.
constexpr ComfortLayer::Result kPassOn{false, false, false};
constexpr ComfortLayer::Result kTaken{true, false, false};
constexpr ComfortLayer::Result kTakenChanged{true, true, false};

// The note of the hovered load-menu slot: the overlay corner, top right.
constexpr int kCornerRight = 792;
constexpr int kCornerTop = 8;

bool isKey(const InputEvent& e, Key key) { return e.type == Type::KeyDown && e.key == key; }

// The reading modes that are on, in a small box at the top left corner, away from the slot
// note and the message panel.
void drawReadingMarks(OverlayCanvas& canvas, const std::vector<ReadingMark>& marks) {
  std::string words;
  for (const ReadingMark mark : marks) {
    if (!words.empty()) words += " ";
    words += mark == ReadingMark::AutoAdvance ? "自动" : "快进";
  }
  const std::string gbk = utf8ToGbk(words);
  // Bytes can stand for half cells here, as the words are two-byte characters and the space is one
  // byte: both marks together give 4 + 1 + 4 = 9.
  const int width = static_cast<int>(gbk.size()) * (kOverlaySmallText / 2) + 20;
  const Rect box{8, kCornerTop, 8 + width, kCornerTop + 32};
  canvas.shade(box);
  canvas.text(Rect{box.left + 10, box.top + 6, box.right, box.bottom}, gbk, kOverlaySmallText,
              kOverlayText);
}

}  // namespace

// No Result comes back from here, so the caller has to present again for the overlays to leave the
// window.
void ComfortLayer::closeAll() {
  backlogView_.close();
  helpOpen_ = false;
  askingToQuit_ = false;
}

ComfortLayer::Result ComfortLayer::handle(const InputEvent& event, ComfortPlace place) {
  // Recorded before any overlay sees the move, and also while none is open, so that an overlay
  // opened by a key at once highlights what lies under the pointer.
  if (event.type == Type::MouseMove) {
    pointerX_ = event.x;
    pointerY_ = event.y;
  }
  // Open overlays come before the test of the place, so they keep their input wherever the game
  // is. The code that opens an overlay is not reached while one is open, so handle() never stacks
  // two.
  if (askingToQuit_) return handleQuestion(event);
  if (helpOpen_) return handleHelp(event);
  if (backlogView_.isOpen()) return handleBacklog(event);
  if (place == ComfortPlace::Elsewhere) return kPassOn;

  const bool wheelUp = event.type == Type::Wheel && event.wheel > 0;
  if (place == ComfortPlace::Script && (wheelUp || isKey(event, Key::PageUp))) {
    backlogView_.open(backlog_);
    return kTakenChanged;
  }
  if (isKey(event, Key::F1)) {
    helpOpen_ = true;
    return kTakenChanged;
  }
  const bool wantsToQuit = isKey(event, Key::Escape) || event.type == Type::Close;
  // Without the callback, or when it answers false, Escape and Close go on to the game unasked.
  if (wantsToQuit && settings_.confirmQuit && settings_.confirmQuit()) {
    askingToQuit_ = true;
    return kTakenChanged;
  }
  return kPassOn;
}

ComfortLayer::Result ComfortLayer::handleBacklog(const InputEvent& event) {
  using In = BacklogView::Input;
  std::optional<In> input;
  switch (event.type) {
    case Type::Wheel:
      // A wheel event without movement leaves input empty and is swallowed below.
      if (event.wheel != 0) input = event.wheel > 0 ? In::WheelUp : In::WheelDown;
      break;
    case Type::LeftDown:
      input = In::Click;
      break;
    case Type::RightDown:
      input = In::RightClick;
      break;
    case Type::KeyDown:
      switch (event.key) {
        case Key::Up:
          input = In::LineUp;
          break;
        case Key::Down:
          input = In::LineDown;
          break;
        case Key::PageUp:
          input = In::PageUp;
          break;
        case Key::PageDown:
          input = In::PageDown;
          break;
        case Key::Return:  // a left press, as everywhere in the game
          input = In::Click;
          break;
        case Key::Escape:
          backlogView_.close();
          return kTakenChanged;
        case Key::Control:  // the key's state is the window's; no fast-forward runs meanwhile
          return kPassOn;
        default:
          break;
      }
      break;
    case Type::KeyUp:
    case Type::Close:
    case Type::Expose:
    case Type::Pad:
    case Type::Drop:
    case Type::Focus:
      return kPassOn;
    case Type::MouseMove:
      break;
  }
  // Pointer moves and keys without a meaning here are kept from the game, but the picture stays
  // the same and needs no repaint.
  if (!input) return kTaken;
  // The returned state is not needed: the next event and compose() ask isOpen() themselves.
  backlogView_.handle(*input);
  return kTakenChanged;
}

ComfortLayer::Result ComfortLayer::handleHelp(const InputEvent& event) {
  switch (event.type) {
    case Type::MouseMove:
      return kTakenChanged;  // the row under the pointer lights up
    case Type::LeftDown: {
      // The rows are fetched anew for each press, so the index refers to the list as it stands
      // now. A press beside them changes no setting but is still kept from the game.
      const std::vector<SettingRow> rows = settings_.rows ? settings_.rows() : std::vector<SettingRow>{};
      const int row = HelpOverlay::rowAt(rows, event.x, event.y);
      if (row >= 0 && settings_.change) settings_.change(row);
      return kTakenChanged;
    }
    case Type::RightDown: {
      // On a setting it steps back; anywhere else it closes the overlay.
      const std::vector<SettingRow> rows =
          settings_.rows ? settings_.rows() : std::vector<SettingRow>{};
      const int row = HelpOverlay::rowAt(rows, event.x, event.y);
      // Without changeBack, a right click on a setting closes the overlay too.
      if (row >= 0 && settings_.changeBack) {
        settings_.changeBack(row);
      } else {
        helpOpen_ = false;
      }
      return kTakenChanged;
    }
    case Type::KeyDown:
      if (event.key == Key::F1 || event.key == Key::Escape) {
        helpOpen_ = false;
        return kTakenChanged;
      }
      // Control passes for the same reason as in the backlog; other keys would act on the game
      // behind the overlay.
      return event.key == Key::Control ? kPassOn : kTaken;
    case Type::KeyUp:
    case Type::Close:
    case Type::Expose:
    case Type::Pad:
    case Type::Drop:
    case Type::Focus:
      return kPassOn;
    case Type::Wheel:
      break;
  }
  return kTaken;
}

ComfortLayer::Result ComfortLayer::handleQuestion(const InputEvent& event) {
  switch (event.type) {
    case Type::MouseMove:
      return kTakenChanged;
    case Type::LeftDown:
      switch (ConfirmQuitOverlay::click(event.x, event.y)) {
        case ConfirmQuitOverlay::Answer::Quit:
          // Cleared although the player is quitting, so that a picture composed after this no
          // longer shows the question.
          askingToQuit_ = false;
          return Result{true, true, true};
        case ConfirmQuitOverlay::Answer::Stay:
          askingToQuit_ = false;
          return kTakenChanged;
        case ConfirmQuitOverlay::Answer::None:
          return kTaken;
      }
      return kTaken;
    case Type::RightDown:
      askingToQuit_ = false;
      return kTakenChanged;
    case Type::KeyDown:
      if (event.key == Key::Escape) {
        askingToQuit_ = false;
        return kTakenChanged;
      }
      // No key confirms: Return is swallowed like the others, and Escape means staying.
      return event.key == Key::Control ? kPassOn : kTaken;
    case Type::Close:
      // Closed again while asked: the player means it.
      askingToQuit_ = false;
      return Result{true, true, true};
    case Type::KeyUp:
    case Type::Expose:
    case Type::Pad:
    case Type::Drop:
    case Type::Focus:
      return kPassOn;
    case Type::Wheel:
      break;
  }
  return kTaken;
}

SDL_Surface* ComfortLayer::compose(const SDL_Surface& frame, const OverlayScene& scene,
                                   const GameFiles* files, const FrameDamage* changed) {
  const bool note = scene.hoveredSlot > 0 && files != nullptr;
  // Cleared ahead of the early returns, so padCursorDrawn() does not report the cursor of an older
  // picture.
  padCursorDrawn_.reset();
  // `changed` reaches back only to the last call. The changes of a frame skipped here would be
  // absent from the next call's damage, so the canvas must not build on its old copy then.
  if (!anyOpen() && !note && scene.drawsNothing()) {
    canvas_.forgetFrame();  // this frame was not copied
    return nullptr;
  }
  if (canvas_.copyOf(frame, changed) == nullptr) return nullptr;

  // Later drawing covers earlier: the battle's marks lie lowest, then the slot note and reading
  // marks, then the overlays.
  if (scene.gaugeZones) drawGaugeMarks(canvas_, *scene.gaugeZones);
  if (scene.hud) hudDrawing_.draw(canvas_, *scene.hud);
  if (scene.enemyAttack) drawEnemyAttackCue(canvas_, *scene.enemyAttack);
  if (scene.statusUnit != nullptr) {
    drawDurabilityMaximum(canvas_, *scene.statusUnit);
    drawCannonCharge(canvas_, *scene.statusUnit);
  }
  drawMenuFigures(canvas_, scene.menuFigures);
  if (scene.attack) drawAttackReadout(canvas_, scene.attack->picture, scene.attack->damage);
  if (note) {
    // The slot's summary is read when the hover reaches another slot, not on every present.
    if (scene.hoveredSlot != summarySlot_) {
      summarySlot_ = scene.hoveredSlot;
      summary_ = summariseSlot(*files, summarySlot_);
    }
    // The box fits the note, at the top right corner.
    const std::string words = utf8ToGbk(slotSummaryWords(summary_));
    int halfCells = 0;
    for (std::size_t i = 0; i < words.size();) {
      const GbkChar c = gbkCharAt(words, i);
      halfCells += c.halfCells;
      i += c.length;
    }
    const int width = std::min(halfCells * (kOverlaySmallText / 2), kCornerRight - 20);
    // A note 200 pixels wide gives a box from 572 to 792, and the inner margins of 10 leave the
    // text exactly its 200. At the cap of 772 the box starts at 0, the frame's left edge.
    const Rect box{kCornerRight - width - 20, kCornerTop, kCornerRight, kCornerTop + 32};
    canvas_.shade(box);
    canvas_.text(Rect{box.left + 10, box.top + 6, box.right - 10, box.bottom}, words,
                 kOverlaySmallText, kOverlayText);
  } else {
    // Slot 0 never has a note, so after a picture composed without one the next hover reads its
    // slot again, even if it is the same slot.
    summarySlot_ = 0;
  }
  if (!scene.readingMarks.empty()) drawReadingMarks(canvas_, scene.readingMarks);
  backlogView_.draw(canvas_);
  if (helpOpen_) {
    const std::vector<SettingRow> rows = settings_.rows ? settings_.rows() : std::vector<SettingRow>{};
    HelpOverlay::draw(canvas_, rows, pointerX_, pointerY_,
                      scene.padFamily ? padHelpLine(*scene.padFamily) : std::string());
  }
  if (askingToQuit_) ConfirmQuitOverlay::draw(canvas_, pointerX_, pointerY_);
  // The pad's cursor over everything, as the system's pointer would be.
  if (scene.padCursor) {
    drawPadCursor(canvas_, scene.padCursor->x, scene.padCursor->y);
    padCursorDrawn_ = scene.padCursor;
  }
  return canvas_.surface();
}

}  // namespace orvane
