/*
 * Builds one player's client against an in-process lobby server and backend, and gives tests ways
 * to bring it into the lobby and inspect it. A town holds the world group, the backend and the
 * lobby server; each visitor adds its own world to that group, so stepping the group moves every
 * side forward together. Constructing a visitor logs in, builds the services, installs them for
 * lookup, loads the content, and only then prepares the reward stamp, the loadout and the lobby
 * scene. Code that touches a client's services or scene runs through Do or In, which enter that
 * client's world first.
 */
#include "client/lobby_visit.h"

#include "content/content_manager.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "content/settings/deck_system_settings.h"
#include "content/settings/rewards_settings.h"
#include "engine/assets.h"
#include "engine/system_info.h"
#include "net/backend/backend_client.h"
#include "net/backend/client_operations.h"
#include "services/account/account.h"
#include "services/analytics/analytics.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/onboarding_progress.h"
#include "services/player/career.h"
#include "services/player/deck_saver.h"
#include "services/player/user_data.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "services/social/friends_list.h"
#include "skills/cards/deck_system_utility.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// The constructor finds the children Client, Player Data, Analytics and Loading Screen by name and
// dereferences the results, so a renamed child must be renamed there too.
constexpr auto kServices = R"(
name: Services
children:
  - extends: content/sources
  - extends: content/data_stores
  - extends: services/loading_screen
  - extends: services/player_data
  - extends: services/analytics
  - name: Client
    LobbyConnectionHandler: {lobbies: settings/lobby_servers}
    MatchSettings: {}
    CloudDataFetcher: {}
    CloudFriendsList: {}
)";

// One of the bots' own loadouts, which the game's content has in full.
constexpr auto kHero = "guardian_delta_watch";
constexpr const char* kGuardians[] = {"guardian_bulwark_1", "guardian_duelist_1", "guardian_longshot_1"};
// The same list fills the deck and, for visitors who play matches, the backend inventory, so a
// card added here is granted as well.
const std::vector<std::string> kCards = {"card_meteor",   "card_wildfire", "card_mending_rain",
                                         "card_war_cry",  "card_sunder",   "card_frost_field",
                                         "card_shockwave"};

}  // namespace

// The reply comes through callbacks, so the e-mail is copied into the success handler. The local
// user info changes only on success; a failure passes on the message and leaves it as it was.
void VisitorAccount::UpdateAccount(Fields fields, Callback<> success, ErrorCallback error) {
  BackendClient::Current().Send(
      backend::AddCredentials{
          .email = fields.email, .username = fields.username, .password = fields.password},
      {*this,
       [this, success, email = fields.email](const backend::AccountInfo&) {
         userInfo.email = email;
         success();
       }},
      {*this, [error](const backend::Error& failure) { error(failure.message); }});
}

void MarkLoginRewardTaken(TestBackend& backend, LoggedWorld& world, const std::string& playerId) {
  // Key and time are read inside the client's world because the settings and the lobby connector
  // are looked up there. The offset can change the day: at 23:30 UTC with an offset of 2 hours,
  // the stamped time is 01:30 on the following day. Without a connector the offset is 0.
  const auto [key, now] = In(world, [] {
    const auto rules = Assets::Load<RewardsSettings>("settings/rewards");
    const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector();
    return std::pair{rules->lastLoginKey,
                     Time::UtcNow() + std::chrono::hours(lobby ? lobby->TimeZoneOffset() : 0)};
  });
  backend.Ask(backend::UpdatePlayerData{.playerId = playerId, .data = {{key, DateText(now)}}});
}

// The match program captures this town and uses its backend, so the town must stay in place while
// its lobby can start matches. The lobby is declared after the group and backend it refers to, and
// so is built last and destroyed first.
LobbyTown::LobbyTown(bool playsMatches)
    : lobby(group, backend,
            {.matchProgram = playsMatches ? TestCluster::Program([this](LoggedWorld& server) {
               TestMatch::RunServer(server, backend);
             })
                                          : TestLobbyOptions::IdleMatch}) {}

