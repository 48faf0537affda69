// A registered player's game and backend both restarted: what the player had must all still be there.
#include "content/content_manager.h"
#include "content/player/loadout_selector.h"
#include "content/stores/data_stores.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/temp_folder.h"
#include "net/backend/client_operations.h"
#include "net/backend/server_operations.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/onboarding_progress.h"
#include "services/player/user_data.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"

namespace vorrak {
namespace {

constexpr auto kPassword = "lanes of stone";
constexpr auto kHero = "guardian_delta_watch";
const std::vector<std::string> kGuardians = {"guardian_bulwark_1", "guardian_duelist_1",
                                             "guardian_longshot_1"};

// One run of the game from its title, on this machine's folder and the backend's database.
struct GameRun {
  // The members are built in the order they are declared: the backend, then the world, then the
  // scope and the driver that refer to that world. They go in the reverse order, so the world is
  // gone before the backend it was attached to.
  GameRun(const TempFolder& folder, const std::string& database)
      : backend(TestBackend::GameTitle(), database), world({.dataFolder = folder / "client"}), scope(world) {
    backend.Attach(world);
    // A scene with one named object takes the lobby's place, and ReachesLobby looks for that
    // object.
    Assets::Provide("scenes/UI_Lobby", "children: [{name: Lobby Stand-in}]");
  }

  bool ReachesLobby() {
    return world.StepUntil([] { return static_cast<bool>(FindObject("Lobby Stand-in")); }, 20);
  }

  TestBackend backend;
  TestWorld world;
  World::Scope scope;
  PlayerDriver player{world, {.patience = 20}};
};

// The two runs share the folder and the database file, so what the second run finds of the player
// has to have been kept in one of them.
TEST(Restart, ARegisteredPlayerComesBackToTheirAccountCardsMoneyAndLoadout) {
  const TempFolder folder;
  const std::string database = "sqlite:" + (folder / "vorrak.db").string();
  std::string playerId;
  int balance = 0;
  {
    // The enclosing block ends this run before the second is built, so the two never have the
    // database open together.
    GameRun first(folder, database);
    Progress::SetComplete();
    const backend::Login made = first.backend.Ask(backend::Register{
        .email = "bea@example.org", .username = "bea", .password = kPassword, .titleId = "vorrak"});
    // Differs from the username "bea" by its capital, which lets the second run tell the display
    // name from the username.
    first.backend.Ask(backend::SetDisplayName{"Bea"}, made.ticket);
    Scenes::LoadNow("Title");
    first.player.WaitFor("Log In");
    // Long enough after the account was made that the login takes it as an established one.
    first.world.StepSeconds(61);
    // The second run types no e-mail or password, so its login rests on this choice.
    first.player.Click("Login Panel/Options/Remember");
    first.player.Type("Login Panel/Email", "bea@example.org");
    first.player.Type("Login Panel/Password", kPassword);
    first.player.Click("Log In");
    ASSERT_TRUE(first.ReachesLobby());
    playerId = Service::Account()->ID();
    ASSERT_EQ(playerId, made.playerId);

    first.backend.Ask(backend::GrantItem{.playerId = playerId, .itemId = "card_meteor"});
    first.backend.Ask(backend::AddCurrency{.playerId = playerId, .currency = "VP", .amount = 250});
    // Read back rather than taken to be 250, so that credits the account already held are counted
    // too.
    balance = first.backend.Balance(playerId, "VP");
    // The lobby restores the player's loadout on arrival, and then the player chooses one.
    LoadoutSelector::LoadPrevious(playerId, DataStores::Instance()->Units(), kGuardians, {});
    LoadoutSelector::SetHeroUnit(ContentManager::GetUnitDataByAssetID(kHero));
    for (const std::string& guardian : kGuardians)
      LoadoutSelector::AddGuardian(ContentManager::GetUnitDataByAssetID(guardian));
    first.world.StepFrames();
  }

  GameRun second(folder, database);
  Scenes::LoadNow("Title");
  ASSERT_TRUE(second.ReachesLobby()) << "the device logs the player in by itself";
  EXPECT_EQ(Service::Account()->ID(), playerId);
  // A guest could reach the lobby as well, so arriving there does not by itself prove that the
  // registered account came back.
  EXPECT_FALSE(Service::Account()->IsGuest());
  EXPECT_EQ(Service::Account()->DisplayName(), "Bea");
  EXPECT_EQ(Service::Wallet()->StandardAmount(), balance);
  EXPECT_THAT(Service::CloudData()->User().OwnedCardIds(), testing::Contains("card_meteor"));

  // As the lobby restores it on arrival.
  LoadoutSelector::ClearLoadout();
  // The selection was cleared just before, so the hero compared below comes from what this call
  // loads, not from a choice still in memory.
  LoadoutSelector::LoadPrevious(playerId, DataStores::Instance()->Units(), kGuardians, {});
  EXPECT_EQ(LoadoutSelector::GetHeroId(), kHero);
  // The vectors compare element by element, so the guardians must also come back in the order they
  // were added.
  EXPECT_EQ(LoadoutSelector::GetGuardianIds(), kGuardians);
}

}  // namespace
}  // namespace vorrak
