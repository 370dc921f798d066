#pragma once

namespace orvane {

class CampaignList;
class Clock;
class ReplayRunner;
class WindowHost;

// The list's own small loop through the game's host, until a campaign is started or the list
// is left: input as it comes, the pad's repeats every millisecond while they move, and the
// replay's lines (a replay plays into the list first, then into the game it starts).
void runCampaignListWindowed(CampaignList& list, WindowHost& host, Clock& clock,
                             ReplayRunner* replay);

// Headless: the replay's lines into the list, its waits on the list's own virtual time. A
// replay that runs out (or none) leaves the list.
void runCampaignListHeadless(CampaignList& list, ReplayRunner* replay);

}  // namespace orvane
