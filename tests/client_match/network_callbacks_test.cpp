/*
 * Sends a server's calls over the network to a client's match model and checks how the client
 * copes. The server and its one client are separate worlds stepped together; each call goes
 * through the server's view, needs time to arrive, and is then judged inside the client. Two tests
 * name units that the client cannot make or no longer has, and the last follows a mended loadout
 * from the call to the notice on screen.
 */
#include "client_match/model/prototype_logic_network_callbacks.h"

#include "client_match/model/prototype_logic.h"
#include "core/loc.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "net/network_view.h"
#include "services/data/cloud_data_store.h"
#include "services/service.h"
#include "support/units/arena.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// The server's calls to a client's match model, for units that the client cannot have.
struct NetworkCallbacks : testing::Test, Arena {
  // Both worlds get a Logic object with view id 900, which is how the server's calls reach the
  // client's callbacks. The server's copy needs only the view.
  NetworkCallbacks() : Arena(1) {
    In(client, [&] {
      client.Build("UnitPrefabStore: {}");
      client.Build(R"(
name: Logic
NetworkView: {id: 900}
PrototypeLogic: {waveTextEmitterPrefab: match/feedback/wave_text_emitter}
PrototypeLogicNetworkCallbacks: {}
)");
    });
    logic = server.Build("{name: Logic, NetworkView: {id: 900}}").GetComponent<NetworkView>();
    StepFrames(2);
  }

  // Refers to an element of the Arena base, which is constructed before this field.
  LoggedWorld& client = *clients[0];
  Handle<NetworkView> logic;
};

TEST_F(NetworkCallbacks, AUnitOfAnUnknownTemplateOrAnUnknownViewIsLoggedAndLeftAlone) {
  constexpr ViewId kNewUnit{901};
  constexpr ViewId kNoSuchUnit{902};
  // The view id is new but the template does not exist, so the client must log the name and create
  // no copy under 901.
  logic->Call("CreateNetworkedUnitCallback", To::Others, std::string("no_such_unit"), Vec3(0, 0, 3), Quat(),
              kNewUnit, LaneId{0}, LaneId{0}, 1, UnitFaction::Defender, false);
  logic->Call("StartHoloTeleportAnimation", To::Others, kNoSuchUnit, 0.0f, std::int16_t{5});
  StepSeconds(1);

  EXPECT_TRUE(client.HasLogged("no_such_unit"));
  EXPECT_TRUE(client.HasLogged("does not have"));
  EXPECT_FALSE(Copy(0, kNewUnit));
  // The client goes on taking the server's calls.
  UnitInfo& straw = Spawn("straw", {0, 0, 4});
  StepSeconds(0.3);
  EXPECT_TRUE(Copy(0, straw.View().Id()));
}

// A unit sent home by a teleport can die, or the match end, before it gets there: an ordinary end.
TEST_F(NetworkCallbacks, AUnitGoneBeforeItsTeleportReturnsIsLetGoQuietly) {
  const ViewId straw = Spawn("straw", {0, 0, 4}).View().Id();
  StepSeconds(0.3);
  // The copy must have reached the client first, or the teleport would be tested on a unit that
  // never existed there.
  ASSERT_TRUE(Copy(0, straw));
  logic->Call("StartHoloTeleportAnimation", To::Others, straw, 0.0f, std::int16_t{0});
  StepSeconds(0.2);
  // Removes only the client's copy, while its teleport is still under way.
  In(client, [&] { Copy(0, straw)->Host().Destroy(); });
  // Gives the teleport time to run out, so that a late complaint would be in the log by now.
  StepSeconds(2);
  EXPECT_FALSE(client.HasLogged("teleport null hero"));
}

// The server put owned items in place of unowned ones; the player reads which, by their shown names, once the
// match is on screen, in the player's language.
TEST_F(NetworkCallbacks, ALoadoutMendedByTheServerIsShownByItsItemsNamesOnceTheMatchIsOn) {
  struct Case {
    std::string language;
    std::vector<std::string> lines;
  };
  for (const Case& c :
       {Case{"English", {"Reaver is played as Duelist", "Frostfire Regent is left out"}},
        Case{"Spanish", {"Segador se juega como Duelista", "Regente de Escarcha queda fuera"}}}) {
    SCOPED_TRACE(c.language);
    Handle<GameObject> notice;
    In(client, [&] {
      Localization::SetLanguage(c.language);
      const Handle<CloudDataStore> cache = client.Build("CloudDataStore: {}").GetComponent<CloudDataStore>();
      // Each catalogue entry is named by its own id, so a shown "Reaver" has to come from the
      // translated texts and not from this list.
      Service::SwapService(cache);
      for (const char* id : {"guardian_reaver_1", "guardian_duelist_1", "ember_regent_skin_frostfire"})
        cache->CatalogItems.push_back({.id = id, .name = id});
      GameObject& notices = client.Build("extends: match/feedback/notices");
      notice = notices.FindChild("Loadout Notice");
      // The round before left the model in the build phase; the notice has to start from before
      // the match each time.
      PrototypeLogic::Instance()->SetCurrentMatchPhase(MatchPhase::Undefined);
    });
    // The lists pair up by position: guardian_reaver_1 and guardian_duelist_1 together give
    // "Reaver is played as Duelist".
    logic->Call("LoadoutMended", To::Others,
                std::vector<std::string>{"guardian_reaver_1", "ember_regent_skin_frostfire"},
                std::vector<std::string>{"guardian_duelist_1", ""});
    StepSeconds(0.5);
    In(client, [&] {
      EXPECT_FALSE(notice->IsActive()) << "hidden behind the loading screen";
      PrototypeLogic& model = *PrototypeLogic::Instance();
      // Sets the phase as well as raising the event, so that both readers of the model and its
      // listeners see the match begin.
      model.SetCurrentMatchPhase(MatchPhase::Build);
      model.MatchPhaseChanged.Raise(MatchPhase::Build);
    });
    StepSeconds(0.5);
    In(client, [&] {
      ASSERT_TRUE(notice->IsActive());
      const std::string shown = notice->FindChild("Lines")->GetComponent<Text>()->GetText();
      EXPECT_THAT(shown, testing::HasSubstr(Loc::Get("Match/loadout_not_owned")));
      for (const std::string& line : c.lines) EXPECT_THAT(shown, testing::HasSubstr(line));
      // Removes the whole set of notices, so the next language finds only the one it builds
      // itself.
      notice->Parent()->Destroy();
      Localization::SetLanguage("English");
    });
    StepFrames(1);
  }
}

}  // namespace
}  // namespace vorrak
