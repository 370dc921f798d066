// new: a small campaign that plays from the title to its end, as a starting point for authors.
// Every picture and sound comes from the generators that make the bundled data.
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <tuple>
#include <system_error>
#include <vector>

#include "bmp_writer.h"
#include "effects.h"
#include "pictures.h"
#include "pieces.h"
#include "source_text.h"
#include "tool_commands.h"
#include "tool_files.h"

namespace orvane::tool {

namespace fs = std::filesystem;

namespace {

// The story: a portrait, a choice, the interludes (#REPAIR), a battle and its two endings.
// Its first line is a comment: a new game starts on it, a game after the end on the next.
constexpr std::string_view kStory = R"(## 新战役的剧情：从这里开始写
#MUSIC story.mid
#PICTURE space.bmp
#LAY p_koval.bmp,540,100,0,0
'Koval 舰长，新的航程开始了。前方有一颗废弃卫星，正好拿来练习。
#SEL 舰长，先做什么?,2
#S 听取报告。,report
#S 直接出发。,go
#LABEL report
#$15=1
'Koval 报告：目标不会还击，靠近以后选择攻击就行。
#LABEL go
## 再放一次#PICTURE，#LAY的肖像就去掉了
#PICTURE space.bmp
出发之前，先去整备。
#REPAIR
#FIGHT 1
#IF $14==0,won,lost
#LABEL won
#PICTURE space.bmp
训练结束，目标被击沉了。战绩@23@分。
#END
#LABEL lost
#PICTURE space.bmp
这次没有成功，下次再来。
#END
)";

// The repair interlude: it saves, so a loaded game resumes at the story's #REPAIR.
constexpr std::string_view kRepair = R"(## 整备插曲：每次从第2行开始
#MUSIC story.mid
#PICTURE space.bmp
整备完成，随时可以出发。
#SAVE 1
已经存到第1号存档。
#END
)";

// The conversation interlude, played right after the repair.
constexpr std::string_view kConversation = R"(## 对话插曲：每次从第2行开始
#PICTURE space.bmp
#LAY p_koval.bmp,540,100,0,0
'Koval 目标就在旗舰下方一格，选择攻击，再选主炮。
#END
)";

// One flagship against a satellite that never moves and cannot hit back, in the first view.
constexpr std::string_view kMap = R"(BMP=field1.bmp
BGM=battle.mid
WIN=1
WINNUM=0
LOSE=1
LOSENUM=0
WINPOINT=100
ME=3,3
ENM=2,训练卫星,1,0,0,1,17,1,0,0,0,0,50,3,4
)";

// Pictures: the title's, the panels' frame tiles, the sprite sheet, the story's background and
// portrait, the battle's background and the close-ups of the two ships that fight.
const std::vector<std::string> kPictures = {"LOGO.BMP",  "TITLE.BMP", "FLM.BMP",     "UNIT.BMP",  "space.bmp",
                                            "field1.bmp", "p_koval.bmp", "orvane.bmp", "eisei.bmp"};

struct Written {
  fs::path path;
  std::string bytes;
};

std::string asText(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every file of the campaign, or a message naming the source that would not convert.
std::optional<std::vector<Written>> campaignFiles(const fs::path& dir, std::string& error) {
  std::vector<Written> files;
  for (const assetgen::PictureFile& picture : assetgen::allPictures()) {
    if (std::find(kPictures.begin(), kPictures.end(), picture.name) == kPictures.end()) continue;
    const assetgen::Image image = picture.draw();
    files.push_back({dir / "BMP" / picture.name,
                     asText(picture.bitsPerPixel == 8 ? assetgen::encodeBmp8(image) : assetgen::encodeBmp24(image))});
    if (files.back().bytes.empty()) {
      error = picture.name + ": the picture could not be encoded";
      return std::nullopt;
    }
  }
  const std::pair<const char*, std::function<std::vector<unsigned char>()>> sounds[] = {
      {"open.mid", audiogen::titleTheme},     {"story.mid", audiogen::storyTheme}, {"battle.mid", audiogen::battleTheme},
      {"fight.mid", audiogen::attackFanfare}, {"bakuha1.wav", audiogen::explosion}, {"beep.wav", audiogen::beep}};
  for (const auto& [name, make] : sounds) files.push_back({dir / "MUSIC" / name, asText(make())});

  const std::tuple<const char*, std::string_view, assetgen::ScriptKind> scripts[] = {
      {"main.sin", kStory, assetgen::ScriptKind::Story},
      {"rep.sin", kRepair, assetgen::ScriptKind::Interlude},
      {"kaiwa.sin", kConversation, assetgen::ScriptKind::Interlude}};
  for (const auto& [name, source, kind] : scripts) {
    const assetgen::Conversion c = assetgen::convertScriptSource(source, kind);
    if (!c.ok()) {
      error = std::string(name) + ": " + c.problems.front();
      return std::nullopt;
    }
    files.push_back({dir / "SIN" / name, assetgen::storedScript(c.gbk, false)});
  }
  const assetgen::Conversion map = assetgen::convertMapSource(kMap);
  if (!map.ok()) {
    error = "MAP1.DAT: " + map.problems.front();
    return std::nullopt;
  }
  files.push_back({dir / "MAP" / "MAP1.DAT", map.gbk});
  return files;
}

}  // namespace

int runNewCampaign(const NewCampaignOptions& options, std::ostream& out, std::ostream& err) {
  const fs::path dir(options.dir);
  std::error_code ec;
  if (fs::exists(dir, ec) && !(fs::is_directory(dir, ec) && fs::is_empty(dir, ec))) {
    err << options.dir << ": exists and is not an empty folder; nothing written\n";
    return 1;
  }
  std::string error;
  std::optional<std::vector<Written>> files;
  try {
    files = campaignFiles(dir, error);
  } catch (const std::exception& e) {
    error = std::string("a sound could not be made: ") + e.what();
  }
  if (!files) {
    err << "orvane-tool new: " << error << "; nothing written\n";
    return 1;
  }
  for (const char* folder : {"BMP", "MUSIC", "SIN", "MAP", "SAVE"}) {
    fs::create_directories(dir / folder, ec);
    if (ec) {
      err << shown(dir / folder) << ": cannot be made: " << ec.message() << '\n';
      return 1;
    }
  }
  for (const Written& file : *files) {
    if (!writeAtomically(file.path, file.bytes, error)) {
      err << error << '\n';
      return 1;
    }
  }
  out << "A new campaign in " << options.dir << ": play it with `orvane --data " << options.dir
      << "`, check it with `orvane-tool lint " << options.dir << "`\n";
  return 0;
}

}  // namespace orvane::tool
