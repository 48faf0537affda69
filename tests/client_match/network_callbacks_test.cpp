#include "client_match/model/prototype_logic_network_callbacks.h"

#include "client_match/model/prototype_logic.h"
#include "engine/engine.h"
#include "net/network_view.h"
#include "support/units/arena.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// The server's calls to a client's match model, for units that the client cannot have.
struct NetworkCallbacks : testing::Test, Arena {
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

  LoggedWorld& client = *clients[0];
  Handle<NetworkView> logic;
};

TEST_F(NetworkCallbacks, AUnitOfAnUnknownTemplateOrAnUnknownViewIsLoggedAndLeftAlone) {
  constexpr ViewId kNewUnit{901};
  constexpr ViewId kNoSuchUnit{902};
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
  ASSERT_TRUE(Copy(0, straw));
  logic->Call("StartHoloTeleportAnimation", To::Others, straw, 0.0f, std::int16_t{0});
  StepSeconds(0.2);
  In(client, [&] { Copy(0, straw)->Host().Destroy(); });
  StepSeconds(2);
  EXPECT_FALSE(client.HasLogged("teleport null hero"));
}

}  // namespace
}  // namespace vorrak
