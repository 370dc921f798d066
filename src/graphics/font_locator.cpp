/*
 * Picks the font face the game draws with, from installed fonts or a file the player names. The
 * search goes from fontconfig's SimHei to a fixed WenQuanYi path and then to fontconfig's
 * WenQuanYi mono family, and the first hit wins. Builds without fontconfig have only the fixed
 * path. A player's file is tested by really opening it.
 */
#include "graphics/font_locator.h"

#include <SDL_ttf.h>
#include <strings.h>

#include <filesystem>

#ifdef ORVANE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace orvane {

namespace {

constexpr const char* zenHeiPath = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
constexpr int zenHeiMonoFace = 1;

#ifdef ORVANE_HAVE_FONTCONFIG
// The file fontconfig picks for `family`, but only if it really is that family: fontconfig
// answers every request with some font, often a Latin one.
std::optional<FontLocation> matchFamily(const char* family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  std::optional<FontLocation> found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (pattern != nullptr) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
      bool familyMatches = false;
      FcChar8* name = nullptr;
      // A font can list several family names, for instance localised ones, so each is compared,
      // ignoring case.
      for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) familyMatches = true;
      }
      FcChar8* file = nullptr;
      int index = 0;
      if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The strings belong to `match`, so the path is copied here before the pattern is
        // destroyed.
        found = FontLocation{reinterpret_cast<const char*>(file), index};
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return found;
}
#endif

}  // namespace

std::optional<FontLocation> locateGameFont() {
#ifdef ORVANE_HAVE_FONTCONFIG
  if (auto simHei = matchFamily("SimHei")) return simHei;
#endif
  std::error_code ec;
  // With the error_code overload an unreadable path counts as absent instead of throwing.
  if (std::filesystem::is_regular_file(zenHeiPath, ec)) {
    return FontLocation{zenHeiPath, zenHeiMonoFace};
  }
#ifdef ORVANE_HAVE_FONTCONFIG
  if (auto mono = matchFamily("WenQuanYi Zen Hei Mono")) return mono;
#endif
  return std::nullopt;
}

std::optional<FontLocation> checkFontFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no such font file";
    return std::nullopt;
  }
  // SDL_ttf counts its initialisations, so the TTF_Quit below undoes only this one.
  if (TTF_Init() != 0) {
    error = TTF_GetError();
    return std::nullopt;
  }
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 16, 0);
  // The error text is taken before TTF_CloseFont and TTF_Quit run. On success `error` is left
  // untouched.
  if (font == nullptr) error = std::string("not a font SDL_ttf can read (") + TTF_GetError() + ")";
  if (font != nullptr) TTF_CloseFont(font);
  TTF_Quit();
  if (font == nullptr) return std::nullopt;
  return FontLocation{path, 0};
}

}  // namespace orvane
