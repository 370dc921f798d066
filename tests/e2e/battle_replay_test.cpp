// Whole battles in the program itself, headless on virtual time, driven by replay files over
// a campaign the test writes: a story that fights one map, then goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/game_program.h"
#include "battle_data.h"

namespace orvane::testing {
namespace {

using nlohmann::json;

constexpr int kGame = 3;    // Battle state
constexpr int kScene = 4;   // AttackScene state
constexpr int kStory = 2;

// Ties a replay to the states it produces. stateAt() gives a replay line that makes the program
// write its state to a JSON file of that name, and state() reads the file back, so state() belongs
// after run(). Two moments of one test need two names, or they would share a file.
class BattleReplay : public ::testing::Test, public BattleData {
 protected:
  // Runs the replay through the program; its exit status.
  int run(const std::string& replay) {
    return runGameReplay(root / "replay.txt", replay + "close\n", dataDir(), saveDir());
  }
  std::string stateAt(const std::string& name) {
    return "state " + (root / (name + ".json")).string() + "\n";
  }
  json state(const std::string& name) { return readStateFile(root / (name + ".json")); }
};

// The flagship stands, moves to where it is, and picks weapon `item` against the enemy on
// (column, row), confirming at once.
std::string flagshipAttack(int weaponItem, int column, int row) {
  // Starts with the turn message on show and needs ME=5,5 in the map. The acknowledge() calls
  // close the turn message, the destination prompt and the target prompt in that order; leaving
  // one out shifts the clicks after it. Items count from 1, so weaponItem 3 selects weaponIndex 2.
  return acknowledge() + clickCell(5, 5) + acknowledge() + clickCell(5, 5) + clickItem(1) +
         clickItem(weaponItem) + acknowledge() + clickCell(column, row) + clickItem(1);
}

// Three clicks at once: the gauge starts and stops twice at 0, a hit of 1.
std::string quickStops() { return "click 300 500\nclick 300 500\nclick 300 500\n"; }

// The end-turn menu, then every enemy acts and the next turn begins.
std::string endTurn() { return "rclick 300 500\n" + clickItem(1) + "wait 5\n"; }

TEST_F(BattleReplay, AFlagshipShotDestroysTheLastEnemyAndTheStoryGoesOn) {
  writeMap(1,
           "BGM=battle.mid\n"
           "WINPOINT=500\n"
           "ME=5,5\n"
           "ENM=2,Foe,50,10,3,5,4,1,20,30,40,5,70,5,7\n");
  // One run takes a state after each step, so the whole chain of phases can be checked. For the
  // gauge, 1440 / 18 = 80 units up. It then falls from that stop and not from 100: 1368 / 18 = 76
  // units, and 80 - 76 = 4.
  const std::string replay =
      startCampaign() + stateAt("entered") +
      acknowledge() + clickCell(5, 5) + stateAt("selected") +
      acknowledge() + stateAt("destination") +
      clickCell(5, 5) + stateAt("command") +
      clickItem(1) + stateAt("weapons") +
      clickItem(1) + stateAt("targeting") +
      acknowledge() + clickCell(5, 7) + stateAt("confirm") +
      clickItem(1) + stateAt("scene") +
      // Main gun (accuracy 15) against evasion 20: 18 ms a unit. Stop at 80, then at 4.
      "click 300 500\nwait 1440\nclick 300 500\n" + stateAt("firstStop") +
      "wait 1368\nclick 300 500\n" + stateAt("resolved") +
      "click 300 500\n" + stateAt("destroyed") +
      "click 300 500\n" + stateAt("story");
  ASSERT_EQ(run(replay), 0);

  const json entered = state("entered");
  EXPECT_EQ(entered["state"], kGame);
  EXPECT_EQ(entered["message"], utf8(turnMessage(1)));
  EXPECT_EQ(entered["music"], "MUSIC\\battle.mid");
  // Phase 4 waits for a click on a message, and nextPhase says where that click leads: to 1 after
  // the turn message, to 2 once the flagship is picked.
  EXPECT_EQ(entered["battle"]["battlePhase"], 4);
  EXPECT_EQ(entered["battle"]["nextPhase"], 1);
  // The flagship, three escorts and the map's one enemy, which makes the enemy unit 4.
  EXPECT_EQ(entered["battle"]["unitCount"], 5);
  EXPECT_EQ(entered["battle"]["playerPhase"], true);

  const json selected = state("selected");
  EXPECT_EQ(selected["message"], utf8(kChooseDestination));
  EXPECT_EQ(selected["battle"]["actingUnit"], 0);
  EXPECT_EQ(selected["battle"]["battlePhase"], 4);
  EXPECT_EQ(selected["battle"]["nextPhase"], 2);
  EXPECT_EQ(state("destination")["battle"]["battlePhase"], 2);

  const json command = state("command");
  // openMenu as these tests meet it: 0 none, 1 command, 2 weapon, 3 confirm, 4 cannon, 5 confirm
  // for the cannon, 6 end of turn.
  EXPECT_EQ(command["openMenu"], 1);
  EXPECT_EQ(command["battle"]["battlePhase"], 3);
  EXPECT_EQ(command["activeMenu"]["items"][0], utf8(commandMenuItems[0]));
  EXPECT_EQ(command["battle"]["units"][0]["x"], 5);
  EXPECT_EQ(command["battle"]["units"][0]["y"], 5);

  const json weapons = state("weapons");
  EXPECT_EQ(weapons["openMenu"], 2);
  EXPECT_EQ(weapons["message"], utf8(kChooseWeapon));
  EXPECT_EQ(weapons["activeMenu"]["items"].size(), 7u);

  const json targeting = state("targeting");
  EXPECT_EQ(targeting["message"], utf8(kChooseTarget));
  EXPECT_EQ(targeting["activeMenu"], nullptr);
  EXPECT_EQ(targeting["battle"]["nextPhase"], 5);
  EXPECT_EQ(targeting["battle"]["units"][0]["weaponIndex"], 0);

  const json confirm = state("confirm");
  EXPECT_EQ(confirm["openMenu"], 3);
  EXPECT_EQ(confirm["message"], utf8(kConfirmAttack));
  EXPECT_EQ(confirm["battle"]["targetUnit"], 4);

  const json scene = state("scene");
  EXPECT_EQ(scene["state"], kScene);
  EXPECT_EQ(scene["attackGauge"]["accuracy"], 15);
  EXPECT_EQ(scene["attackGauge"]["attack"], 100);
  // stopCount is 0 before the first click, 1 while the started gauge runs, 2 after the first stop
  // and 3 once the attack is settled. secondStop holds 999 until a second stop is made.
  EXPECT_EQ(scene["attackGauge"]["stopCount"], 0);
  EXPECT_EQ(scene["attackGauge"]["secondStop"], 999);
  EXPECT_EQ(scene["battle"]["units"][0]["actState"], 2);

  const json firstStop = state("firstStop");
  EXPECT_EQ(firstStop["attackGauge"]["firstStop"], 80);
  EXPECT_EQ(firstStop["attackGauge"]["stopCount"], 2);
  EXPECT_EQ(firstStop["message"], "");

  // A critical hit: 80 power doubled, less 10 armour.
  const json resolved = state("resolved");
  EXPECT_EQ(resolved["attackGauge"]["secondStop"], 4);
  EXPECT_EQ(resolved["attackGauge"]["stopCount"], 3);
  // A stop at 80 turns attack 100 into 80 power, and 80 * 2 - 10 = 150. Durability is not held at
  // zero but drops to -100. The gone mark and the points are checked after the next click.
  EXPECT_EQ(resolved["battle"]["units"][4]["durability"], 50 - 150);
  EXPECT_EQ(resolved["message"], quote(0, 0, 1));

  const json destroyed = state("destroyed");
  EXPECT_EQ(destroyed["state"], kScene);
  EXPECT_EQ(destroyed["battle"]["units"][4]["gone"], 1);
  EXPECT_EQ(destroyed["fleet"]["score"], 70);
  EXPECT_EQ(destroyed["message"], quote(0, 0, 3));

  const json story = state("story");
  EXPECT_EQ(story["state"], kStory);
  EXPECT_EQ(story["message"], std::string(kAfterBattle));
  EXPECT_EQ(story["fleet"]["score"], 70 + 500);
  EXPECT_EQ(story["fleet"]["lastBattleLost"], 0);
  // The battle's flagship is not written back.
  EXPECT_EQ(story["fleet"]["durability"], 500);
}

TEST_F(BattleReplay, EnemyAttacksAreDefendedByTimingOrTakenInFullWhenIgnored) {
  writeMap(1,
           "ME=5,5\n"
           "ENM=2,Raider,300,10,3,5,4,3,20,30,40,5,70,5,7\n");
  // A right click opens the end-turn menu and another closes it. In the first attack 780 / 13 = 60
  // units up and 650 / 13 = 50 down put the second stop at 10. In the second, 1300 ms reach 100,
  // and 1313 ms are the 100 units down plus one more, since the gauge runs out one unit after
  // reaching 0.
  const std::string replay =
      startCampaign() + acknowledge() +
      "rclick 300 500\n" + stateAt("endTurnMenu") +
      "rclick 300 500\n" + stateAt("closed") +
      "rclick 300 500\n" + clickItem(1) + stateAt("enemyPhase") +
      "wait 1\n" + stateAt("scene") +
      // Accuracy 20 against the flagship's evasion 5: 13 ms a unit. Stops at 60 and 10.
      "click 300 500\nwait 780\nclick 300 500\nwait 650\nclick 300 500\n" + stateAt("defended") +
      "click 300 500\n" + stateAt("back") +
      "wait 2\n" + stateAt("turn2") +
      // Next turn the player starts the gauge and leaves it: up to 100, back to 0, run out.
      acknowledge() + endTurn() + "click 300 500\nwait 1300\n" + stateAt("top") +
      "wait 1313\n" + stateAt("ranOut");
  ASSERT_EQ(run(replay), 0);

  const json menu = state("endTurnMenu");
  EXPECT_EQ(menu["message"], utf8(kEndingTurn));
  EXPECT_EQ(menu["openMenu"], 6);
  EXPECT_EQ(menu["activeMenu"]["items"][0], utf8(endTurnMenuItems[0]));
  const json closed = state("closed");
  EXPECT_EQ(closed["openMenu"], 0);
  EXPECT_EQ(closed["activeMenu"], nullptr);
  EXPECT_EQ(closed["message"], "");

  const json enemyPhase = state("enemyPhase");
  EXPECT_EQ(enemyPhase["battle"]["playerPhase"], false);
  EXPECT_EQ(enemyPhase["message"], utf8(kEnemyTurn));

  const json scene = state("scene");
  EXPECT_EQ(scene["state"], kScene);
  EXPECT_EQ(scene["battle"]["actingUnit"], 4);
  EXPECT_EQ(scene["battle"]["targetUnit"], 0);
  // The middle argument is 1 because the flagship is the one attacked; it is 0 when the flagship
  // attacks. The last is 0 as the scene opens, 1 for a hit or a good defence, 2 for a miss or a
  // blow taken in full, and 3 for a destroyed target.
  EXPECT_EQ(scene["message"], quote(0, 1, 0));
  EXPECT_EQ(scene["attackGauge"]["attack"], 40);

  // 40 less 60 % of the flagship's armour of 50.
  const json defended = state("defended");
  EXPECT_EQ(defended["attackGauge"]["firstStop"], 60);
  EXPECT_EQ(defended["attackGauge"]["secondStop"], 10);
  EXPECT_EQ(defended["battle"]["units"][0]["durability"], 490);
  EXPECT_EQ(defended["message"], quote(0, 1, 1));

  const json back = state("back");
  EXPECT_EQ(back["state"], kGame);
  EXPECT_EQ(back["battle"]["playerPhase"], false);
  // Phase 1 serves both sides, so playerPhase is what tells the enemy's part of the turn from the
  // player's.
  EXPECT_EQ(back["battle"]["battlePhase"], 1);

  const json turn2 = state("turn2");
  EXPECT_EQ(turn2["battle"]["turn"], 2);
  EXPECT_EQ(turn2["battle"]["playerPhase"], true);
  EXPECT_EQ(turn2["message"], utf8(turnMessage(2)));
  EXPECT_EQ(turn2["battle"]["units"][0]["actState"], 0);

  const json top = state("top");
  EXPECT_EQ(top["attackGauge"]["gauge"], 100);
  EXPECT_EQ(top["attackGauge"]["stopCount"], 1);
  const json ranOut = state("ranOut");
  EXPECT_EQ(ranOut["attackGauge"]["stopCount"], 3);
  // A gauge that runs out gives the defender no help from armour: the full 40 comes off.
  EXPECT_EQ(ranOut["battle"]["units"][0]["durability"], 490 - 40);
  EXPECT_EQ(ranOut["message"], quote(0, 1, 2));
}

TEST_F(BattleReplay, TheTurnLimitIsLostAtTheFirstEventOfTheNextTurn) {
  // LOSENUM=1 allows one turn, and the loss falls due when the turn number reaches 2. The enemy
  // stands far off on (12, 12), so no attack scene comes between the replay's clicks.
  writeMap(1,
           "LOSE=2\n"
           "LOSENUM=1\n"
           "ME=5,5\n"
           "ENM=2,Far,300,10,3,5,4,1,20,30,40,5,70,12,12\n");
  const std::string replay = startCampaign() + acknowledge() + endTurn() + stateAt("turn2") +
                             acknowledge() + stateAt("after");
  ASSERT_EQ(run(replay), 0);

  const json turn2 = state("turn2");
  // Turn 2 has begun, but the battle goes on while its message is on show; the click that closes
  // the message ends it.
  EXPECT_EQ(turn2["state"], kGame);
  EXPECT_EQ(turn2["battle"]["turn"], 2);
  const json after = state("after");
  EXPECT_EQ(after["state"], kStory);
  EXPECT_EQ(after["fleet"]["lastBattleLost"], 1);
  EXPECT_EQ(after["fleet"]["score"], 0);
  EXPECT_EQ(after["message"], std::string(kAfterBattle));
}

TEST_F(BattleReplay, AnUnstoppedGaugeMissesAndTheTurnRuleWinsTheMapsPointsExactly) {
  // WINNUM=1 counts turns as LOSENUM=1 does, but for a win. No enemy is destroyed, so the score
  // must be exactly WINPOINT's 250.
  writeMap(1,
           "WIN=2\n"
           "WINNUM=1\n"
           "WINPOINT=250\n"
           "ME=5,5\n"
           "ENM=2,Wall,1000,10,3,5,4,1,20,30,40,5,70,5,7\n");
  // 18 ms a unit: up to 100 and back down to 0 takes 3600 ms.
  const std::string replay = startCampaign() + flagshipAttack(1, 5, 7) +
                             "click 300 500\nwait 3610\n" + stateAt("falling") +
                             "wait 90\n" + stateAt("ranOut") + "click 300 500\nwait 5\n" +
                             stateAt("turn2") + acknowledge() + stateAt("won");
  ASSERT_EQ(run(replay), 0);

  const json falling = state("falling");
  // At 3610 ms the gauge shows 0 and still runs, as the next 18 ms unit is due at 3618. The
  // further 90 ms take it past that.
  EXPECT_EQ(falling["attackGauge"]["stopCount"], 1);
  EXPECT_EQ(falling["attackGauge"]["gauge"], 0);
  const json ranOut = state("ranOut");
  EXPECT_EQ(ranOut["attackGauge"]["stopCount"], 3);
  // Running out makes no second stop, so 999 stays. For an attacker that is a miss.
  EXPECT_EQ(ranOut["attackGauge"]["secondStop"], 999);
  EXPECT_EQ(ranOut["battle"]["units"][4]["durability"], 1000);
  EXPECT_EQ(ranOut["message"], quote(0, 0, 2));

  EXPECT_EQ(state("turn2")["state"], kGame);
  const json won = state("won");
  EXPECT_EQ(won["state"], kStory);
  EXPECT_EQ(won["fleet"]["score"], 250);
  EXPECT_EQ(won["fleet"]["lastBattleLost"], 0);
}

TEST_F(BattleReplay, TheTorpedoFiresThreeTimesABattleAndIsFullAgainAfterIt) {
  // LOSENUM=4 leaves three turns for the three shots and a fourth to find the torpedo empty. The
  // enemy's 10000 durability outlasts hits of 1.
  writeMap(1,
           "LOSE=2\n"
           "LOSENUM=4\n"
           "ME=5,5\n"
           "ENM=2,Hulk,10000,0,3,5,4,0,30,30,40,5,70,5,7\n");
  // The last click leaves the scene. No endTurn() follows, because the flagship's attack finishes
  // the player's phase on this map, and the wait carries the battle into the next turn.
  const std::string oneShot = flagshipAttack(3, 5, 7) + quickStops() + "click 300 500\nwait 5\n";
  // The first shot goes on from the weapon menu that returns after the ram finds no target, so it
  // cannot use oneShot, which starts at the turn message.
  const std::string replay =
      startCampaign() +
      // The ram reaches one cell: nothing to attack, and the weapon menu comes back.
      acknowledge() + clickCell(5, 5) + acknowledge() + clickCell(5, 5) + clickItem(1) +
      clickItem(5) + stateAt("noTarget") + acknowledge() + stateAt("backToWeapons") +
      clickItem(3) + acknowledge() + clickCell(5, 7) + clickItem(1) + quickStops() +
      "click 300 500\nwait 5\n" +
      oneShot + oneShot + stateAt("threeShots") +
      acknowledge() + clickCell(5, 5) + acknowledge() + clickCell(5, 5) + clickItem(1) +
      clickItem(3) + stateAt("empty") +
      // Back out: the weapon menu, the command menu, then out; then end the turn.
      acknowledge() + "rclick 300 500\n" + stateAt("commandAgain") + "rclick 300 500\n" +
      stateAt("out") + endTurn() + acknowledge() + stateAt("end");
  ASSERT_EQ(run(replay), 0);

  const json noTarget = state("noTarget");
  EXPECT_EQ(noTarget["message"], utf8(kNoTarget));
  EXPECT_EQ(noTarget["battle"]["battlePhase"], 4);
  EXPECT_EQ(noTarget["battle"]["nextPhase"], 3);
  const json backToWeapons = state("backToWeapons");
  EXPECT_EQ(backToWeapons["battle"]["battlePhase"], 3);
  EXPECT_EQ(backToWeapons["openMenu"], 2);
  EXPECT_EQ(backToWeapons["activeMenu"]["items"].size(), 7u);

  const json threeShots = state("threeShots");
  EXPECT_EQ(threeShots["battle"]["turn"], 4);
  EXPECT_EQ(threeShots["fleet"]["weapons"][2]["ammo"], 0);
  EXPECT_EQ(threeShots["battle"]["units"][4]["durability"], 10000 - 3);

  const json empty = state("empty");
  EXPECT_EQ(empty["message"], utf8(kNoAmmo));
  EXPECT_EQ(empty["battle"]["battlePhase"], 4);
  EXPECT_EQ(empty["battle"]["nextPhase"], 3);
  EXPECT_EQ(empty["battle"]["units"][0]["weaponIndex"], 2);

  const json commandAgain = state("commandAgain");
  EXPECT_EQ(commandAgain["openMenu"], 1);
  EXPECT_EQ(commandAgain["activeMenu"]["items"].size(), 3u);
  const json out = state("out");
  EXPECT_EQ(out["openMenu"], 0);
  EXPECT_EQ(out["activeMenu"], nullptr);
  EXPECT_EQ(out["battle"]["battlePhase"], 1);
  // Backing out of the menus does not use up the flagship's action.
  EXPECT_EQ(out["battle"]["units"][0]["actState"], 0);

  const json end = state("end");
  EXPECT_EQ(end["state"], kStory);
  EXPECT_EQ(end["fleet"]["lastBattleLost"], 1);
  // The spent torpedoes are given back when the battle ends, even though it was lost.
  EXPECT_EQ(end["fleet"]["weapons"][2]["ammo"], 3);
}

TEST_F(BattleReplay, TheCannonChargedForATurnIsKeptOnCancelDroppedOnEndAndFired) {
  writeMap(1,
           "ME=5,5\n"
           "ENM=2,Target,10000,0,3,5,4,0,30,30,40,5,70,5,9\n");
  // Item 6 is weapons[5]. Choosing it asks for no target and ends the player's phase.
  const std::string charge = acknowledge() + clickCell(5, 5) + acknowledge() + clickCell(5, 5) +
                             clickItem(1) + clickItem(6);
  // Turn 1 charges. Turn 2 opens the cannon menu, cancels it, opens it again and ends the turn.
  // Turn 3 charges afresh, and turn 4 fires.
  const std::string replay =
      startCampaign() + charge + stateAt("charged") + "wait 5\n" +
      acknowledge() + clickCell(5, 5) + stateAt("ready") +
      "rclick 300 500\n" + stateAt("cancelled") +
      clickCell(5, 5) + clickItem(3) + stateAt("dropped") + "wait 5\n" +
      charge + "wait 5\n" +
      acknowledge() + clickCell(5, 5) + clickItem(1) + acknowledge() + clickCell(5, 9) +
      stateAt("confirm") + clickItem(1) + stateAt("fired");
  ASSERT_EQ(run(replay), 0);

  const json charged = state("charged");
  EXPECT_EQ(charged["battle"]["units"][0]["cannonCharge"], 3);
  EXPECT_EQ(charged["battle"]["units"][0]["weaponIndex"], 5);
  EXPECT_EQ(charged["battle"]["playerPhase"], false);

  const json ready = state("ready");
  // With the cannon charged, clicking the flagship skips the destination step and opens the cannon
  // menu at once.
  EXPECT_EQ(ready["message"], utf8(kCannonReady));
  EXPECT_EQ(ready["openMenu"], 4);
  EXPECT_EQ(ready["battle"]["battlePhase"], 3);
  EXPECT_EQ(ready["activeMenu"]["items"][0], utf8(cannonMenuItems[0]));

  const json cancelled = state("cancelled");
  EXPECT_EQ(cancelled["openMenu"], 0);
  EXPECT_EQ(cancelled["battle"]["battlePhase"], 1);
  EXPECT_EQ(cancelled["battle"]["units"][0]["cannonCharge"], 3);

  const json dropped = state("dropped");
  EXPECT_EQ(dropped["battle"]["units"][0]["cannonCharge"], 0);
  EXPECT_EQ(dropped["battle"]["playerPhase"], false);
  // Dropping the charge costs no ammunition; a round is taken when the cannon is fired.
  EXPECT_EQ(dropped["fleet"]["weapons"][5]["ammo"], 500);

  const json confirm = state("confirm");
  EXPECT_EQ(confirm["battle"]["turn"], 4);
  EXPECT_EQ(confirm["openMenu"], 5);
  EXPECT_EQ(confirm["message"], utf8(kConfirmAttack));

  const json fired = state("fired");
  EXPECT_EQ(fired["state"], kScene);
  EXPECT_EQ(fired["attackGauge"]["attack"], 500);
  EXPECT_EQ(fired["attackGauge"]["hitZone"], 15);
  // The charge is spent and the round taken by the time the scene opens, before any click on the
  // gauge.
  EXPECT_EQ(fired["battle"]["units"][0]["cannonCharge"], 0);
  EXPECT_EQ(fired["fleet"]["weapons"][5]["ammo"], 499);
}

TEST_F(BattleReplay, ABattleOnAMissingMapIsWonAtTheFirstEvent) {
  // The script is given 9 and the test writes no map, so the battle starts without units.
  writeMainScript(9);
  const std::string replay = startCampaign() + stateAt("entered") + "wait 1\n" + stateAt("after");
  ASSERT_EQ(run(replay), 0);

  const json entered = state("entered");
  EXPECT_EQ(entered["state"], kGame);
  EXPECT_EQ(entered["battle"]["unitCount"], 0);
  const json after = state("after");
  // With no enemy present the battle counts as won, and with no map there is no WINPOINT to add to
  // the score.
  EXPECT_EQ(after["state"], kStory);
  EXPECT_EQ(after["fleet"]["lastBattleLost"], 0);
  EXPECT_EQ(after["fleet"]["score"], 0);
  EXPECT_EQ(after["message"], std::string(kAfterBattle));
}

}  // namespace
}  // namespace orvane::testing
