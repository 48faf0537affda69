/*
 * Drives a lobby through bare links. Each Visitor has its own world, turns the hashes it receives
 * back into names, and keeps the calls in order of arrival. LobbyFixture steps all the worlds
 * together, so a helper that needs an answer must step the group between sending and reading. News
 * moves a mark along the kept calls, while Count and Find look at the whole history.
 */
#include "lobby_server/lobby_fixture.h"

#include "core/command_line_args_parser.h"
#include "net/backend/backend_client.h"

namespace vorrak {
namespace {

// All that a lobby may send.
constexpr std::string_view kCallNames[] = {"LobbyPing",
                                           "DenyConnection",
                                           "RegisterLobbyRoom",
                                           "UpdateRoom",
                                           "SetPlayerReady",
                                           "PartyExitedMatchmaking",
                                           "ConnectToGameServer",
                                           "PartyCreatedCallback",
                                           "OnJoinedParty",
                                           "UpdateParty",
                                           "OnUserReadyStatusChanged",
                                           "UserLeftParty",
                                           "OnUserKicked",
                                           "OnUserPromoted",
                                           "OnGrantedInviteRights",
                                           "OnMatchmakingRequested",
                                           "OnPartyClosed",
                                           "OnPlayerReturned",
                                           "LeftMatchEnded",
                                           "InvitationCreatedCallback",
                                           "InvitationRecievedCallback",
                                           "InvitationAcceptedCallback",
                                           "InvitationDeclinedCallback",
                                           "InvitationCanceledCallback",
                                           "InvitationExpiredCallback",
                                           "PartyFullCallback",
                                           "InvitationError",
                                           "FriendUnavailableCallback",
                                           "RecievePartyMessage",
                                           "RecieveRoomMessage",
                                           "RecievePrivateMessage",
                                           "RecievedFriendStatus",
                                           "GrantedVP",
                                           "ShowUnlockedBooster",
                                           "ShowBoosterError",
                                           "ShowDailyLoginReward",
                                           "GrantedNoobieItems",
                                           "ShowAdReward",
                                           "LeveledUp",
                                           "ErrorUpgradingCard"};

}  // namespace

Visitor::Visitor(World& world, int port, const backend::Login& account)
    : world(world), id(account.playerId), name(account.displayName) {
  // Listens before connecting, so that no message arrives unheard.
  link.Received.Add(*this, [this](ByteSpan message) {
    WireReader reader(message);
    // A hash cannot be turned back, so each known name is hashed until one matches. A call newly
    // sent by the lobby must join kCallNames before a visitor can take it.
    const auto known = std::ranges::find(kCallNames, reader.Word(), CallHash);
    // On a mismatch this fails the test and returns from the lambda, so the end iterator is not
    // dereferenced and nothing is kept or raised.
    ASSERT_NE(known, std::end(kCallNames));
    // The pair is copied out of the vector, so these names stay valid even if a listener's work
    // adds calls and the vector moves its storage.
    const auto [callName, arguments] = calls.emplace_back(*known, BitStream(reader.Rest()));
    Heard.Raise(callName, arguments);
  });
  // Runs inside the visitor's own world, the one its account was logged in to.
  In(world, [&] { link.Connect({"127.0.0.1", port}, BackendClient::Tokens(Audience::Lobby)); });
}

std::vector<std::string> Visitor::News() {
  std::vector<std::string> names;
  // With five calls kept and three reported, this gives the last two and moves the mark to five.
  // The calls themselves stay.
  for (; callsReported < calls.size(); ++callsReported) names.push_back(calls[callsReported].first);
  return names;
}

int Visitor::Count(std::string_view callName) const {
  return static_cast<int>(
      std::ranges::count_if(calls, [&](const auto& call) { return call.first == callName; }));
}

BitStream Visitor::Find(std::string_view callName) const {
  // Searches from the newest back, and returns a copy, so that reading the arguments leaves the
  // kept call as it was.
  for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
    if (call->first == callName) return call->second;
  }
  throw std::runtime_error(fmt::format("{} was never sent {}", name, callName));
}

// Members are built in the order the class declares them, so group and backend exist before the
// lobby that uses them. Visitors are declared last and so go first, before the worlds they refer
// to.
LobbyFixture::LobbyFixture(const TestLobbyOptions& options, const std::filesystem::path& title)
    : backend(title), lobby(group, backend, options) {
  group.frameSeconds = 0.1;
}

Visitor& LobbyFixture::Connect(const std::string& name) {
  World& world = group.Add();
  // The login is an argument, so it is done before the constructor connects. A deque keeps earlier
  // references valid as more visitors are added at its end.
  Visitor& visitor = visitors.emplace_back(world, Server().Port(), backend.LogIn(world, name));
  EXPECT_TRUE(group.StepUntil([&] { return visitor.link.Status() == ConnectionStatus::Connected; }));
  return visitor;
}

Visitor& LobbyFixture::Join(const std::string& name) {
  Visitor& visitor = Connect(name);
  visitor.Call("UserConnectedToLobby", visitor.id, visitor.name);
  group.StepFrames(2);
  return visitor;
}

std::string LobbyFixture::FormParty(MatchType type, const std::vector<Visitor*>& members) {
  // The list must not be empty, since its first entry leads.
  Visitor& leader = *members.front();
  leader.Call("CreateParty", leader.id, type);
  for (Visitor* member : std::span(members).subspan(1)) {
    leader.Call("InviteFriend", leader.id, member->id, type);
    // The invitation must have arrived before First reads it, or First throws. Inviting one member
    // at a time also makes the latest invitation the right one.
    group.StepFrames(2);
    member->Call("AcceptInvitation", member->id, member->First("InvitationRecievedCallback"));
  }
  group.StepFrames(2);
  // The latest such call is read, so a leader who made an earlier party still gets this one's id.
  const std::string partyId = leader.First("PartyCreatedCallback");
  for (Visitor* member : members) member->Call("SetPartyMemberReady", partyId, true, member->Loadout());
  group.StepFrames(2);
  // Marks the calls of every visitor as reported, members or not, so that the next News holds only
  // what follows the forming.
  ClearNews();
  return partyId;
}

void LobbyFixture::ClearNews() {
  // Called for its effect on the mark; the names are dropped, and First and Count still see the
  // old calls.
  for (Visitor& visitor : visitors) visitor.News();
}

std::vector<std::string> LobbyFixture::Launched(const std::string& key) {
  std::vector<std::string> values;
  for (LoggedWorld* instance : lobby.cluster.Instances()) {
    // Each instance is a world of its own, so the key is parsed inside it. The result has one
    // entry per instance, in the cluster's order.
    values.push_back(In(*instance, [&] { return CommandLineArgsParser::Parse(key); }));
  }
  return values;
}

}  // namespace vorrak
