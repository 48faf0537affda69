/*
 * Starts the game's services from start-up prefabs in a test world and checks which objects end up
 * behind the static Service slots. An initializer copies the listed prefabs under a root named
 * Services, fills each slot from the first copy that provides it, and logs a warning for a slot
 * left empty. The tests look at that root, the slots and the log, also after a scene change, a
 * second start and a swap. The last test covers how the backend title is chosen.
 */
#include "engine/assets.h"
#include "net/backend/backend_client.h"
#include "services/account/account.h"
#include "services/account/editor_account.h"
#include "services/data/cloud_data_store.h"
#include "services/initializers.h"
#include "services/loading/loading_screen.h"
#include "services/platform_extras.h"
#include "services/service.h"
#include "services/social/friends_list.h"
#include "services/social/social_service.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// The names must match the wording of the warnings exactly, because Warnings puts them into the
// text it looks for; a misspelt one would simply count as no warning.
constexpr const char* kSlots[] = {"Account",
                                  "ItemStore",
                                  "CloudData",
                                  "LoadingScreen",
                                  "CloudDataFetcher",
                                  "FacebookService",
                                  "PlatformExtrasService",
                                  "FriendsList",
                                  "LobbyConnector",
                                  "DataStores",
                                  "MatchSettings",
                                  "DeckSaver",
                                  "Career",
                                  "UserRewards",
                                  "Wallet",
                                  "Analytics"};

// Keeps the order of the children, so comparing the result also checks the order in which the
// services were made.
std::vector<std::string> ChildNames(const GameObject& object) {
  std::vector<std::string> names;
  for (const Handle<GameObject>& child : object.Children()) names.push_back(child->Name());
  return names;
}

// Adds one for each slot whose warning is in the log: 0 after a complete start, 16 when no slot
// was filled.
int Warnings(const LoggedWorld& world) {
  int count = 0;
  for (const char* slot : kSlots) count += world.HasLogged(fmt::format("Service {} was not found", slot));
  return count;
}

TEST(ServiceRegistry, FillsTheSlotsFromTheServicesOfTheDesktop) {
  TestWorld world;
  world.Build("{extends: services/start_up}");
  // The frame lets the removal of the Start Up object take effect, which is checked below.
  world.StepFrames();

  Handle<GameObject> root = FindObject("Services");
  ASSERT_TRUE(root);
  EXPECT_EQ(ChildNames(*root),
            (std::vector<std::string>{"Account", "Social", "Loading Screen", "Item Store", "Player Data",
                                      "Backend Gateway", "Lobby Connection", "Data Stores", "Match Settings",
                                      "Analytics", "Platform Extras"}));
  EXPECT_FALSE(FindObject("Start Up"));

  EXPECT_TRUE(dynamic_cast<Account*>(Service::Account().Get()));
  EXPECT_TRUE(dynamic_cast<FBService*>(Service::FacebookService().Get()));
  EXPECT_TRUE(dynamic_cast<CloudFriendsList*>(Service::FriendsList().Get()));
  EXPECT_TRUE(dynamic_cast<EditorPlatformExtras*>(Service::PlatformExtrasService().Get()));
  // No warning for any name in the table, so the slots that are not looked at one by one below are
  // filled too.
  EXPECT_EQ(Warnings(world), 0);
  EXPECT_TRUE(Service::ItemStore());
  EXPECT_TRUE(Service::DeckSaver());
  EXPECT_TRUE(Service::Analytics());

  EXPECT_EQ(BackendClient::Current().titleId, "vorrak");
  EXPECT_TRUE(world.HasLogged("Connecting to: vorrak"));

  // Replaces the scene to show that the services outlive it: the root found afterwards must be the
  // same object, not a new one with the same name.
  Assets::Provide("scenes/Next", "children: [{name: Title}]");
  Scenes::Load("Next");
  world.StepFrames(2);
  EXPECT_TRUE(FindObject("Title"));
  EXPECT_TRUE(Service::Account());
  EXPECT_EQ(FindObject("Services"), root);
}

TEST(ServiceRegistry, TakesTheListOfThePlatform) {
  // The platform is set when the world is made, so it is in place before the initializer picks its
  // list.
  TestWorld world({.platform = Platform::IPhone});
  world.Build("{extends: services/start_up}");
  EXPECT_TRUE(dynamic_cast<ApplePlatformExtras*>(Service::PlatformExtrasService().Get()));
}

