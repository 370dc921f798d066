#pragma once
#include <string>
#include <string_view>

namespace orvane {

// The battle's guiding messages, as GBK bytes.

// 第 and 回合, around the turn number: 第1回合
inline constexpr std::string_view kTurnMessageHead = "\xB5\xDA";
inline constexpr std::string_view kTurnMessageTail = "\xBB\xD8\xBA\xCF";
// 请选择移动目标位置
inline constexpr std::string_view kChooseDestination =
    "\xC7\xEB\xD1\xA1\xD4\xF1\xD2\xC6\xB6\xAF\xC4\xBF\xB1\xEA\xCE\xBB\xD6\xC3";
// 请选择要使用的武装
inline constexpr std::string_view kChooseWeapon =
    "\xC7\xEB\xD1\xA1\xD4\xF1\xD2\xAA\xCA\xB9\xD3\xC3\xB5\xC4\xCE\xE4\xD7\xB0";
// 请选择攻击目标
inline constexpr std::string_view kChooseTarget =
    "\xC7\xEB\xD1\xA1\xD4\xF1\xB9\xA5\xBB\xF7\xC4\xBF\xB1\xEA";
// 没有可攻击的目标
inline constexpr std::string_view kNoTarget =
    "\xC3\xBB\xD3\xD0\xBF\xC9\xB9\xA5\xBB\xF7\xB5\xC4\xC4\xBF\xB1\xEA";
// 确定吗？
inline constexpr std::string_view kConfirmAttack = "\xC8\xB7\xB6\xA8\xC2\xF0\xA3\xBF";
// 没有剩余弹药
inline constexpr std::string_view kNoAmmo = "\xC3\xBB\xD3\xD0\xCA\xA3\xD3\xE0\xB5\xAF\xD2\xA9";
// Orvane炮发射准备就绪！
inline constexpr std::string_view kCannonReady =
    "Orvane\xC5\xDA\xB7\xA2\xC9\xE4\xD7\xBC\xB1\xB8\xBE\xCD\xD0\xF7\xA3\xA1";
// 即将结束本回合
inline constexpr std::string_view kEndingTurn = "\xBC\xB4\xBD\xAB\xBD\xE1\xCA\xF8\xB1\xBE\xBB\xD8\xBA\xCF";
// 敌方回合
inline constexpr std::string_view kEnemyTurn = "\xB5\xD0\xB7\xBD\xBB\xD8\xBA\xCF";

// "第N回合" for a turn number.
std::string turnMessage(int turn);

}  // namespace orvane
