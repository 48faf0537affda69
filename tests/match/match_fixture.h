// Short ways to look into a TestMatch and to act in it.
#pragma once

#include "match/flow/server_game_logic.h"
#include "match/flow/tug_of_war.h"
#include "match/lanes/lane.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "support/match/test_match.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {

inline constexpr auto kHero = "guardian_delta_watch";
inline constexpr auto kBastion = "guardian_zuvodiv";
inline constexpr auto kTank = "guardian_bulwark_1";
inline constexpr auto kSniper = "guardian_longshot_1";
inline constexpr auto kGrub = "void_grub";
// In a lane's own space: free ground inside the build square.
inline constexpr Vec3 kBuildSpot{5, 0, -27};

// That many waves of a single grub.
std::vector<std::vector<std::vector<std::string>>> LoneGrubs(int waves);

// The server's record and units of a lane.
Player& PlayerOn(TestMatch& match, LaneId lane);
Lane::Units UnitsNamed(TestMatch& match, LaneId lane, std::string_view assetID);
const UnitData& DataOf(TestMatch& match, std::string_view assetID);
// Creates an attacker of the running wave at a point in the lane's own space.
UnitInfo& SendAttacker(TestMatch& match, LaneId lane, const std::string& assetID, Vec3 local);
// Has the server end the match.
void EndWith(TestMatch& match, TEAM_ID winner);
int CountLogged(const LoggedWorld& world, std::string_view text);

// Sends a call on the match's view as that player, and waits for whatever comes of it.
template <class... Args>
void Send(TestMatch& match, const MatchSeat& seat, std::string_view call, const Args&... args) {
  In(seat.world, [&] { seat->View().Call(call, To::Server, args...); });
  match.group.StepFrames(6);
}

void Place(TestMatch& match, const MatchSeat& seat, const std::string& assetID, Vec3 local = kBuildSpot,
           bool bypassCost = false);

}  // namespace vorrak