TEST(ServiceRegistry, WarnsOfEverySlotThatAListLeavesEmpty) {
  TestWorld world;
  // Two empty paths give no copies, so the root is still made but has no children and all 16 slots
  // warn.
  world.Build("{name: Start Up, ServicesInitializer: {standaloneServices: ['', '']}}");
  EXPECT_EQ(Warnings(world), static_cast<int>(std::size(kSlots)));
  EXPECT_FALSE(Service::Account());
  EXPECT_FALSE(Service::Analytics());
  ASSERT_TRUE(FindObject("Services"));
  EXPECT_EQ(FindObject("Services")->ChildCount(), 0);
}

TEST(ServiceRegistry, TakesTheFirstCopyThatProvidesASlotOnItselfOrDeepBelow) {
  TestWorld world;
  // The account sits two levels below the top of this copy, so the search has to go through the
  // whole tree of a copy before it turns to the next.
  Assets::Provide("services/first",
                  "{name: First, children: [{name: Inner, children: [{name: Deep, Account: {}}]}]}");
  // Offers an account as well, which must lose to the one in the first copy, and a social service,
  // which the first copy lacks.
  Assets::Provide("services/second", "{name: Second, EditorAccount: {}, EditorFBService: {}}");
  world.Build("{ServicesInitializer: {standaloneServices: [services/first, services/second]}}");

  // The slot hands out an interface, so the cast crosses over to the component behind it to find
  // its object; a cast to a reference throws if there is none.
  EXPECT_EQ(dynamic_cast<Component&>(*Service::Account()).Host().Name(), "Deep");
  EXPECT_EQ(dynamic_cast<Component&>(*Service::FacebookService()).Host().Name(), "Second");
  EXPECT_FALSE(world.HasLogged("Service Account was not found"));
  EXPECT_TRUE(world.HasLogged("Service FriendsList was not found"));
}

TEST(ServiceRegistry, IsMadeOnceAndThenLeftAsItIs) {
  TestWorld world;
  world.Build("{name: Start Up, ServicesInitializer: {standaloneServices: [services/account]}}");
  world.StepFrames();
  const Handle<IAccount> account = Service::Account();
  // Taken after the first start has finished, so that one more line from the second start would
  // show, such as a repeated warning.
  const std::size_t lines = world.Lines().size();

  world.Build("{name: Start Up Again, ServicesInitializer: {standaloneServices: [services/account]}}");
  world.StepFrames();
  EXPECT_FALSE(FindObject("Start Up Again"));
  EXPECT_EQ(FindObject("Services")->ChildCount(), 1);
  EXPECT_EQ(Service::Account(), account);
  EXPECT_EQ(world.Lines().size(), lines);
  int roots = 0;
  // The comparison adds 1 for a match and 0 otherwise; a second root would make the total 2.
  for (const Handle<GameObject>& object : Scenes::Roots()) roots += object->Name() == "Services";
  EXPECT_EQ(roots, 1);
}

TEST(ServiceRegistry, SwapsOnlyTheSlotOfTheGivenType) {
  TestWorld world;
  world.Build("{extends: services/start_up}");
  const Handle<IAccount> real = Service::Account();
  const Handle<IFacebook> social = Service::FacebookService();
  EditorAccount& standIn = *world.Build("{name: Stand-in, EditorAccount: {}}").GetComponent<EditorAccount>();

  // The interface named in the template argument picks the slot, so the social slot must keep its
  // handle through both swaps.
  Service::SwapService<IAccount>(&standIn);
  EXPECT_EQ(Service::Account().Get(), &standIn);
  EXPECT_EQ(Service::FacebookService(), social);
  Service::SwapService<IAccount>(real);
  EXPECT_EQ(Service::Account(), real);
  EXPECT_EQ(Service::FacebookService(), social);
}

TEST(BackendTitle, PrefersTheTestTitleToTheAlternateOne) {
  struct Case {
    bool test;
    bool alternate;
    const char* title;
  };
  // Covers the four combinations of the two flags; the last one, with both set, is where the order
  // of precedence shows.
  for (const Case& given : {Case{false, false, "main"}, Case{false, true, "alt"}, Case{true, false, "test"},
                            Case{true, true, "test"}}) {
    TestWorld world;
    // Doubled braces are how fmt writes a literal brace, and the flags print as true or false,
    // which the description reads as booleans.
    world.Build(
        fmt::format("{{BackendInitializer: {{useTestGameAccount: {}, useAltGameAccount: {}, "
                    "backendTitleId: main, altBackendTitleId: alt, testBackendTitleId: test}}}}",
                    given.test, given.alternate));
    EXPECT_EQ(BackendClient::Current().titleId, given.title) << given.test << given.alternate;
  }
}

}  // namespace
}  // namespace vorrak
