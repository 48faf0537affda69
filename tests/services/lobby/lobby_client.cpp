/*
 * Runs whole lobby clients, each in a world of its own inside one group, and writes down what
 * their lobby tells them. A client logs in, registers its services, builds the lobby scene and
 * subscribes to events of its connection, matchmaking, party, invitations and chat. Each such
 * event becomes one line of text, which tests take in portions through News or look for through
 * Heard. The fixture holds the backend and the lobby beside the clients and steps the group until
 * a client has connected.
 */
#include "services/lobby/lobby_client.h"

#include <fmt/format.h>

#include "services/service.h"
#include "support/services/test_account.h"

namespace vorrak {
namespace {

constexpr auto kServices = R"(
name: Services
LobbyConnectionHandler: {lobbies: settings/lobby_servers}
MatchSettings: {}
)";

constexpr auto kLobbyScene = R"(
name: Lobby
LobbyMatchmaking: {serverConfig: settings/match_server}
LobbyPartyCallbacks: {}
LobbyInvitations: {}
ClientChat: {}
)";

std::string Names(const LobbyPartyCallbacks::Members& members) {
  std::vector<std::string> names;
  for (const LobbyPartyMember& member : members) names.push_back(member.userName);
  return fmt::format("{}", fmt::join(names, ","));
}

}  // namespace

// The login uses `world`, so the class has to declare `world` before `login`: members are built in
// the order of declaration.
LobbyClient::LobbyClient(WorldGroup& group, TestBackend& backend, const std::string& name)
    : world(group.Add()), login(backend.LogIn(world, name)) {
  Do([&] {
    GameObject& services = world.Build(kServices);
    TestAccount& account = services.AddComponent<TestAccount>();
    account.Become(login.playerId, login.displayName);
    lobby = services.GetComponent<LobbyConnectionHandler>();
    settings = services.GetComponent<MatchSettings>();
    Service::SwapService<IAccount>(Handle<IAccount>(account));
    Service::SwapService<ILobbyConnecter>(Handle<ILobbyConnecter>(*lobby));
    Service::SwapService<MatchSettings>(settings);

    // The scene is built after the services are in place, so its components can find them from the
    // start.
    GameObject& scene = world.Build(kLobbyScene);
    matchmaking = scene.GetComponent<LobbyMatchmaking>();
    party = scene.GetComponent<LobbyPartyCallbacks>();
    invitations = scene.GetComponent<LobbyInvitations>();
    chat = scene.GetComponent<ClientChat>();
    matchmaking->Init();
    Record();
  });
}

