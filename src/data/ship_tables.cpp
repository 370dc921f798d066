/*
 * Builds the fixed weapon and ship tables. Each is a function-local static that a lambda fills on
 * the first call, so later callers get a const reference to the same array. Names are stored as
 * GBK bytes, which the JSON writer converts to UTF-8.
 */
#include "data/records.h"

namespace orvane {

// A hex escape takes in every hex digit after it, so a name is split into adjacent literals where
// a plain digit follows: "\xB0" "46" is one byte and two digits, while "\xB046" would be one
// escape too large for a char.
const std::array<WeaponType, weaponCount>& weaponTable() {
  static const std::array<WeaponType, weaponCount> table = [] {
    std::array<WeaponType, weaponCount> t;
    // name, durability, range, accuracy, hitZone, attack, criticalZone, ammo
    // 三联装46厘米凝收敛光炮
    t[0].defineWeapon("\xC8\xFD\xC1\xAA\xD7\xB0" "46" "\xC0\xE5\xC3\xD7\xC4\xFD\xCA\xD5\xC1\xB2\xB9\xE2\xC5\xDA",
                      100, 5, 15, 30, 100, 5, 500);
    // 对空脉冲激光密集阵
    t[1].defineWeapon("\xB6\xD4\xBF\xD5\xC2\xF6\xB3\xE5\xBC\xA4\xB9\xE2\xC3\xDC\xBC\xAF\xD5\xF3",
                      50, 2, 40, 50, 50, 1, 500);
    // 舰首80厘米宇宙鱼雷发射管
    t[2].defineWeapon("\xBD\xA2\xCA\xD7" "80" "\xC0\xE5\xC3\xD7\xD3\xEE\xD6\xE6\xD3\xE3\xC0\xD7\xB7\xA2\xC9\xE4\xB9\xDC",
                      10, 3, 30, 30, 150, 1, 3);
    // 对舰长距离导弹发射管
    t[3].defineWeapon("\xB6\xD4\xBD\xA2\xB3\xA4\xBE\xE0\xC0\xEB\xB5\xBC\xB5\xAF\xB7\xA2\xC9\xE4\xB9\xDC",
                      20, 6, 25, 20, 150, 1, 2);
    // 舰首战斗撞角
    t[4].defineWeapon("\xBD\xA2\xCA\xD7\xD5\xBD\xB6\xB7\xD7\xB2\xBD\xC7", 20, 1, -10, 10, 300, 1, 500);
    // 舰首10024mmOrvane炮
    t[5].defineWeapon("\xBD\xA2\xCA\xD7" "10024mmOrvane" "\xC5\xDA", 200, 7, 15, 15, 500, 5, 500);
    return t;
  }();
  return table;
}

// The E of one ship's name needs its own literal because E is a hex digit; K and U are not, so
// they may follow an escape directly.
const std::array<Unit, shipTypeCount>& shipTable() {
  static const std::array<Unit, shipTypeCount> table = [] {
    std::array<Unit, shipTypeCount> t;
    // name, durability, armour, move, sight, picture, range, accuracy, hitZone, attack,
    // criticalZone, side, gone, x, y, aiMode, scoreValue
    t[0].defineUnit("Orvane", 500, 50, 3, 10, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, -1000);
    // 宇宙鲨K
    t[1].defineUnit("\xD3\xEE\xD6\xE6\xF6\xE8K", 100, 30, 6, 9, 1, 2, 30, 30, 30, 5, 0, 0, 0, 0,
                    0, -300);
    // 宇宙鲨E
    t[2].defineUnit("\xD3\xEE\xD6\xE6\xF6\xE8" "E", 120, 30, 5, 10, 2, 5, 20, 25, 40, 15, 0, 0,
                    0, 0, 0, -300);
    // 宇宙鲨U
    t[3].defineUnit("\xD3\xEE\xD6\xE6\xF6\xE8U", 80, 25, 4, 10, 3, 3, 25, 20, 60, 5, 0, 0, 0, 0,
                    0, -300);
    return t;
  }();
  return table;
}

}  // namespace orvane
