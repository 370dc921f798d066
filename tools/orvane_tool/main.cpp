// orvane-tool: the authors' tools. Every rule it applies is the game's own code.
//   orvane-tool lint DATA_DIR|FILES... [--format json] [--data DIR] [--codes]
//   orvane-tool encode|decode IN [-o OUT]
//   orvane-tool scramble|unscramble IN [-o OUT]
//   orvane-tool save show FILE | save set FILE FIELD=VALUE...
//   orvane-tool map render MAP_FILE --data DATA_DIR -o out.png [--all]
//   orvane-tool new DIR
//   orvane-tool pack DIR -o NAME.zip
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "audio/music_cache.h"
#include "tool_commands.h"

using namespace orvane::tool;

// The parser binds references to the option structs below, so they must outlive the parse and hold
// their defaults until CLI11_PARSE fills them. Control then goes to the run function of the one
// command that was named, and what it returns is the exit code.
int main(int argc, char** argv) {
  CLI::App app{"orvane-tool: check, convert and inspect orvane's game data"};
  // Exactly one command must be named; with none, the parse itself fails and nothing below it
  // runs.
  app.require_subcommand(1);

  LintOptions lint;
  CLI::App* lintCommand = app.add_subcommand("lint", "check a data folder, or scripts and maps, for the game's traps");
  // Not marked required, so that lint --codes parses with no path at all; an empty list is then
  // left for runLint to deal with.
  lintCommand->add_option("paths", lint.paths, "a data folder, or .sin and MAP*.DAT files");
  lintCommand->add_option("--format", lint.format, "text (file:line: ...) or json")
      ->check(CLI::IsMember({"text", "json"}));
  lintCommand->add_option("--data", lint.dataDir, "the data folder in which named files are looked for");
  lintCommand->add_flag("--codes", lint.listCodes, "list every code with its meaning");

  // All four converters write into this one struct. That works because a single run can name only
  // one of them.
  ConvertOptions convert;
  // The order matters: converterCommands is filled in the same order, and the dispatch below uses
  // one index for both. The first string is the command's name on the command line and also what
  // tells runConvert which conversion to do.
  const std::vector<std::pair<const char*, const char*>> converters = {
      {"encode", "UTF-8 text to the game's GBK"},
      {"decode", "the game's GBK text to UTF-8"},
      {"scramble", "a plain script to its scrambled stored form"},
      {"unscramble", "a scrambled script to its plain stored form"},
  };
  std::vector<CLI::App*> converterCommands;
  for (const auto& [name, help] : converters) {
    CLI::App* command = app.add_subcommand(name, help);
    command->add_option("input", convert.input, "the file to read")->required();
    command->add_option("-o,--output", convert.output, "the file to write (atomically); standard output without");
    converterCommands.push_back(command);
  }

  // Shared by show and set, which both bind save.file; only one of the two can be parsed in a run.
  SaveOptions save;
  CLI::App* saveCommand = app.add_subcommand("save", "read or change a save slot file");
  saveCommand->require_subcommand(1);
  CLI::App* saveShow = saveCommand->add_subcommand("show", "the 944-byte slot as JSON");
  saveShow->add_option("file", save.file, "SAVE<n>.DAT")->required();
  CLI::App* saveSet = saveCommand->add_subcommand("set", "change fields, written atomically");
  saveSet->add_option("file", save.file, "SAVE<n>.DAT")->required();
  // Takes every argument after the file, so save set SAVE1.DAT score=5 storyVars[3]=1 gives one
  // file and two assignments. They stay plain text here; runSaveSet splits and checks them.
  saveSet->add_option("assignments", save.assignments, "FIELD=VALUE, FIELD as save show names it")->required();

  MapRenderOptions render;
  CLI::App* mapCommand = app.add_subcommand("map", "battle maps");
  mapCommand->require_subcommand(1);
  CLI::App* mapRender = mapCommand->add_subcommand("render", "the whole battle map as the battle starts, as PNG");
  mapRender->add_option("map", render.mapFile, "MAP<n>.DAT")->required();
  mapRender->add_option("--data", render.dataDir, "the data folder (pictures)")->required();
  mapRender->add_option("-o,--output", render.output, "the PNG to write")->required();
  mapRender->add_flag("--all", render.allUnits, "draw every unit, also those out of the player's sight");

  NewCampaignOptions fresh;
  CLI::App* newCommand = app.add_subcommand("new", "write a small campaign to start from (pictures, sounds, scripts, a map)");
  newCommand->add_option("dir", fresh.dir, "the folder to make (it may exist if it is empty)")->required();

  PackOptions pack;
  CLI::App* packCommand = app.add_subcommand("pack", "a campaign folder, linted, as a zip the game reads in place");
  packCommand->add_option("folder", pack.folder, "the campaign folder")->required();
  packCommand->add_option("-o,--output", pack.output, "the zip to write (atomically)")->required();

  CLI::App* cacheCommand = app.add_subcommand("cache", "the game's cache of synthesised music");
  cacheCommand->require_subcommand(1);
  CLI::App* cacheClear = cacheCommand->add_subcommand("clear", "remove every kept piece of music");

  // On a bad command line, and also for --help, this macro prints the message and returns from
  // main with CLI11's exit code.
  CLI11_PARSE(app, argc, argv);

  if (lintCommand->parsed()) return runLint(lint, std::cout, std::cerr);
  // The index ties the parsed command back to its name: if the third command was parsed,
  // converters[2].first passes "scramble".
  for (std::size_t i = 0; i < converterCommands.size(); ++i) {
    if (converterCommands[i]->parsed()) return runConvert(converters[i].first, convert, std::cout, std::cerr);
  }
  // For nested commands the leaf is asked, not its parent, since saveCommand counts as parsed for
  // show and set alike.
  if (saveShow->parsed()) return runSaveShow(save, std::cout, std::cerr);
  if (saveSet->parsed()) return runSaveSet(save, std::cerr);
  if (mapRender->parsed()) return runMapRender(render, std::cerr);
  if (newCommand->parsed()) return runNewCampaign(fresh, std::cout, std::cerr);
  if (packCommand->parsed()) return runPack(pack, std::cout, std::cerr);
  if (cacheClear->parsed()) return runCacheClear(orvane::defaultMusicCacheFolder(), std::cout, std::cerr);
  // The require_subcommand calls leave no successful parse without a leaf command, so this is only
  // a fallback.
  return 2;
}