LobbyTown::LobbyTown(TestCluster::Program matchProgram)
    : lobby(group, backend, {.matchProgram = std::move(matchProgram)}) {}

namespace {

backend::Login LogInVisitor(TestBackend& backend, LoggedWorld& world, const std::string& name,
                            bool underGuestName) {
  // A named player takes the backend's ordinary login. The guest path does the steps by hand:
  // attach the world, log in by device, hand the session to the client, then set the guest name in
  // the returned login only.
  if (!underGuestName) return backend.LogIn(world, name);
  backend.Attach(world);
  backend::Login login =
      backend.Ask(backend::LoginWithDevice{.deviceId = name, .createAccount = true, .titleId = "vorrak"});
  world.Get<BackendClient>().TakeSession(login);
  // As the client names a guest whose player data carry no name.
  login.displayName = In(world, [] { return GuestNameOf(SystemInfo::DeviceId()); });
  return login;
}

}  // namespace

// Members initialise in the order the class declares them, and the login needs the world before
// it. The driver steps the whole group, so servers also advance while the player waits.
LobbyVisitor::LobbyVisitor(LobbyTown& town, const std::string& name, LobbyVisitOptions options)
    : town(town),
      world(town.group.Add()),
      login(LogInVisitor(town.backend, world, name, options.playsUnderGuestName)),
      profile(std::make_unique<VisitorProfile>()),
      player(world, {.step = [&town] { town.group.StepFrames(1); }, .patience = 30}) {
  // The match server gives each card of a deck the level that the player's inventory holds.
  if (options.playsMatches) {
    for (const std::string& card : kCards)
      town.backend.Ask(backend::GrantItem{.playerId = login.playerId, .itemId = card});
  }
  Do([&] {
    if (!options.playsMatches)
      Assets::Provide("scenes/Match_ClientLoader", "children: [{name: Match Loader Stand-in}]");
    Assets::Provide("scenes/UI_Login", "children: [{name: Login Stand-in}]");
    // A visitor comes to the lobby as one who has had or declined the onboarding.
    Progress::SetComplete();
    GameObject& services = world.Build(kServices);
    // The services must outlive scene changes, since the lobby scene is loaded after they are
    // built.
    services.MakePersistent();
    GameObject& client = *services.FindChild("Client");
    account = client.AddComponent<VisitorAccount>();
    account->Become(login.playerId, login.displayName);
    account->isGuest = options.isGuest || options.playsUnderGuestName;
    account->isNew = options.isNew;
    link = client.GetComponent<LobbyConnectionHandler>();
    settings = client.GetComponent<MatchSettings>();
    Service::SwapService<IAccount>(Handle<IAccount>(*account));
    Service::SwapService<ILobbyConnecter>(Handle<ILobbyConnecter>(*link));
    Service::SwapService<MatchSettings>(settings);
    GameObject& playerData = *services.FindChild("Player Data");
    Service::SwapService(playerData.GetComponent<CloudDataStore>());
    Service::SwapService(playerData.GetComponent<Career>());
    Service::SwapService(playerData.GetComponent<Wallet>());
    Service::SwapService(services.FindChild("Analytics")->GetComponent<Analytics>());
    Service::SwapService<ICloudDataFetcher>(
        Handle<ICloudDataFetcher>(*client.GetComponent<CloudDataFetcher>()));
    Service::SwapService<ICloudFriendsList>(
        Handle<ICloudFriendsList>(*client.GetComponent<CloudFriendsList>()));
    Service::SwapService(services.FindChild("Loading Screen")->GetComponent<LoadingScreen>());
    profile->accountId = login.playerId;
    profile->displayName = login.displayName;
    // This is a plain pointer; the visitor keeps ownership and the destructor clears it. With
    // decks kept in the backend, the pointer is replaced just below by the client's own user data.
    InstanceOf<IPlayerProfile>() = profile.get();
    if (options.keepsDecksInTheBackend) {
      Service::SwapService(playerData.GetComponent<DeckSaver>());
      InstanceOf<IPlayerProfile>() = &*playerData.GetComponent<UserData>();
    }
    DeckSystemUtility::Set(Assets::Load<DeckSystemSettings>("settings/deck_system"));
  });
  // The callback writes to this local, and the frames stepped below let the routine finish before
  // the constructor goes on.
  bool isLoaded = false;
  Do([&] {
    world.StartRoutine(
        ContentManager::LoadClientContent({world, [&isLoaded](bool loaded) { isLoaded = loaded; }}));
  });
  EXPECT_TRUE(town.group.StepUntil([&] { return isLoaded; }));
  // The stamp and the loadout come before the lobby scene, which would otherwise start without
  // them. The loadout also looks units up by asset ID, so it needs the content loaded above.
  if (options.hasLoginRewardToday) MarkLoginRewardTaken(town.backend, world, login.playerId);
  if (options.hasFullLoadout) GiveFullLoadout();
  if (options.entersLobby) EnterLobby();
}