// The event's own name comes first and its arguments after it, as in `RoomUpdated 2`. Heard
// compares whole lines, so a change of wording here breaks tests that search for them.
void LobbyClient::Record() {
  lobby->Connected.Add(*this, [this] { Note("Connected"); });
  lobby->Disconnected.Add(*this, [this] { Note("Disconnected"); });
  lobby->FailedToConnect.Add(*this, [this](const std::string& why) { Note("FailedToConnect " + why); });

  matchmaking->MatchmakingStarted.Add(*this, [this] { Note("MatchmakingStarted"); });
  matchmaking->RoomUpdated.Add(*this, [this](const std::vector<PlayerLoadoutData>& room) {
    Note(fmt::format("RoomUpdated {}", room.size()));
  });
  matchmaking->ReceivedMatchAddress.Add(*this, [this] { Note("ReceivedMatchAddress"); });
  matchmaking->PartyLeftMatchmaking.Add(
      *this, [this](const std::string& who) { Note("PartyLeftMatchmaking " + who); });

  party->PartyCreated.Add(*this, [this] { Note("PartyCreated"); });
  party->JoinedParty.Add(*this, [this](const auto& members) { Note("JoinedParty " + Names(members)); });
  party->PartyUpdated.Add(*this, [this](const auto& members) { Note("PartyUpdated " + Names(members)); });
  party->UserReadyStatusChanged.Add(*this, [this](const LobbyPartyMember& member) {
    Note(fmt::format("UserReadyStatusChanged {} {}", member.userName, member.isReady));
  });
  party->UserKicked.Add(*this,
                        [this](const LobbyPartyMember& member) { Note("UserKicked " + member.userName); });
  party->UserLeft.Add(*this, [this](const LobbyPartyMember& member) { Note("UserLeft " + member.userName); });
  party->PartyClosed.Add(*this, [this] { Note("PartyClosed"); });
  party->MatchmakingRequested.Add(*this, [this] { Note("MatchmakingRequested"); });
  party->PlayerReturned.Add(*this, [this](const std::string&) { Note("PlayerReturned"); });

  // Builds a listener that first stores the invitation and then notes the event. The inner lambda
  // copies the name, because the parameter is gone when the event is raised.
  const auto noteInvitation = [this](std::string event) {
    return [this, event](const LobbyInvitations::Shared& invitation) {
      lastInvitation = invitation;
      Note(event);
    };
  };
  invitations->InvitationCreated.Add(*this, noteInvitation("InvitationCreated"));
  invitations->InvitationRecieved.Add(*this, noteInvitation("InvitationRecieved"));
  invitations->InvitationCanceled.Add(*this, noteInvitation("InvitationCanceled"));
  invitations->InvitationExpired.Add(*this, noteInvitation("InvitationExpired"));
  invitations->InvitationAccepted.Add(
      *this, [this](const LobbyInvitations::Shared& invitation, const std::string& who) {
        lastInvitation = invitation;
        Note("InvitationAccepted " + who);
      });
  invitations->InvitationDeclined.Add(
      *this, [this](const LobbyInvitations::Shared& invitation, const std::string& who) {
        lastInvitation = invitation;
        Note("InvitationDeclined " + who);
      });
  invitations->FriendUnavailable.Add(*this,
                                     [this](const std::string& id) { Note("FriendUnavailable " + id); });

  // A line reads kind, id, name, colon, text, for example `Party p1 Ann: hello`.
  const auto noteMessage = [this](std::string kind) {
    return [this, kind](const std::string& id, const std::string& name, const std::string& text) {
      Note(fmt::format("{} {} {}: {}", kind, id, name, text));
    };
  };
  chat->PrivateMessageRecieved.Add(*this, noteMessage("Private"));
  chat->PartyMessageRecieved.Add(*this, noteMessage("Party"));
  chat->RoomMessageRecieved.Add(*this, noteMessage("Room"));
}

// Returns the lines added since the last call. With five lines of which three were reported, it
// gives the last two and sets the mark to 5, so a call right after it gives none.
std::vector<std::string> LobbyClient::News() {
  std::vector<std::string> news(lines.begin() + static_cast<std::ptrdiff_t>(linesReported), lines.end());
  linesReported = lines.size();
  return news;
}

// Searches the whole record, including lines that News has already handed out.
bool LobbyClient::Heard(const std::string& line) const {
  return std::ranges::find(lines, line) != lines.end();
}

LobbyClientFixture::LobbyClientFixture() : backend(TestBackend::SmallTitle()), lobby(group, backend) {
  group.frameSeconds = 0.1;
}

LobbyClient& LobbyClientFixture::Add(const std::string& name) {
  return clients.emplace_back(group, backend, name);
}

LobbyClient& LobbyClientFixture::Connect(const std::string& name) {
  LobbyClient& client = Add(name);
  client.Do([&] { EXPECT_TRUE(client.lobby->Connect()); });
  // The connection counts as made when `Connected` is noted, not when Connect returns, and the
  // whole group is stepped because the lobby has to take its turns too.
  EXPECT_TRUE(group.StepUntil([&] { return client.Heard("Connected"); }));
  group.StepFrames(2);
  return client;
}

void LobbyClientFixture::ClearNews() {
  // The returned lines are dropped: the call just moves the mark, and Heard still finds the old
  // lines.
  for (LobbyClient& client : clients) client.News();
}

}  // namespace vorrak
