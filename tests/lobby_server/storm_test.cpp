// Random and hostile calls from players who keep connecting, dropping out and posing as each other.
#include "lobby_server/cluster/game_server_requestor.h"
#include "lobby_server/lobby_fixture.h"

namespace vorrak {
namespace {

using std::string;

constexpr int kPlayers = 8;

// Each seat holds one account at a time, played by whichever visitor arrived last. Visitors
// collect the room, party and invitation ids they are told, and Act feeds these back into later
// calls, often under a wrong name. The random numbers come from the seed alone, so adding or
// removing a single draw changes everything that follows in a run.
class LobbyStorm : public LobbyFixture, public testing::WithParamInterface<int>, public Object {
 protected:
  // The list must not be empty. Repeating a value in it makes that value more likely.
  template <class T>
  T Pick(const std::vector<T>& choices) {
    return choices[random.Next(static_cast<int>(choices.size()))];
  }

  // Mostly one of the latest that anyone has been told, so that many calls hit something real.
  string Recent(const std::vector<string>& ids) {
    const int count = static_cast<int>(ids.size());
    // The upper end is excluded: with 10 ids this picks index 6 to 9, and with one id it can only
    // be 0.
    return ids[random.Range(std::max(0, count - 4), count)];
  }

  // Also called while the seat's present visitor is still connected, which makes a second login on
  // the same account. The old visitor stays in the fixture's list and simply no longer acts.
  void Arrive(int seat) {
    Visitor& visitor = Join(fmt::format("player{}", seat));
    visitor.Heard.Add(*this, [this, &visitor](const string& call, BitStream arguments) {
      // Half of the pings go unanswered, so a second login sometimes meets a live holder and
      // sometimes a silent one.
      if (call == "LobbyPing" && random.Next(2)) visitor.Call("ReceivePing");
      if (call == "DenyConnection") visitor.link.Disconnect(Notify::Yes, 0);
      if (call == "RegisterLobbyRoom") roomIds.push_back(arguments.Read<string>());
      if (call == "PartyCreatedCallback") partyIds.push_back(arguments.Read<string>());
      if (call == "InvitationRecievedCallback") {
        invitationIds.push_back(arguments.Read<string>());
        if (random.Next(2)) visitor.Call("AcceptInvitation", visitor.id, invitationIds.back());
      }
      if (call.starts_with("Recieve") && call.ends_with("Message")) {
        arguments.Read<string>();
        const auto shownName = arguments.Read<string>();
        // Every chat call claims the name "bystander" while its text carries the sender's true
        // name. The two agree only if the lobby puts in the real name itself. Its own notices come
        // from "Oracle" and are exempt.
        if (shownName != "Oracle") EXPECT_EQ(arguments.Read<string>(), "from " + shownName);
      }
    });
    players[seat] = &visitor;
  }

  // The bystander is named in many calls, and makes none.
  void Act(Visitor& actor) {
    // One call in eight names the bystander, and one in five is made under that other id, so about
    // one in forty poses as the bystander.
    const string other = random.Next(8) ? Pick(players)->id : bystander.id;
    const string self = random.Next(5) ? actor.id : other;
    const std::shared_ptr<User> user = Server().users.GetWithID(self);
    const std::shared_ptr<Party> own = user ? Server().parties.GetWithUser(*user) : nullptr;
    // Three times in four this is the current party of whoever the actor claims to be, which gets
    // calls past the membership checks. Otherwise it may be someone else's party or one long
    // closed.
    const string party = own && random.Next(4) ? own->ID() : Recent(partyIds);
    const auto type = static_cast<MatchType>(Pick<int>({3, 4, 4, 5, 5, 2, 0, -7}));
    const bool flag = random.Next(2);
    const string text = "from " + actor.name;
    // The display name would turn into extra arguments if it were put on a command line as it is.
    const PlayerLoadoutData loadout{.AccountID = self, .DisplayName = "x -logfile key=1", .Slot = 99};

    // The calls capture the locals above by reference, so the chosen one has to run before Act
    // returns.
    const std::function<void()> acts[] = {
        [&] { actor.Call("UserConnectedToLobby", self, actor.name); },
        [&] {
          actor.Call("FindMatchForUser", loadout, Pick<int>({2, 4, 6, 0, -1, 999}), !random.Next(8), flag);
        },
        [&] { actor.Call("UserExitedMatchmaking", self); },
        [&] { actor.Call(flag ? "UserStartingMatch" : "UserDisconnectedFromGameServer", self); },
        [&] { actor.Call("PlayerReturnedToLobby", Recent(roomIds), self, party, flag); },
        [&] { actor.Call(flag ? "SetReady" : "SetUnready", Recent(roomIds), self); },
        [&] { actor.Call("CreateParty", self, type); },
        [&] { actor.Call("LeaveParty", party, self); },
        [&] { actor.Call(flag ? "KickUser" : "PromoteUser", party, other); },
        [&] { actor.Call("ChangeInviteRights", party, self, other, flag); },
        [&] { actor.Call("SetPartyMemberReady", party, flag, loadout); },
        [&] { actor.Call("RequestMatchmaking", party, self); },
        [&] { actor.Call("PlayerUpdatedPortrait", self, "portrait"); },
        [&] { actor.Call("InviteFriend", self, other, type); },
        [&] { actor.Call("InviteFriends", self, std::vector{other, self, string("nobody")}, type); },
        [&] { actor.Call("AcceptInvitation", self, Recent(invitationIds)); },
        [&] { actor.Call(flag ? "DeclineInvitation" : "CancelInvitation", self, Recent(invitationIds)); },
        [&] { actor.Call("BroadcastPartyMessage", party, "bystander", text); },
        [&] { actor.Call("BroadcastRoomMessage", Recent(roomIds), "bystander", text); },
        [&] { actor.Call("BroadcastPrivateMessage", other, "bystander", text, self); },
        [&] { actor.Call("RequestFriendsStatus", self, std::vector{other}, "", flag); },
        [&] { actor.Call("GrantNoobieItems", self); },
    };
    acts[random.Next(std::size(acts))]();
  }

