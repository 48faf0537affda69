#include "client/lobby_visit.h"
#include "content/player/loadout_selector.h"
#include "engine/engine.h"
#include "services/data/cloud_data_store.h"
#include "services/player/user_data.h"
#include "services/service.h"

namespace vorrak {
namespace {

constexpr auto kFreeHero = "guardian_delta_watch";
const std::vector<std::string> kFreeGuardians = {"guardian_bulwark_1", "guardian_duelist_1", "guardian_longshot_1"};

void OpenFromMainMenu(PlayerDriver& player, std::string_view button, std::string_view page) {
  player.Click(button);
  player.WaitFor(page);
  player.Wait(0.5);
}

void ChooseGuardians(PlayerDriver& player, const std::vector<std::string>& guardians) {
  for (const std::string& guardian : guardians) {
    player.Click("Guardian Button " + guardian);
    player.Click("Add Guardian Button");
  }
}

TEST(Collection, ANewPlayerChoosesAHeroAndThreeGuardiansFromTheMainMenu) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  EXPECT_TRUE(visit.Do([] { return LoadoutSelector::GetHeroId(); }).empty());

  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  player.Click("Hero Button " + std::string(kFreeHero));
  player.WaitForText("Delta Watch");
  player.Click("Choose Hero Button");
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetHeroId(); }), kFreeHero);
  player.Wait(0.3);
  EXPECT_FALSE(player.CanClick("Choose Hero Button")) << "the chosen hero is not offered again";

  player.Click("Heroes Page/Header/Back");
  OpenFromMainMenu(player, "Guardians", "Guardians Page");
  ChooseGuardians(player, kFreeGuardians);
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }), kFreeGuardians);

  // Every slot is taken, so no guardian can be added until one is taken out.
  player.Click("Guardian Button guardian_mender_1");
  player.Wait(0.3);
  EXPECT_FALSE(player.CanClick("Add Guardian Button"));
  player.Click("Guardian Slots/2");
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }),
            (std::vector<std::string>{"guardian_bulwark_1", "guardian_longshot_1"}));
  player.Click("Add Guardian Button");
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }).size(), 3u);
}

TEST(Collection, TheChosenLoadoutComesBackWhenTheLobbyIsEnteredAgain) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  player.Click("Hero Button " + std::string(kFreeHero));
  player.Click("Choose Hero Button");
  player.Click("Heroes Page/Header/Back");
  OpenFromMainMenu(player, "Guardians", "Guardians Page");
  ChooseGuardians(player, kFreeGuardians);

  // As after a restart: nothing is held but what was saved, and the player's inventory is still empty.
  visit.Do([] {
    LoadoutSelector::ClearLoadout();
    Service::CloudData()->User().OwnedGuardians.clear();
    Service::CloudData()->User().OwnedHeroes.clear();
  });
  visit.EnterLobby();
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetHeroId(); }), kFreeHero);
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }), kFreeGuardians)
      << "guardians that a new player has for free stay in the loadout";
}

}  // namespace
}  // namespace vorrak
