#pragma once
#include <cstdint>
#include <cstdlib>

namespace orvane {

// A cell of the battle grid: column x (0..19, left to right), row y (0..29, top to bottom).
// Map files and window clicks can name cells outside the grid; those hold no unit.
struct Cell {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr int kGridColumns = 20;
inline constexpr int kGridRows = 30;
inline constexpr int kCellPixels = 40;
inline constexpr int kMapPixelWidth = kGridColumns * kCellPixels;   // 800
inline constexpr int kMapPixelHeight = kGridRows * kCellPixels;     // 1200
inline constexpr int kViewWidth = 570;   // the status panel lies right of the view
inline constexpr int kViewHeight = 600;
inline constexpr int kMaxViewX = kMapPixelWidth - kViewWidth;    // 230
inline constexpr int kMaxViewY = kMapPixelHeight - kViewHeight;  // 600

inline constexpr int kUnitSlots = 30;
inline constexpr int kPlayerSlots = 4;  // 0 the flagship, 1..3 the escorts F1..F3
inline constexpr int kFlagshipSlot = 0;
inline constexpr int kFirstEnemySlot = 4;
inline constexpr int kMaxEnemies = kUnitSlots - kFirstEnemySlot;  // 26

// Cell flag bits.
inline constexpr std::int32_t kHighlighted = 0x10;  // inverted as part of a shown range
inline constexpr std::int32_t kInSight = 0x20;      // within sight of a player slot

inline bool onGrid(Cell c) {
  return c.x >= 0 && c.x < kGridColumns && c.y >= 0 && c.y < kGridRows;
}

// Manhattan distance; 64-bit because map files may place units anywhere in 32-bit space.
inline std::int64_t cellDistance(Cell a, Cell b) {
  return std::llabs(std::int64_t{a.x} - b.x) + std::llabs(std::int64_t{a.y} - b.y);
}

// Every range in a battle (move, weapon, sight, enemy reach): a cell exactly at the limit counts.
inline bool inRange(Cell from, Cell to, std::int64_t distance) {
  return cellDistance(from, to) <= distance;
}

inline bool isPlayerSlot(int slot) { return slot >= 0 && slot < kPlayerSlots; }
inline bool isEnemySlot(int slot) { return slot >= kFirstEnemySlot && slot < kUnitSlots; }
inline bool isSlot(int slot) { return slot >= 0 && slot < kUnitSlots; }

}  // namespace orvane
