// The bundled campaign passes the authors' lint (orvane-tool lint) without an error or warning.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace orvane::testing {
namespace {

TEST(SampleLint, TheBundledCampaignIsLintClean) {
  const std::string out = ::testing::TempDir() + "/assets_lint.json";
  // Each path stands in single quotes so that the shell keeps blanks in it. Only standard output
  // goes to the file, so error text stays out of the JSON.
  const std::string command = std::string("'") + ORVANE_TOOL_BINARY + "' lint --format json '" + ORVANE_GAMEDATA_DIR +
                              "' > '" + out + "'";
  const int raw = std::system(command.c_str());
  // WEXITSTATUS further down has a meaning only after a normal exit, so a tool run ended by a
  // signal stops here.
  ASSERT_TRUE(WIFEXITED(raw));
  std::ifstream in(out);
  // With exceptions off, an empty or broken file gives a discarded value, which the object check
  // then reports.
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(doc.is_object()) << "orvane-tool lint wrote no JSON";
  std::string listed;
  for (const auto& d : doc["diagnostics"]) {
    listed += d["file"].get<std::string>() + ":" + std::to_string(d["line"].get<int>()) + ": " +
              d["code"].get<std::string>() + " " + d["message"].get<std::string>() + "\n";
  }
  EXPECT_EQ(WEXITSTATUS(raw), 0) << listed;
  EXPECT_EQ(doc["errors"], 0) << listed;
  // An entry of any severity fails here, also one that the error count leaves out.
  EXPECT_TRUE(listed.empty()) << listed;
}

}  // namespace
}  // namespace orvane::testing
