/*
 * Speaks the lobby server's calls straight to the client's matchmaking, party and invitation
 * components and checks the state they keep and the events they raise. The fixture first registers
 * the account, connection and match settings as services, then builds the lobby scene, initialises
 * matchmaking and adds the three components as call listeners. Hear packs arguments and delivers
 * them as if the server had sent them. Each test subscribes before its first call and writes what
 * it hears into one shared list, so the list also shows the order across events.
 */
#include "content/match_settings.h"
#include "net/call_listeners.h"
#include "services/lobby/client_chat.h"
#include "services/lobby/lobby_connection_handler.h"
#include "services/lobby/lobby_invitations.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/lobby/lobby_party_callbacks.h"
#include "services/service.h"
#include "support/common/test_world.h"
#include "support/services/test_account.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The lobby services of a client that has no lobby: the test speaks the lobby's calls to them.
class LobbyCalls : public testing::Test {
 protected:
  static constexpr auto kOwnId = "me";

  LobbyCalls() {
    GameObject& services = world.Build(R"(
name: Services
LobbyConnectionHandler: {lobbies: settings/lobby_servers}
MatchSettings: {}
)");
    TestAccount& account = services.AddComponent<TestAccount>();
    // The account needs its id before the calls arrive, since the player's own entry in a party or
    // a room is recognised by it.
    account.Become(kOwnId, "Me");
    Service::SwapService<IAccount>(Handle<IAccount>(account));
    Service::SwapService<ILobbyConnecter>(
        Handle<ILobbyConnecter>(*services.GetComponent<LobbyConnectionHandler>()));
    Service::SwapService<MatchSettings>(services.GetComponent<MatchSettings>());

    GameObject& scene = world.Build(R"(
name: Lobby
LobbyMatchmaking: {}
LobbyPartyCallbacks: {}
LobbyInvitations: {}
)");
    matchmaking = scene.GetComponent<LobbyMatchmaking>();
    party = scene.GetComponent<LobbyPartyCallbacks>();
    invitations = scene.GetComponent<LobbyInvitations>();
    matchmaking->Init();
    for (Object* listener :
         std::initializer_list<Object*>{matchmaking.Get(), party.Get(), invitations.Get()}) {
      listeners.Add(*listener);
    }
  }

  // As the lobby's call arrives.
  template <class... Args>
  void Hear(std::string_view name, const Args&... args) {
    // The name is hashed and the arguments are packed in the order given, so their types and order
    // have to match what the receiver reads. That is why callers pass a std::string and not a
    // literal.
    listeners.Deliver(CallHash(name), BitStream::Of(args...), Peer::Server());
  }

  static LobbyPartyMember Member(std::string id, bool isLeader = false) {
    return {.accountID = id, .userName = id, .isLeader = isLeader};
  }
  static std::vector<std::string> Ids(const std::vector<LobbyPartyMember>& members) {
    std::vector<std::string> ids;
    for (const LobbyPartyMember& member : members) ids.push_back(member.accountID);
    return ids;
  }

  TestWorld world;
  CallListeners listeners;
  Handle<LobbyMatchmaking> matchmaking;
  Handle<LobbyPartyCallbacks> party;
  Handle<LobbyInvitations> invitations;
  std::vector<std::string> events;
};

TEST_F(LobbyCalls, ThePartyListPutsThePlayerFirstAndFollowsOnlyKnownMembers) {
  // Kept apart from the members the party stores, because this event hands over the server's order
  // while the stored list puts the player first.
  std::vector<std::string> joined;
  party->JoinedParty.Add(*party, [&](const auto& members) { joined = Ids(members); });
  party->PartyIDChanged.Add(*party, [&](const std::string& old, const std::string& now) {
    events.push_back("id " + old + ">" + now);
  });
  party->PartyUpdated.Add(*party,
                          [&](const auto& members) { events.push_back("updated " + Ids(members).front()); });
  party->InviteRightsChanged.Add(*party, [&](bool can, bool own, const std::string& id) {
    events.push_back(fmt::format("rights {} {} {}", can, own, id));
  });
  party->UserKicked.Add(
      *party, [&](const LobbyPartyMember& member) { events.push_back("kicked " + member.accountID); });

  // Sent as lead, bo, me and stored as me, lead, bo: the player moves to the front and the others
  // keep their order.
  Hear("OnJoinedParty", std::string("P"), std::vector{Member("lead", true), Member("bo"), Member(kOwnId)}, 3);
  EXPECT_THAT(joined, ElementsAre("lead", "bo", kOwnId));
  EXPECT_THAT(Ids(party->PartyMembers()), ElementsAre(kOwnId, "lead", "bo"));
  EXPECT_EQ(party->MaxSize(), 3);
  EXPECT_TRUE(party->IsInParty());

  Hear("UpdateParty", 7, std::vector{Member("lead", true), Member(kOwnId)});
  EXPECT_THAT(Ids(party->PartyMembers()), ElementsAre(kOwnId, "lead"));
  Hear("OnGrantedInviteRights", true, std::string(kOwnId));
  EXPECT_TRUE(party->CanInvite());
  // A kick of someone unknown raises no kick event, but a promotion of someone unknown still takes
  // the flag from the old leader.
  Hear("OnUserKicked", std::string("stranger"));
  Hear("OnUserPromoted", std::string("stranger"));
  EXPECT_THAT(party->PartyMembers(), testing::Each(testing::Field(&LobbyPartyMember::isLeader, false)))
      << "the former leader's flag stays cleared";
  Hear("OnUserPromoted", std::string(kOwnId));
  EXPECT_TRUE(party->IsLeader());
  Hear("OnUserKicked", std::string("lead"));
  // Closing empties the list and the party id, and outside a party the player counts as leader and
  // may invite.
  Hear("OnPartyClosed");

  EXPECT_THAT(events, ElementsAre("id >P", "updated me", "rights true true me", "updated me", "kicked lead",
                                  "id P>"));
  EXPECT_THAT(party->PartyMembers(), IsEmpty());
  EXPECT_TRUE(party->IsLeader()) << "a player in no party";
  EXPECT_TRUE(party->CanInvite());
}

