#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/colour.h"
#include "graphics/display_slots.h"
#include "graphics/font_locator.h"
#include "graphics/frame_damage.h"
#include "graphics/surface_ptr.h"
#include "platform/line_breaking.h"

struct SDL_Surface;

namespace orvane {

class GameFiles;
class TextPainter;

// What is known of the picture last loaded into a slot; all zero when none.
struct BitmapInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;   // the picture's height, also for top-down files
  std::uint16_t bitCount = 0;
  friend bool operator==(const BitmapInfo&, const BitmapInfo&) = default;
};

// The game's drawing surface: an 800x600 frame that scenes compose and present, and 64
// numbered surfaces ("slots") holding pictures, panel backgrounds and the battle map.
//
// Everything lives in memory as 32-bit surfaces whose top byte is unused padding: raw pixel
// values such as 0xFFFFFF or 0x969600 are taken as they stand, and the colour key compares the
// colour alone. The display never touches a window: present() hands the finished frame to the
// listener (the window), which takes its one copy from it.
//
// Slots are 0..slotCount-1; a call naming another slot or an empty slot does nothing.
class Display {
 public:
  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Draws the game's text with this face instead of the one looked up.
  void useFont(FontLocation face);
  // How the text boxes break their lines (kept across useFont).
  void setLineBreaking(LineBreaking breaking);
  // Where pictures are found (not owned; may be null: then no picture loads).
  void setGameFiles(const GameFiles* files) { files_ = files; }
  // Shows an error box's text (GBK). Default: the text on stderr.
  void setMessageHandler(std::function<void(const std::string& gbkText)> handler);
  // Given the finished frame at every present().
  void setPresentListener(std::function<void(const SDL_Surface& frame)> listener);

  // Builds the frame and the slot table. False if already created or anything fails.
  bool create(int frameWidth = 800, int frameHeight = 600, int slots = slot::kCount);
  bool created() const { return frame_ != nullptr; }

  // Fills the frame with black.
  void clearFrame();
  // Fills the whole slot with a raw pixel value.
  void fillSurface(int slot, std::uint32_t pixel);
  // Fills one rectangle of a slot with a raw pixel value (the gauge bar's zones).
  void fillRect(int slot, Rect r, std::uint32_t pixel);

  // A new w x h surface in the slot (replacing what was there), keyed on `key`.
  // On failure the slot is left empty and false is returned.
  bool createSurface(int slot, int w, int h, ColourRef key);

  // Reads a BMP file into the slot (a new surface of the picture's size, keyed blue).
  // Missing or unreadable files return false and leave the slot as it was; a picture no
  // surface can be made for shows "Surface 初始化失败。" and leaves the slot empty.
  bool loadBitmap(int slot, std::string_view gamePath);
  // Draws a decoded picture unscaled onto the slot with its top-left corner at (x, y).
  void drawDib(int slot, int x, int y, const SDL_Surface* picture);
  // Loads BMP\FLM.BMP into slot::kFrameTiles once; tried again on the next call while it fails.
  void loadFrameTiles();
  bool frameTilesLoaded() const { return frameTilesLoaded_; }

  // Opaque copy of r from a slot to the frame at (x, y), cut to the frame's size.
  void blitToFrame(int x, int y, Rect r, int slot);
  // Keyed copy of r from src onto dest at (x, y), cut to the frame's size
  // (its callers compose frame-sized pictures). Every copy names its destination first.
  void blitKeyed(int dest, int x, int y, Rect r, int src);
  // As blitToFrame without the cut.
  void copyToFrame(int x, int y, Rect r, int slot);
  // As blitKeyed without the cut: the 800x1200 battle canvas is drawn at any row.
  void copyKeyed(int dest, int x, int y, Rect r, int src);

  // Hands the finished frame to the listener (the window); what changed since the last
  // present is changedSincePresent() while the listener runs, and nothing once it returned.
  void present();
  // The parts of the frame drawn since the last present (every write into the frame goes
  // through the display, so nothing is missed).
  const FrameDamage& changedSincePresent() const { return changes_; }
  // Releases every surface; harmless when nothing is created.
  void release();

  // Text in GBK, wrapped at spaces and between two-byte characters, clipped to r.
  void drawText(Rect r, std::string_view text, int height, ColourRef colour, bool bold,
                unsigned format);
  // The same onto a slot (the attack scene writes the attacker's name onto slot 1).
  void drawTextOnSlot(int slot, Rect r, std::string_view text, int height, ColourRef colour,
                      bool bold, unsigned format);

  // A line from (x0, y0) towards (x1, y1) with a solid pen of penWidth pixels. A one-pixel
  // line leaves out its end point, so a closed outline drawn corner to corner covers each
  // pixel once; wider pens cover both ends.
  void drawLine(int slot, int x0, int y0, int x1, int y1, int penWidth, ColourRef colour);
  // Complements the colour of every pixel of r (cut to the slot); twice restores it.
  void invertRect(int slot, Rect r);

  // Until unclipFrame, what is drawn into the frame (copies and text) changes only the pixels
  // inside r, and only those count as changed.
  void clipFrame(Rect r);
  void unclipFrame();

  BitmapInfo slotInfo(int slot) const;
  // True when the slot holds a surface (made by createSurface or loaded from a picture).
  bool loaded(int slot) const;
  // The pixel value of `colour` in the slot's format; CLR_INVALID for an empty slot.
  std::uint32_t colourMatch(int slot, ColourRef colour) const;

  int slotCount() const { return static_cast<int>(slots_.size()); }
  // The surfaces themselves, for the window and for tests (null when absent).
  const SDL_Surface* frame() const { return frame_; }
  const SDL_Surface* surface(int slot) const;

  int width = 0;
  int height = 0;
  // Window client position where the frame is shown; kept for the window.
  int originX = 0;
  int originY = 0;

 private:
  SDL_Surface* slotSurface(int slot) const;
  void releaseSlot(int slot);
  // Notes r (cut to the frame's clip) as changed since the last present.
  void frameDrawn(Rect r);
  // Makes `surface` the slot's, keyed on `key` (whatever the slot held is freed).
  void placeInSlot(int slot, SurfacePtr surface, ColourRef key);
  SDL_Surface* target(int slot) const;
  void showMessage(const std::string& gbkText);

  const GameFiles* files_ = nullptr;
  std::function<void(const std::string&)> messageHandler_;
  std::function<void(const SDL_Surface&)> presentListener_;
  SDL_Surface* frame_ = nullptr;
  FrameDamage changes_;
  std::optional<Rect> frameClip_;
  std::vector<SDL_Surface*> slots_;
  std::vector<std::uint32_t> slotKeys_;  // each slot's key as a pixel value
  std::vector<BitmapInfo> slotInfo_;
  bool frameTilesLoaded_ = false;
  std::unique_ptr<TextPainter> text_;
  LineBreaking lineBreaking_ = LineBreaking::Original;
};

// The pixel value that `colour` has in the surface's format (its colour bits only);
// CLR_INVALID for no surface.
std::uint32_t colourMatch(const SDL_Surface* surface, ColourRef colour);

}  // namespace orvane
