#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace vorrak {

class GuardianEconomy;
class Lane;
class Player;
class ServerGameLogic;
class UnitInfo;
class UnitMod;

// One way in which a bot could strengthen its lane.
struct DefensiveAction {
  enum class Kind { Build, Upgrade };

  std::string ToString() const;

  Kind action = Kind::Build;
  // The asset id of the template to build, or of the standing guardian to upgrade.
  std::string target;
  // The result's rating for each gold spent.
  float efficiency = 0;
  int cost = 0;
};

// What the other side of `player` has spent for each of its lanes, as `spentBy` counts it, a bot among them
// included. None when no person plays on that side.
std::optional<int> OtherSidesSpendingForEachLane(ServerGameLogic& logic, const Player& player,
                                                 const std::function<int(const Player&)>& spentBy);

// A bot's build decisions: whether its lane will hold against the coming wave, and if not, what gives the
// most for the gold.
class BotBuilder {
 public:
  using Actions = std::vector<DefensiveAction>;

  // How hard a bot plays.
  struct Temper {
    // The margin in seconds by which the defenders must outlive the coming wave before the bot stops
    // building: the lower, the thinner it lets its lane run.
    float timeToLiveMargin = 0;
    // The mod that every guardian it builds or upgrades carries.
    const char* guardianMod = "";
    // How steeply another guardian of a line it already fields loses out to one of another line: the power
    // of the count of that line's standing guardians taken off the rating of each gold spent.
    int samenessPower = 0;
    // Against people, how much more gold a bot may have spent on its lane than the other side has for each
    // of its lanes: it keeps the rest for later, so that one who builds slowly meets a bot that builds
    // slowly, and one who builds quickly a bot whose lane only the coming wave bounds. None for a bot that
    // is never held.
    std::optional<int> leadOverPeople;
    // Against people, how much more plasma a bot may have spent on its cards than the other side has for
    // each of its lanes, in the same way. None for a bot whose cards are never held.
    std::optional<int> plasmaLeadOverPeople;
  };
  // A bot alone against a person builds and casts no further than the person has: at its own pace it built
  // out of the bounties of its hero and cast its cards into every wave, and so beat every person who built
  // and upgraded without fighting, at a script's pace and at a person's alike, while one who also fought with
  // hero and cards beat it in two matches of three. Held to the person, it meets a slow builder with a slow
  // lane and no cards, and one who fights and builds quickly with as much again. Its guardians are somewhat
  // stronger than a player's, as its hero goes into the other lane and falls there more often than a
  // player's, paying its bounty.
  static constexpr Temper kFullStrength{.timeToLiveMargin = -12,
                                        .guardianMod = "match/bot_multiplier",
                                        .samenessPower = 3,
                                        .leadOverPeople = 0,
                                        .plasmaLeadOverPeople = 0};
  // Beside a partner a bot at full strength is harder than alone: the bots of a side send their heroes and
  // cards into whichever of the other side's lanes is weakest, so a lane of a newcomer meets two of them at
  // once, and each bot's cards go into its own lane in every wave besides. Their guardians are therefore no
  // stronger than a player's by more than a practice bot's are, and they let their lanes run thinner than a
  // lone bot does: building as much as a lone bot, two of them beat two newcomers who build and upgrade
  // steadily in nearly every match. Thinner still (35 seconds short), they left most of their gold unspent
  // beside a lane of three or four guardians, and their lanes gave way to two newcomers in the sixth wave.
  // Against people they also build no further than the people have: two who look before each order and make
  // two orders a build phase lost every match to two bots that built as far as the wave asked, while two who
  // build quickly meet bots whose lanes only the wave bounds.
  // Spending its gold mostly on upgrades of its two or three best lines, a bot beside a partner showed a
  // lane of a few guardians against the people's full grids; it spreads its gold over all its lines.
  static constexpr Temper kFullStrengthBesideAPartner{.timeToLiveMargin = -20,
                                                      .guardianMod = "match/calm_bot_multiplier",
                                                      .samenessPower = 1,
                                                      .leadOverPeople = 0};
  // Three bots of a side are as thin as two, but are never held to the people's pace: with three lanes of a
  // side leaking into one resistance, bots that waited for three slow builders lost in the first waves, some
  // matches in under three minutes.
  static constexpr Temper kFullStrengthBesideTwoPartners{
      .timeToLiveMargin = -35, .guardianMod = "match/calm_bot_multiplier", .samenessPower = 3};
  // What a practice bot does: it builds only once its lane is plainly losing, so that a newcomer who builds
  // and upgrades steadily outlasts it.
  static constexpr Temper kCalm{
      .timeToLiveMargin = -35, .guardianMod = "match/calm_bot_multiplier", .samenessPower = 3};

  BotBuilder(Player& player, GuardianEconomy& economy, ServerGameLogic& logic,
             const Temper& temper = kFullStrength);

  // Builds or upgrades at most one guardian, and gives what it did.
  std::optional<DefensiveAction> UpdateDefensesWithRatings();
  // On the next free point of the construction square. Nothing when there is none, or the server refuses.
  Handle<UnitInfo> Place(const UnitInfo& original);

  // How much longer the defenders would live than the wave, less a margin. It may be infinite or not a
  // number.
  float CalculateTTLDifference() const;
  // Whether spending that much more would take the bot further ahead of the people it plays against than its
  // temper lets it.
  bool WouldOutspendThePeople(int cost);
  // Those worth considering, best first.
  Actions BuildDefensiveActionsList() const;
  // Hands each point out only once in a match.
  std::optional<Vec3> DetermineBuildPoint(const UnitInfo& original);

 private:
  Actions ListEveryAction() const;
  bool ExecuteDefensiveAction(const DefensiveAction& action);
  Handle<UnitInfo> Upgrade(const std::string& assetID);

  Player& player;
  GuardianEconomy& economy;
  ServerGameLogic& logic;
  const float timeToLiveMargin;
  const int samenessPower;
  const std::optional<int> leadOverPeople;
  Handle<Lane> lane;
  // The loadout's templates.
  std::vector<Handle<UnitInfo>> guardians;
  std::shared_ptr<UnitMod> modForUnits;
  std::vector<Vec3> unitPositions;
};

}  // namespace vorrak