TEST_F(LobbyCalls, AnInvitationStaysUntilItEndsAndAFullPartyDoesNotEndIt) {
  invitations->PartyFull.Add(*invitations, [&](const LobbyInvitations::Shared&, const std::string& partyId) {
    events.push_back("full " + partyId);
  });
  for (Event<LobbyInvitations::Shared>* ended :
       {&invitations->InvitationCanceled, &invitations->InvitationExpired}) {
    ended->Add(*invitations, [&](const LobbyInvitations::Shared& invitation) {
      events.push_back("end " + invitation->ID);
    });
  }

  // I1 comes from another player and I2 is the player's own; both kinds are kept in one list, here
  // in order of arrival.
  Hear("InvitationRecievedCallback", std::string("I1"), std::string("ann-id"), MatchType::TwoVsTwo,
       std::string("Ann"));
  Hear("InvitationCreatedCallback", std::string("I2"), std::string("bob-id"), MatchType::ThreeVsThree);
  Hear("PartyFullCallback", std::string("I1"), std::string("P"));
  Hear("InvitationError", std::string("Party not found."));
  // I9 was not announced before, so its end must raise no event and leave the two others in place.
  for (const char* call : {"InvitationCanceledCallback", "InvitationExpiredCallback"})
    Hear(call, std::string("I9"));
  EXPECT_THAT(invitations->GetAllInvitationIDs(), ElementsAre("I1", "I2"));
  EXPECT_TRUE(world.HasLogged("Party not found."));

  Hear("InvitationExpiredCallback", std::string("I1"));
  Hear("InvitationCanceledCallback", std::string("I2"));
  EXPECT_THAT(events, ElementsAre("full P", "end I1", "end I2"));
  EXPECT_THAT(invitations->GetAllInvitationIDs(), IsEmpty());
}

TEST_F(LobbyCalls, APartyThatLeavesMatchmakingStopsTheWaitAndLaterRoomsAreIgnored) {
  matchmaking->MatchmakingStarted.Add(*matchmaking, [&] { events.push_back("started"); });
  matchmaking->RoomUpdated.Add(
      *matchmaking, [&](const auto& room) { events.push_back(fmt::format("room {}", room.size())); });
  matchmaking->PartyLeftMatchmaking.Add(*matchmaking,
                                        [&](const std::string& who) { events.push_back("left " + who); });
  // The player's slot, 3, is what the match settings hold as the lane once the address has
  // arrived.
  const std::vector<PlayerLoadoutData> room{{.AccountID = kOwnId, .Slot = 3}, {.AccountID = "bo"}};

  matchmaking->StartMatchmaking();
  EXPECT_FALSE(matchmaking->IsMatchmaking()) << "no game type has been chosen";
  matchmaking->ChooseGameType(MatchType::ThreeVsThree);
  matchmaking->StartPartyMatchmaking();
  EXPECT_TRUE(matchmaking->IsMatchmaking());
  Hear("UpdateRoom", 0, room);
  // An empty name leaves the search running; the named one below ends it, so the same room sent
  // again adds no second `room 2`.
  Hear("PartyExitedMatchmaking", std::string());
  EXPECT_TRUE(matchmaking->IsMatchmaking()) << "a nameless exit is no exit";
  Hear("PartyExitedMatchmaking", std::string("bo"));
  Hear("UpdateRoom", 0, room);
  // The search has stopped, yet this call still reaches the match settings; three against three
  // makes 6 lanes.
  Hear("ConnectToGameServer", std::string("10.1.1.1"), 7777, room);
  // Gives a wait that had wrongly survived the frames it needs to log its line.
  world.StepFrames(3);

  EXPECT_THAT(events, ElementsAre("started", "room 2", "left bo"));
  EXPECT_EQ(Service::MatchSettings()->LanesToCreate, 6);
  EXPECT_EQ(Service::MatchSettings()->PlayerLaneID, 3) << "the address is kept, for all that";
  EXPECT_FALSE(world.HasLogged("Waiting for match scene load...")) << "the stopped wait does not go on";
}

}  // namespace
}  // namespace vorrak
