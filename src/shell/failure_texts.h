#pragma once
#include <string_view>

namespace orvane {

// Title of every failure box: 确认
inline constexpr std::string_view kConfirmTitle = "\xC8\xB7\xC8\xCF";

// DirectDraw 初始化失败。: nothing to draw on (no window, renderer or frame); the game ends.
inline constexpr std::string_view kDisplayFailed =
    "DirectDraw \xB3\xF5\xCA\xBC\xBB\xAF\xCA\xA7\xB0\xDC\xA1\xA3";

}  // namespace orvane