  void CheckRegistriesAgree() {
    for (const Visitor* player : players) {
      const std::shared_ptr<User> user = Server().users.GetWithID(player->id);
      if (!user) continue;
      // Compares the objects and not just their ids: after a second login takes over, no party or
      // room may go on holding the user that was replaced.
      const auto isRegistered = [&](const auto& held) { return Server().users.GetWithID(held->id) == held; };
      if (const std::shared_ptr<Party> party = Server().parties.GetWithUser(*user)) {
        ASSERT_TRUE(party->HasMember(*user) && party->Leader());
        // The odd match types can give a party a MaxSize below 1, and its leader still has a seat.
        ASSERT_LE(party->Size(), std::max(party->MaxSize(), 1));
        ASSERT_TRUE(std::ranges::all_of(party->PartyMembers(), isRegistered));
        for (const auto& member : party->PartyMembers())
          ASSERT_EQ(Server().parties.GetWithUser(*member), party);
      }
      const auto rooms = Server().rooms.FindAllWithUser(*user);
      ASSERT_LE(rooms.size(), 1u);
      for (const auto& room : rooms) ASSERT_TRUE(std::ranges::all_of(room->Humans(), isRegistered));
    }
  }

  Random random{GetParam()};
  Visitor& bystander = Join("bystander");
  // The braces hold a size here, since an int cannot become a pointer: eight null seats. Arrive
  // has to fill them all before Act or the checks look at one.
  std::vector<Visitor*> players{kPlayers};
  // The lists begin with an empty id so that Recent has something to pick before anyone has been
  // told a real one.
  std::vector<string> roomIds{""};
  std::vector<string> partyIds{""};
  std::vector<string> invitationIds{""};
};

INSTANTIATE_TEST_SUITE_P(Seeds, LobbyStorm, testing::Values(1, 2, 3));

TEST_P(LobbyStorm, LeavesNothingBehindAndNobodyActsAsAnother) {
  // Varying delays let calls arrive after their sender, room or party has already gone.
  group.network.SetDelay(0, 0.2);
  for (int seat = 0; seat < kPlayers; ++seat) Arrive(seat);
  for (int frame = 0; frame < 1000; ++frame) {
    for (int calls = random.Next(6); calls > 0; --calls) Act(*Pick(players));
    const int seat = random.Next(kPlayers);
    if (random.Next(60) == 0) group.network.Cut(players[seat]->world);
    // One seat is looked at per frame, so a disconnected player stays away for a while and calls
    // still go out in their name.
    if (random.Next(150) == 0 || players[seat]->link.Status() == ConnectionStatus::Disconnected) Arrive(seat);
    group.StepFrames();
    // An ASSERT inside a helper ends just the helper, so this wrapper is needed to stop the whole
    // run at the first disagreement.
    ASSERT_NO_FATAL_FAILURE(CheckRegistriesAgree());
  }
  // Shows that the storm got somewhere: if every call had been refused, all the other checks would
  // pass without meaning anything.
  EXPECT_GT(Launched("key").size(), 3u);
  EXPECT_TRUE(lobby.world.HasLogged("and a party!"));

  const User& untouched = *Server().users.GetWithID(bystander.id);
  EXPECT_FALSE(untouched.loadout || untouched.isReady || untouched.isInMatch || untouched.isInMatchmaking);
  // These callbacks answer a player's own calls. InvitationRecievedCallback is left out because
  // others may well invite the bystander.
  for (const char* call :
       {"PartyCreatedCallback", "OnJoinedParty", "RegisterLobbyRoom", "LobbyPing",
        "InvitationCreatedCallback", "InvitationAcceptedCallback", "InvitationDeclinedCallback"}) {
    EXPECT_EQ(bystander.Count(call), 0) << call;
  }
  // The starter bundle contains sparks, so one GrantNoobieItems accepted in the bystander's name
  // would show here.
  EXPECT_EQ(backend.Uses(bystander.id, "spark"), 0);

  // The players vanish without a word, so the lobby has to notice by itself. 62 seconds also
  // outlast the minute an invitation lives.
  for (Visitor& visitor : visitors) visitor.link.Disconnect(Notify::No, 0);
  group.StepSeconds(62);
  EXPECT_EQ(Server().users.Count(), 0u);
  EXPECT_EQ(Server().rooms.Count(), 0u);
  EXPECT_EQ(Server().parties.Count(), 0u);
  EXPECT_EQ(Server().invitations.Count(), 0u);
  EXPECT_EQ(In(lobby.world, [] { return FindComponent<GameServerRequestor>()->PendingCount(); }), 0u);
}

}  // namespace
}  // namespace vorrak