LobbyVisitor::~LobbyVisitor() {
  // Runs before the members are destroyed, so the world never holds a pointer to a freed profile.
  Do([] { InstanceOf<IPlayerProfile>() = nullptr; });
}

// Saved as the lobby restores it: the player owns the guardians and the deck is theirs.
void LobbyVisitor::GiveFullLoadout() {
  Do([] {
    UserData& owned = Service::CloudData()->User();
    owned.OwnedGuardians.assign(std::begin(kGuardians), std::end(kGuardians));
    owned.OwnedHeroes = {kHero};
    auto deck = std::make_shared<Deck>(kCards, kDeckName);
    InstanceOf<IPlayerProfile>()->GetDecks().SetDecks({deck});
    // Cleared first so that a repeated call doesn't add the three guardians on top of earlier
    // ones. The profile and the selector share one deck object.
    LoadoutSelector::ClearLoadout();
    LoadoutSelector::SetHeroUnit(ContentManager::GetUnitDataByAssetID(kHero));
    for (const char* guardian : kGuardians)
      LoadoutSelector::AddGuardian(ContentManager::GetUnitDataByAssetID(guardian));
    LoadoutSelector::SetDeck(deck);
  });
}

void LobbyVisitor::EnterLobby() {
  Do([] { Scenes::LoadNow("UI_Lobby"); });
  town.group.StepFrames(2);
}

bool LobbyVisitor::IsIn(std::string_view sceneRoot) const {
  return In(world, [sceneRoot] { return HasSceneRoot(sceneRoot); });
}

void LobbyVisitor::Refetch() {
  int answers = 0;
  // Listens for as long as this call waits, and no longer.
  std::unique_ptr<Object> listener;
  // Both listeners are added before either request goes out, so no answer can be missed. The flag
  // each signal carries is ignored.
  Do([&] {
    listener = std::make_unique<Object>();
    CloudDataStore& cache = *Service::CloudData();
    cache.CatalogUpdated.Add(*listener, [&](bool) { ++answers; });
    cache.CombinedDataUpdated.Add(*listener, [&](bool) { ++answers; });
    cache.UpdateCatalog();
    cache.UpdateCombinedData();
  });
  player.WaitUntil("the backend answers", [&] { return answers >= 2; });
  // The handlers refer to the local counter, so they must be gone before this function returns.
  Do([&] { listener.reset(); });
}

void LobbyVisitor::ReadAsARestartedClient() {
  // Clearing comes first; done after the fetch, it would discard the data just read.
  Do([] { Service::CloudData()->ClearUser(); });
  Refetch();
}

bool LobbyVisitor::IsSearching() const {
  // Asks the lobby server's own record, not the client's screen. A player the server doesn't know
  // counts as not searching.
  const std::shared_ptr<User> user = town.lobby.Server().users.GetWithID(login.playerId);
  return user && user->isInMatchmaking;
}

}  // namespace vorrak
