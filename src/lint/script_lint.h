#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lint/diagnostics.h"
#include "lint/file_check.h"
#include "script/script.h"

namespace orvane::lint {

// Which scene plays a script decides where it starts and which lines wait for the player.
enum class ScriptRole {
  Story,      // main.sin: starts at line 0 (first game) or 1; a loaded save resumes at #REPAIR
  Interlude,  // rep.sin, kaiwa.sin: start at line 1
  Roll,       // rolls: start at line 1, only #WAIT and the end wait
};

struct ScriptContext {
  ScriptRole role = ScriptRole::Story;
  // Story: whether a save can be made in the interludes, so that a load resumes at a #REPAIR
  // line with no macros defined.
  bool savesResumeAtRepair = true;
  const FileCheck* files = nullptr;  // without it, named files are not looked for
};

// What a script names, for the checks that span files.
struct ScriptFindings {
  std::vector<std::string> rolls;   // #ROLL file names (GBK)
  std::vector<std::int32_t> maps;   // #FIGHT numbers
  bool saves = false;               // holds a #SAVE
  int firstRepairLine = 0;          // editor line of the first #REPAIR (0: none)
};

// Every check of one script, as the game's script engine reads it. Line numbers in `report`
// count the stored file's lines from 1 (the game's line 0 is line 1).
ScriptFindings lintScript(const Script& script, const ScriptContext& context, FileReport& report);

}  // namespace orvane::lint
