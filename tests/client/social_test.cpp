// Two players in the real lobby scene, with one lobby server and one backend behind them both.
#include <memory>

#include <gmock/gmock.h>

#include "client/lobby_visit.h"
#include "content/settings/xp_level_progress.h"
#include "content/stores/asset_loader.h"
#include "content/stores/data_stores.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "lobby_server/matchmaking/room.h"
#include "lobby_server/parties/party.h"
#include "net/backend/server_operations.h"
#include "presentation/dialogs/status_window.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/lobby/lobby_invitations.h"
#include "services/lobby/lobby_party_callbacks.h"
#include "services/match/match_results_panel_manager.h"
#include "services/player/career.h"
#include "services/service.h"
#include "services/social/friends_list.h"
#include "services/social/social_service.h"
#include "ui/social_account/social/chat.h"
#include "ui/social_account/social/friends_list.h"
#include "ui/social_account/social/leaderboard.h"
#include "ui/social_account/social/lobby_disconnection_controller.h"
#include "ui/social_account/social/party.h"

namespace vorrak {
namespace {

// A logged-in player's client in the lobby scene of the town.
struct ResidentOptions {
  bool waitsForLobby = true;
  bool playsUnderGuestName = false;
  bool hasLoginRewardToday = true;
  // The lobby's matches are played by the real match server, and the client goes into the real match scene.
  bool playsMatches = false;
};

struct Resident : LobbyVisitor {
  Resident(LobbyTown& town, const std::string& name, ResidentOptions options = {})
      : LobbyVisitor(town, name,
                     {.playsUnderGuestName = options.playsUnderGuestName,
                      .playsMatches = options.playsMatches,
                      .hasLoginRewardToday = options.hasLoginRewardToday}) {
    if (options.waitsForLobby) {
      player.WaitUntil("the lobby link is up", [this] { return Do([this] { return link->IsConnected(); }); });
    }
  }

  const std::string& Name() const { return login.displayName; }

  void AddFriend(const Resident& other) {
    if (!player.Sees("Friends Page")) player.Click("Friends Button");
    player.WaitFor("Friends Page");
    player.Type("Name Field", other.Name());
    player.Click("Add Button");
    player.WaitUntil("the friend's row shows", [&] {
      return Do([&] {
        const auto& rows = FindComponent<FriendsListView>()->Rows();
        return std::ranges::any_of(rows, [&](const Handle<FriendButton>& row) {
          return row->Host().FindChild("Name")->GetComponent<Text>()->GetText() == other.Name();
        });
      });
    });
  }
};

TEST(Friends, APlayerWithNoFriendsIsToldHowToAddOne) {
  LobbyTown town;
  Resident ada(town, "ada");
  ada.player.Click("Friends Button");
  ada.player.WaitFor("Forever Alone");
  EXPECT_TRUE(ada.player.Sees("Add Button"));
  EXPECT_FALSE(ada.player.Sees("Friend Row"));
  EXPECT_FALSE(ada.player.Sees("Edit Button")) << "an empty list has nothing to edit";
}

// The device reaches nobody through a social network, so an invitation is sent to no one: the player hears
// that, in their language, and not that their connection failed.
TEST(Friends, InvitingFriendsThatReachesNobodySaysSoInThePlayersLanguage) {
  LobbyTown town;
  Resident ada(town, "ada");
  ada.Do([&] {
    GameObject& social = ada.world.Build(
        "{name: Social, FBService: {inviteTitle: Social/invite_title, inviteMessage: Social/invite_message}, "
        "LocalSocialNetwork: {}}");
    Service::SwapService<IFacebook>(Handle<IFacebook>(*social.GetComponent<FBService>()));
    Localization::SetLanguage("Spanish");
  });
  ada.player.Click("Friends Button");
  ada.player.Click("Invite Button");
  ada.player.WaitForText("No se invitó a ningún amigo.", 5);
  EXPECT_FALSE(ada.player.SeesText("No funcionó. Comprueba tu conexión y vuelve a intentarlo."));
  ada.Do([] { Localization::SetLanguage("English"); });
}

// A friendship either player makes stands for both: the one added finds it on their own page, even one they
// had opened before, and adding back says they are friends already.
TEST(Friends, AFriendAddedFindsTheFriendshipOnTheirOwnPageAndBothSeeEachOtherOnline) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  int notices = 0;
  ada.Do([&] {
    FindComponent<StatusWindow>(Inactive::Include)->MessageDisplayed.Add(ada.world, [&] { ++notices; });
  });
  bram.player.Click("Friends Button");
  bram.player.WaitFor("Forever Alone");
  bram.player.Click("Home");
  ada.AddFriend(bram);
  ada.player.WaitForText("You are now friends. You are on their list too.");
  EXPECT_EQ(notices, 1) << "one notice, with its words, and no empty one before it";
  EXPECT_TRUE(ada.player.Sees("Status Window/Icon"));
  EXPECT_FALSE(ada.player.Sees("Status Window/Error Icon"));
  // Everyone is offline until the lobby answers; bram is connected, so the row turns selectable.
  ada.player.WaitUntil("bram's row can be picked", [&] { return ada.player.CanClick("Friend Row"); }, 12);

  bram.player.Wait(1);
  bram.player.Click("Friends Button");
  bram.player.WaitUntil("ada's row can be picked", [&] { return bram.player.CanClick("Friend Row"); }, 12);
  EXPECT_TRUE(bram.player.SeesText(ada.Name()));
  EXPECT_FALSE(bram.player.Sees("Forever Alone"));
  bram.Do([] { Localization::SetLanguage("Spanish"); });
  bram.AddFriend(ada);
  bram.player.WaitForText("ada y tú ya sois amigos.");
  bram.Do([] { Localization::SetLanguage("English"); });

  // Shown again, the page asks every ten seconds, so a friend who goes offline greys out within one round.
  ada.player.Click("Home");
  // Longer than the page takes to go out and switch off.
  ada.player.Wait(1);
  ada.player.Click("Friends Button");
  bram.Do([&] { bram.link->Disconnect(true); });
  const Color grey{0x9A / 255.0f, 0xA3 / 255.0f, 0xCC / 255.0f, 1};
  ada.player.WaitUntil(
      "bram's row greys out",
      [&] {
        return ada.Do([&] { return FindObject("Friend Row/Name")->GetComponent<Text>()->color == grey; });
      },
      12);
}

// A friend who cannot be picked says why, in the player's language: searching, in a match, offline.
TEST(Friends, AFriendsRowSaysWhyTheFriendCanOrCannotBePicked) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  ada.AddFriend(bram);
  bram.AddFriend(ada);
  bram.player.Click("Home");
  // Shown again, the page asks the lobby every ten seconds.
  ada.player.Click("Home");
  ada.player.Wait(1);
  ada.player.Click("Friends Button");
  const auto rowSays = [&](const std::string& words) {
    ada.player.WaitUntil(
        "bram's row says " + words,
        [&] {
          return ada.Do(
              [&] { return FindObject("Friend Row/Status")->GetComponent<Text>()->GetText() == words; });
        },
        12);
  };
  rowSays("Online");
  bram.player.Click("Play");
  bram.player.Click("Practice Mode");
  bram.player.Click("Solo Side/Start Button");
  bram.player.WaitUntil("the match scene loads", [&] { return bram.IsIn("Match Loader Stand-in"); }, 10);
  rowSays("In a match");
  EXPECT_FALSE(ada.player.CanClick("Friend Row"));
  ada.Do([] { Localization::SetLanguage("Spanish"); });
  rowSays("En partida");
  bram.Do([&] { bram.link->Disconnect(true); });
  rowSays("Desconectado");
  ada.Do([] { Localization::SetLanguage("English"); });
  rowSays("Offline");
}

// The notice of a friend added stands clear of the form that added them, on every screen and in both
// languages.
TEST(Friends, TheNoticeOfAFriendAddedLeavesTheFormInSight) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  Resident cleo(town, "cleo");
  for (const auto& [language, other] :
       {std::pair<std::string, Resident*>{"English", &bram}, {"Spanish", &cleo}}) {
    SCOPED_TRACE(language);
    ada.Do([&] { Localization::SetLanguage(language); });
    ada.AddFriend(*other);
    ada.player.WaitFor("Status Window/Icon");
    for (const glm::ivec2& screen : {glm::ivec2(1280, 720), {1024, 768}, {2560, 1080}}) {
      SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
      ada.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
      ada.player.Frames(2);
      ada.Do([] {
        const Rect notice = FindObject("Status Window/Panel")->GetComponent<RectTransform>()->ScreenRect();
        for (const char* covered : {"Add Friend/Heading", "Name Field", "Email Field", "Add Button"}) {
          const Rect form = FindObject(covered)->GetComponent<RectTransform>()->ScreenRect();
          EXPECT_TRUE(notice.Intersection(form).IsEmpty())
              << "the notice (" << notice.min.x << ", " << notice.min.y << ")-(" << notice.max.x << ", "
              << notice.max.y << ") over " << covered << " (" << form.min.x << ", " << form.min.y << ")-("
              << form.max.x << ", " << form.max.y << ")";
        }
      });
    }
    ada.Do([] { Screen::SetResolution(1280, 720); });
    ada.player.WaitUntilGone("Status Window", 5);
  }
  ada.Do([] { Localization::SetLanguage("English"); });
}

TEST(Friends, RowsAreInNameOrderWhateverOrderTheyWereAddedIn) {
  LobbyTown town;
  for (const char* name : {"zora", "Bram", "mira"}) town.backend.CreatePlayer(name);
  Resident ada(town, "ada");
  ada.player.Click("Friends Button");
  std::size_t added = 0;
  for (const char* name : {"zora", "Bram", "mira"}) {
    ada.player.Type("Name Field", name);
    ada.player.Click("Add Button");
    ++added;
    ada.player.WaitUntil("the row is there", [&] {
      return ada.Do([] { return FindComponent<FriendsListView>()->Rows().size(); }) == added;
    });
  }
  const auto rows = ada.Do([] {
    std::vector<std::string> names;
    for (const Handle<FriendButton>& row : FindComponent<FriendsListView>()->Rows()) {
      names.push_back(row->Host().FindChild("Name")->GetComponent<Text>()->GetText());
    }
    return names;
  });
  EXPECT_EQ(rows, (std::vector<std::string>{"Bram", "mira", "zora"}));
}

TEST(Friends, RemovingTheLastFriendShowsTheEmptyListAgain) {
  LobbyTown town;
  town.backend.CreatePlayer("zora");
  Resident ada(town, "ada");
  ada.player.Click("Friends Button");
  ada.player.Type("Name Field", "zora");
  ada.player.Click("Add Button");
  ada.player.WaitFor("Friend Row");
  EXPECT_FALSE(ada.player.Sees("Friend Row/Remove"));

  ada.player.Click("Edit Button");
  ada.player.Click("Friend Row/Remove");
  ada.player.WaitFor("Forever Alone");
  EXPECT_FALSE(ada.player.Sees("Friend Row"));
  EXPECT_FALSE(ada.player.Sees("Edit Button")) << "nothing is left to edit";
  EXPECT_TRUE(ada.player.SeesText("Removed from your friends list.")) << "the notice says what happened";
  // Gone for the backend too, so a new visit of the page finds nobody.
  ada.player.Click("Home");
  ada.player.Wait(1);
  ada.player.Click("Friends Button");
  ada.player.WaitFor("Forever Alone");
}

TEST(Friends, TwoRemovalsTappedBeforeEitherAnswerTakeAwayBothRows) {
  LobbyTown town;
  for (const char* name : {"zora", "mira"}) town.backend.CreatePlayer(name);
  Resident ada(town, "ada");
  ada.player.Click("Friends Button");
  std::size_t added = 0;
  for (const char* name : {"zora", "mira"}) {
    ada.player.Type("Name Field", name);
    ada.player.Click("Add Button");
    ++added;
    ada.player.WaitUntil("the row is there", [&] {
      return ada.Do([] { return FindComponent<FriendsListView>()->Rows().size(); }) == added;
    });
  }
  ada.player.Click("Edit Button");
  // Both remove buttons are tapped within one frame, so the backend answers neither before the second.
  ada.Do([] {
    const std::vector<Handle<FriendButton>> rows = FindComponent<FriendsListView>()->Rows();
    for (const Handle<FriendButton>& row : rows) row->OnRemoveClick();
  });
  ada.player.WaitFor("Forever Alone");
  EXPECT_TRUE(ada.Do([] { return FindComponent<FriendsListView>()->Rows().empty(); }));
}

TEST(Friends, AnUnknownNameIsReportedAndAddsNoRow) {
  LobbyTown town;
  Resident ada(town, "ada");
  ada.player.Click("Friends Button");
  ada.player.Type("Name Field", "nobody_here");
  ada.player.Click("Add Button");
  ada.player.Wait(2);
  EXPECT_FALSE(ada.player.Sees("Friend Row"));
  EXPECT_TRUE(ada.player.Sees("Status Window"));
  // The notice goes by itself, so that it stands over nothing that comes later.
  ada.player.WaitUntilGone("Status Window", 5);
}

// The form's refusals that come from the backend are told in the player's language, and say why.
TEST(Friends, TheFormSaysInThePlayersLanguageWhyTheBackendAddedNobody) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  ada.AddFriend(bram);
  ada.Do([] { Localization::SetLanguage("Spanish"); });
  struct Case {
    std::string name;
    std::optional<TestBackend::Fault> fault;
    const char* shown;
  };
  const Case cases[] = {
      {bram.Name(), std::nullopt, "bram y tú ya sois amigos."},
      {"cleo", TestBackend::Fault::Unreachable,
       "No se pudo contactar con el servidor. Comprueba tu conexión y vuelve a intentarlo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.fault) town.backend.Fail("add-friend", *c.fault);
    ada.player.Type("Name Field", c.name);
    ada.player.Click("Add Button");
    ada.player.WaitForText(c.shown, 5);
    EXPECT_TRUE(ada.player.Sees("Status Window/Error Icon"));
    EXPECT_FALSE(ada.player.Sees("Status Window/Icon"));
    ada.player.WaitUntilGone("Status Window", 5);
    town.backend.Heal();
  }
  EXPECT_EQ(ada.Do([] { return FindComponent<FriendsListView>()->Rows().size(); }), 1u);
  ada.Do([] { Localization::SetLanguage("English"); });
}

TEST(Friends, TheFormSaysWhatIsWrongBeforeAskingTheBackend) {
  struct Case {
    const char* name;
    const char* email;
    const char* shown;
  };
  const Case cases[] = {
      {"", "", "Type a player name or an e-mail address first."},
      {"", "not-an-address", "That does not look like an e-mail address."},
      {"bram", "bram@example.org", "Type a player name or an e-mail address, not both."},
  };
  LobbyTown town;
  Resident ada(town, "ada");
  ada.player.Click("Friends Button");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ada.player.Type("Name Field", c.name);
    ada.player.Type("Email Field", c.email);
    const int asked = town.backend.CountRequests("friend");
    ada.player.Click("Add Button");
    ada.player.WaitForText(c.shown, 2);
    EXPECT_TRUE(ada.player.Sees("Status Window/Error Icon")) << "an error looks like one";
    EXPECT_FALSE(ada.player.Sees("Status Window/Icon"));
    EXPECT_EQ(town.backend.CountRequests("friend"), asked);
  }
}

// The player adds the friend, who is online, and opens their conversation.
void OpenChat(Resident& player, const Resident& other) {
  player.AddFriend(other);
  player.player.WaitUntil(
      "the friend's row can be picked", [&] { return player.player.CanClick("Friend Row"); }, 12);
  player.player.Click("Friend Row");
  player.player.WaitFor("Private Chat");
}

TEST(Chat, APrivateMessageReachesTheFriendAndComesBackToTheSender) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  OpenChat(ada, bram);
  ada.player.Type("Private Chat/Input Row/Message", "hold the left lane");
  ada.player.Click("Private Chat/Input Row/Send");

  // The receiver's friends page opens by itself with a conversation titled with the sender, in place of the
  // main menu, as the Friends button would open it, so that Back leads to the main menu again.
  bram.player.WaitForText("hold the left lane");
  EXPECT_TRUE(bram.player.SeesText(ada.Name()));
  ada.player.WaitForText("hold the left lane");
  bram.player.WaitUntilGone("Main Menu");
  bram.player.Click("Friends Page/Header/Back");
  bram.player.WaitUntilGone("Friends Page");
  EXPECT_TRUE(bram.player.Sees("Main Menu"));
}

TEST(Chat, AMessageToAFriendWhoHasGoneIsToldUndeliveredInThePlayersLanguage) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  OpenChat(ada, bram);
  ada.Do([] { Localization::SetLanguage("Spanish"); });
  bram.Do([&] { bram.link->Disconnect(true); });
  ada.player.Wait(1);
  ada.player.Type("Private Chat/Input Row/Message", "¿sigues ahí?");
  ada.player.Click("Private Chat/Input Row/Send");
  ada.player.WaitForText("Tu mensaje no se entregó, porque tu amigo no está conectado ahora.");
  EXPECT_TRUE(ada.player.SeesText("BRAM") || ada.player.SeesText(bram.Name()));
  EXPECT_FALSE(ada.player.SeesText("Oracle"));
  // The line has no sender, and no empty row stands for one.
  EXPECT_FALSE(ada.player.Sees("Private Chat/Line/Name"));
  ada.Do([] { Localization::SetLanguage("English"); });
}

// The host opens a party of the mode, two against two unless told, and invites the guest, who waits in the
// main menu: the lobby counts a player who has a party of their own, even of one, as taken.
void Invite(Resident& host, Resident& guest, const std::string& mode = "2v2") {
  if (guest.player.Sees("Friends Page")) guest.player.Click("Home");
  host.player.Click("Home");
  host.player.Click("Play");
  host.player.Click(mode + " Mode");
  host.player.WaitFor("Party " + mode);
  host.player.Click("Party " + mode + "/Controls/Add");
  host.player.WaitFor("Invite Window");
  host.player.WaitUntil("the guest can be invited", [&] { return host.player.CanClick(guest.Name()); }, 8);
  host.player.Click(guest.Name());
  host.player.Click("Invite Window/Panel/Close");
}

// Friends, which holds for both, and the guest has the host's invitation before them.
void InviteAFriend(Resident& host, Resident& guest, const std::string& mode = "2v2") {
  host.AddFriend(guest);
  Invite(host, guest, mode);
  guest.player.WaitFor("Dialog Window");
}

// Friends, in one party led by the host.
void FormParty(Resident& host, Resident& guest, const std::string& mode = "2v2") {
  InviteAFriend(host, guest, mode);
  guest.player.Click("Dialog Window/Panel/Buttons/Confirm");
  guest.player.WaitFor("Party " + mode);
  host.player.WaitForText(guest.Name());
}

std::size_t PartySize(Resident& each) {
  return each.Do([] { return FindComponent<LobbyPartyCallbacks>()->PartyMembers().size(); });
}

TEST(Party, TwoFriendsFormAPartyReadyUpAndSearchTogether) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  InviteAFriend(ada, bram);
  EXPECT_TRUE(bram.player.SeesText("ada invites you to a 2 vs 2 party"));
  bram.player.Click("Dialog Window/Panel/Buttons/Confirm");
  // Accepting opens the loadout page in the invitation's mode, with the inviter in the seats.
  bram.player.WaitFor("Party 2v2");
  bram.player.WaitForText(ada.Name());
  ada.player.WaitForText(bram.Name());
  EXPECT_EQ(PartySize(ada), 2u);
  EXPECT_EQ(PartySize(bram), 2u);
  EXPECT_TRUE(ada.player.Sees("Party 2v2/Seats/1/Leader"));
  // Both seats taken, the party offers nobody an invitation, and a member who may neither kick nor invite
  // has no empty row where the controls would be: the chat follows the seats.
  for (Resident* each : {&ada, &bram}) EXPECT_FALSE(each->player.Sees("Party 2v2/Controls/Add"));
  const auto [seats, chat, pixelsPerUnit] = bram.Do([] {
    GameObject& panel = FindComponent<PartyController>()->CurrentView()->Host();
    const auto screenRect = [&](const char* path) {
      return panel.FindChild(path)->GetComponent<RectTransform>()->ScreenRect();
    };
    return std::tuple{screenRect("Seats"), screenRect("Chat"), Canvas::Scale()};
  });
  EXPECT_NEAR(seats.min.y - chat.max.y, 16 * pixelsPerUnit, 2);

  // Ready, the guest may not walk out; ready again takes it back.
  bram.player.Click("Party 2v2/Ready Button");
  bram.player.WaitUntilGone("Leave Party");
  bram.player.Click("Party 2v2/Ready Button");
  bram.player.WaitFor("Leave Party");
  bram.player.Click("Party 2v2/Ready Button");
  bram.player.WaitUntilGone("Leave Party");
  ada.player.Wait(1);
  EXPECT_FALSE(ada.IsSearching());

  ada.player.Click("Party 2v2/Ready Button");
  for (Resident* each : {&ada, &bram}) each->player.WaitFor("Match Loading 2v2", 10);
  bram.player.WaitUntil("the lobby searches for the party", [&] { return bram.IsSearching(); });
}

// The notice that a friend was added still shows as the host opens its party and the friend joins: it stands
// clear of the party's heading and of the loadout's headings on every screen, in either language.
TEST(Party, TheLobbysNoticeLeavesThePartysHeadingInSight) {
  for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2560, 1080}}) {
    for (const char* language : {"English", "Spanish"}) {
      SCOPED_TRACE(fmt::format("{}x{} in {}", width, height, language));
      LobbyTown town;
      Resident ada(town, "ada");
      Resident bram(town, "bram");
      for (Resident* each : {&ada, &bram}) {
        each->Do([&] {
          Screen::SetResolution(width, height);
          Localization::SetLanguage(language);
        });
      }
      bram.AddFriend(ada);
      bram.player.Click("Home");
      ada.AddFriend(bram);
      ada.player.Click("Home");
      ada.player.Click("Play Button");
      ada.player.Click("2v2 Mode");
      ada.player.Click("Party 2v2/Controls/Add");
      ada.player.WaitUntil("bram can be invited", [&] { return ada.player.CanClick(bram.Name()); }, 8);
      ada.player.Click(bram.Name());
      ada.player.Click("Invite Window/Panel/Close");
      bram.player.WaitFor("Dialog Window");
      bram.player.Click("Dialog Window/Panel/Buttons/Confirm");
      ada.player.WaitForText(bram.Name());
      bram.player.WaitFor("Party 2v2");
      ASSERT_TRUE(ada.player.Sees("Status Window/Panel/Message")) << "the notice still shows";
      for (Resident* each : {&ada, &bram}) {
        if (!each->player.Sees("Status Window/Panel/Message")) continue;
        SCOPED_TRACE(each->Name());
        const auto covered = each->Do([] {
          const auto screenRect = [](const Handle<GameObject>& object) {
            return object->GetComponent<RectTransform>()->ScreenRect();
          };
          const Rect notice = screenRect(FindObject("Status Window")->FindChild("Panel"));
          const Handle<GameObject> team = FindObject("Loadout Page")->FindDescendant("Team");
          std::vector<std::string> names;
          for (const auto& [name, heading] :
               {std::pair{"the party's heading", FindObject("Party 2v2")->FindChild("Heading Row")},
                {"the hero's heading", team->FindChild("Hero Column/Heading")},
                {"the guardians' heading", team->FindChild("Guardian Column/Heading")}}) {
            if (!notice.Intersection(screenRect(heading)).IsEmpty()) names.emplace_back(name);
          }
          return names;
        });
        EXPECT_THAT(covered, testing::IsEmpty()) << "under the notice";
      }
    }
  }
}

// A guest's name lives only on their device, so nobody can add them by it; the guest can still add others and
// invite them, and an invitation whose inviter cannot be befriended is still there to take up.
TEST(Invitations, AGuestCannotBeAddedAndSaysWhyButTheirInvitationCanStillBeTakenUp) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident guest(town, "tablet", {.playsUnderGuestName = true});
  const auto whyNot = [](const std::string& name) {
    return name + " plays as a guest. A guest can be added as a friend once they register.";
  };
  const std::string why = whyNot(guest.Name());
  ada.player.Click("Friends Button");
  // A guest's name comes from the device, and may hold a run of digits that a chosen name may not.
  for (const std::string& name : {guest.Name(), std::string("Guest12127")}) {
    ada.player.Type("Name Field", name);
    ada.player.Click("Add Button");
    ada.player.WaitForText(whyNot(name));
    EXPECT_FALSE(ada.player.Sees("Friend Row"));
  }

  guest.AddFriend(ada);
  Invite(guest, ada);
  ada.player.WaitFor("Befriend Window");
  ada.player.Click("Befriend Window/Panel/Buttons/Add");
  ada.player.WaitForText(guest.Name() + " could not be added as a friend: " + why);
  EXPECT_TRUE(ada.player.SeesText(guest.Name() + " invites you to a 2 vs 2 party. Join them?"));
  ada.player.Click("Dialog Window/Panel/Buttons/Confirm");
  ada.player.WaitFor("Party 2v2");
  guest.player.WaitForText(ada.Name());
  EXPECT_EQ(PartySize(ada), 2u);
  EXPECT_EQ(PartySize(guest), 2u);
}

// A duel's party is a challenge between its two members, who see each other in it and then play each other.
TEST(Party, TwoFriendsInADuelsPartySeeEachOtherAndAreMatchedAgainstEachOther) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  InviteAFriend(ada, bram, "1v1");
  EXPECT_TRUE(bram.player.SeesText("ada invites you to a 1 vs 1 party. Join them?"));
  bram.player.Click("Dialog Window/Panel/Buttons/Confirm");
  bram.player.WaitFor("Party 1v1");
  for (Resident* each : {&ada, &bram}) {
    each->player.WaitUntil("both seats are taken", [&] {
      return each->Do([] {
        int taken = 0;
        for (const Handle<PartyMemberView>& seat : FindComponent<PartyController>()->CurrentView()->Seats())
          taken += !seat->ID().empty();
        return taken;
      }) == 2;
    });
    EXPECT_TRUE(each->player.SeesText(ada.Name()));
    EXPECT_TRUE(each->player.SeesText(bram.Name()));
    // A duel's party is full with its two players: there is nobody more to invite.
    EXPECT_FALSE(each->player.Sees("Party 1v1/Controls/Add"));
  }
  bram.player.Click("Party 1v1/Ready Button");
  bram.player.WaitUntilGone("Leave Party");
  ada.player.Click("Party 1v1/Ready Button");
  for (Resident* each : {&ada, &bram}) each->player.WaitFor("Match Loading 1v1", 10);
  const std::shared_ptr<User> user = town.lobby.Server().users.GetWithID(ada.login.playerId);
  ASSERT_TRUE(user);
  const auto rooms = town.lobby.Server().rooms.FindAllWithUser(*user);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_TRUE(rooms.front()->IsFriendChallenge());
  EXPECT_EQ(rooms.front()->HumanCount(), 2);
}

TEST(Invitations, AnInvitationIsAskedInTheGuestsLanguage) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  ada.AddFriend(bram);
  bram.AddFriend(ada);
  bram.Do([] { Localization::SetLanguage("Spanish"); });
  Invite(ada, bram);
  bram.player.WaitForText("ada te invita a un grupo 2 contra 2. ¿Te unes?");
  bram.Do([] { Localization::SetLanguage("English"); });
}

TEST(Party, APortraitChosenByAMemberReachesTheRestOfTheParty) {
  constexpr auto kPortrait = "face_portrait_03";
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  FormParty(ada, bram);
  // Ready, the lobby holds bram's loadout, which carries the portrait.
  bram.player.Click("Party 2v2/Ready Button");
  bram.player.WaitUntilGone("Leave Party");

  bram.player.Click("Home");
  bram.player.Click("Portraits Button");
  bram.player.WaitFor("Portraits Page");
  bram.player.Click(std::string("Portrait Button ") + kPortrait);
  bram.player.Click("Choose Portrait Button");
  const std::string bramId = bram.login.playerId;
  ada.player.WaitUntil("the party shows bram's new portrait", [&] {
    return ada.Do([&] {
      for (const LobbyPartyMember& member : FindComponent<LobbyPartyCallbacks>()->PartyMembers())
        if (member.accountID == bramId && member.loadout && member.loadout->PortraitID == kPortrait)
          return true;
      return false;
    });
  });
}

// The member readies, then the leader, and the lobby fills the room with bots after a while: both load the
// same match, played by a stand-in.
void ReadyUpForAStandInMatch(Resident& leader, Resident& member) {
  member.player.Click("Party 2v2/Ready Button");
  member.player.WaitUntilGone("Leave Party");
  leader.player.Click("Party 2v2/Ready Button");
  for (Resident* each : {&leader, &member})
    each->player.WaitUntil("the match loads", [&] { return each->IsIn("Match Loader Stand-in"); }, 40);
}

// As the end of a won match does, through the loading screen.
void ComeBackWithAWin(Resident& each) {
  each.Do([&] {
    MatchResultsPanelManager::MatchResultValues() = {{.matchWon = true,
                                                      .accountID = each.login.playerId,
                                                      .userName = each.Name(),
                                                      .team = TEAM_ID::TeamA}};
    Service::LoadingScreen()->LoadLobby();
  });
}

TEST(Party, APartyPlaysAMatchTogetherAndComesBackToItsSeats) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  FormParty(ada, bram);
  bram.player.Type("Party 2v2/Chat/Input Row/Message", "good luck");
  bram.player.Click("Party 2v2/Chat/Input Row/Send");
  ada.player.WaitForText("good luck");
  ReadyUpForAStandInMatch(ada, bram);
  const std::string partyId = ada.Do([] { return Service::LobbyConnector()->CurrentParty; });
  EXPECT_FALSE(partyId.empty());
  EXPECT_EQ(bram.Do([] { return Service::LobbyConnector()->CurrentParty; }), partyId);

  for (Resident* each : {&ada, &bram}) ComeBackWithAWin(*each);
  const auto seated = [](Resident& each) {
    return each.Do([] {
      std::vector<std::string> ids;
      Handle<PartyController> party = FindComponent<PartyController>();
      if (!party) return ids;  // the lobby is still loading
      Handle<PartyMembersView> panel = party->CurrentView();
      if (!panel) return ids;
      for (const Handle<PartyMemberView>& seat : panel->Seats()) {
        if (!seat->ID().empty()) ids.push_back(seat->ID());
      }
      return ids;
    });
  };
  // Continue on the results leads back to the party's own page, not to the main menu.
  for (Resident* each : {&ada, &bram}) {
    each->player.WaitFor("Match Results 2v2");
    each->player.Click("Continue Button");
    each->player.WaitFor("Party 2v2/Ready Button");
    EXPECT_TRUE(each->player.Sees("Loadout Page"));
  }
  for (Resident* each : {&ada, &bram}) {
    each->player.WaitUntil("the party is back in its seats", [&] { return seated(*each).size() == 2; }, 10);
    // The party chat is bound to the party again, and holds what was said before the match.
    EXPECT_TRUE(each->Do([&] { return bool(FindComponent<ChatController>()->GetByID(partyId)); }));
    EXPECT_TRUE(each->player.SeesText("good luck"));
  }
}

// Back from the party's match on the party's page, where it waits for its members, a day's prompt that is due
// holds back; it comes once the player has left the page.
TEST(Party, ADuePromptLeavesThePartysPageToItsMembers) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  FormParty(ada, bram);
  ReadyUpForAStandInMatch(ada, bram);
  // Ada has played enough to be asked about notifications.
  town.backend.Ask(backend::UpdatePlayerData{.playerId = ada.login.playerId, .data = {{"TotalPlayed", "2"}}});
  ada.Refetch();
  for (Resident* each : {&ada, &bram}) ComeBackWithAWin(*each);
  for (Resident* each : {&bram, &ada}) {
    each->player.WaitFor("Match Results 2v2");
    each->player.Click("Continue Button");
    each->player.WaitFor("Party 2v2/Ready Button");
  }
  ada.player.Wait(6);
  EXPECT_FALSE(ada.player.Sees("Notifications Prompt"));
  ada.player.Click("Home");
  ada.player.WaitFor("Notifications Prompt", 10);
}

// Bram leaves a rated duel and waits in the lobby; the outcome reaches him once Ada has played it to its end
// and its match server has ended.
TEST(Duel, WhoLeftARatedDuelSeesWhatItEarnedInTheLobbyOnceItsMatchServerHasEnded) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  // The catalogue, as the title screen reads it, names the level's reward.
  bram.Refetch();
  for (Resident* each : {&ada, &bram}) {
    each->player.Click("Play");
    each->player.Click("1v1 Mode");
    each->player.Click("Party 1v1/Ready Button");
  }
  for (Resident* each : {&ada, &bram}) {
    each->player.WaitUntil("the match loads", [&] { return each->IsIn("Match Loader Stand-in"); }, 40);
  }
  // As leaving a match does: back to the lobby with no results.
  bram.Do([] { Service::LoadingScreen()->LoadLobby(); });
  bram.player.WaitFor("Play", 20);
  bram.player.WaitUntil("the lobby hears he left", [&] {
    return town.lobby.world.HasLogged(fmt::format("User {} returned to lobby scene.", bram.login.playerId));
  });
  const std::string vp = "Top Bar/Row/Standard Currency/Label";
  const std::string before = bram.player.TextOf(vp);

  // What the match server writes for him as the match ends: a win, experience of level 2 and its reward,
  // credits and rating.
  const int xp = bram.Do([] {
    int least = 0;
    while (XpLevelProgress::GetLevel(least) < 2) ++least;
    return least;
  });
  const std::string& id = bram.login.playerId;
  town.backend.Ask(backend::UpdatePlayerData{
      .playerId = id, .data = {{"PlayerXp", std::to_string(xp)}, {"TotalWins", "1"}, {"TotalPlayed", "1"}}});
  town.backend.Ask(backend::GrantItem{id, "level_reward_bronze"});
  town.backend.Ask(backend::AddCurrency{id, "VP", 84});
  town.backend.Ask(backend::UpdateUserStatistics{id, {{"Rating", 48}}});
  bram.player.Wait(1);
  EXPECT_EQ(bram.player.TextOf(vp), before) << "nothing is read while the match goes on";

  ada.Do([&] {
    MatchResultsPanelManager::MatchResultValues() = {
        {.accountID = ada.login.playerId, .userName = ada.Name(), .team = TEAM_ID::TeamA}};
    Service::LoadingScreen()->LoadLobby();
  });
  bram.player.Wait(1);
  EXPECT_FALSE(bram.player.Sees("Level Up")) << "the match server has not ended yet";
  // As the match server does once its players have their results.
  ASSERT_EQ(town.lobby.cluster.Instances().size(), 1u);
  In(*town.lobby.cluster.Instances().front(), [] { World::Current().Quit(); });
  bram.player.WaitFor("Level Up", 20);
  EXPECT_EQ(bram.player.TextOf(vp), std::to_string(town.backend.Balance(id, "VP")));
  bram.player.WaitFor("Level Reward Window", 10);
  EXPECT_EQ(bram.player.TextOf("Level Reward Window/Panel/Name"), "Bronze Booster");
  bram.player.Click("Level Reward Window/Panel/Continue");
  bram.player.WaitUntilGone("Level Reward Window", 5);
  const auto [level, rating, played, wins] = bram.Do([] {
    const Career& career = *Service::Career();
    return std::tuple(career.Level(), career.Rating(), career.TotalPlayed(), career.Victories());
  });
  EXPECT_EQ(level, 2);
  EXPECT_EQ(rating, 48);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(ada.player.Sees("Level Up")) << "who saw the end had the results page instead";
}

// The member readies first, then the leader, and both load the party's match.
void ReadyUpAndStartTheMatch(Resident& leader, Resident& member) {
  member.player.Click("Party 2v2/Ready Button");
  member.player.WaitUntilGone("Leave Party");
  leader.player.Click("Party 2v2/Ready Button");

  // The lobby fills the other team with bots, and both load the one match on the real match server.
  for (Resident* each : {&leader, &member}) each->player.WaitFor("Match Loading 2v2", 40);
  for (Resident* each : {&leader, &member})
    each->player.WaitUntil("the match scene loads", [&] { return each->IsIn("Match UI"); }, 60);
}

// Two idle players lose their lanes to the bots; the server ends the match for both.
void PlayToTheEnd(Resident& leader, Resident& member) {
  for (Resident* each : {&leader, &member}) {
    each->player.WaitUntil(
        "the match is over",
        [&] { return each->Do([] { return MatchResultsPanelManager::HasMatchResults(); }); }, 900);
  }
}

// From the end of the match to its results, whose rows hold the player first, then the team-mate.
void ReadTheResults(Resident& each, const Resident& mate) {
  each.player.Click("End Banner/Banner/Panel/Continue");
  each.player.WaitFor("Match Results 2v2", 60);
  const std::string rows = "Match Results 2v2/Body/Teams/Rows/";
  each.player.WaitUntil("the rows fill",
                        [&] { return each.player.TextOf(rows + "Player 1/Who/Name") == each.Name(); });
  EXPECT_EQ(each.player.TextOf(rows + "Player 2/Who/Name"), mate.Name());
}

// Through the results to the party's page.
void ComeBackThroughTheResults(Resident& each, const Resident& mate) {
  ReadTheResults(each, mate);
  each.player.Click("Continue Button");
  each.player.WaitFor("Party 2v2");
}

TEST(Party, APartyPlaysARealTwoAgainstTwoSeesItsResultsAndComesBackToItsParty) {
  LobbyTown town(/*playsMatches=*/true);
  Resident ada(town, "ada", {.playsMatches = true});
  Resident bram(town, "bram", {.playsMatches = true});
  FormParty(ada, bram);
  const std::string partyId = ada.Do([] { return Service::LobbyConnector()->CurrentParty; });
  ASSERT_FALSE(partyId.empty());
  const int adaBalance = town.backend.Balance(ada.login.playerId, "VP");
  const int bramBalance = town.backend.Balance(bram.login.playerId, "VP");
  ReadyUpAndStartTheMatch(ada, bram);
  for (Resident* each : {&ada, &bram}) {
    EXPECT_EQ(each->Do([&] { return each->settings->MatchType; }), MatchType::TwoVsTwo);
    const std::vector<PlayerLoadoutData> seats = each->Do([&] { return each->settings->PlayersInMatch; });
    EXPECT_EQ(seats.size(), 4u);
    for (const Resident* member : {&ada, &bram}) {
      EXPECT_TRUE(std::ranges::any_of(
          seats, [&](const PlayerLoadoutData& seat) { return seat.AccountID == member->login.playerId; }))
          << member->Name() << " has a seat in " << each->Name() << "'s match";
    }
  }

  PlayToTheEnd(ada, bram);
  // The member comes back first, while the leader still looks at the end of the match: the lobby lists
  // only those back, yet the party waits on its page for the leader rather than breaking up.
  for (Resident* each : {&bram, &ada}) {
    ComeBackThroughTheResults(*each, each == &ada ? bram : ada);
    EXPECT_EQ(each->Do([] { return Service::LobbyConnector()->CurrentParty; }), partyId) << each->Name();
  }

  // Even a lost match pays each member.
  EXPECT_GT(town.backend.Balance(ada.login.playerId, "VP"), adaBalance);
  EXPECT_GT(town.backend.Balance(bram.login.playerId, "VP"), bramBalance);

  // Continue leads each back to the party's page, in the mode it played.
  for (Resident* each : {&ada, &bram}) {
    each->player.WaitFor("Party 2v2");
    each->player.WaitUntil("the team-mate's seat", [&] {
      return each->player.TextOf("Party 2v2/Seats/2/Name") == (each == &ada ? bram : ada).Name();
    });
    EXPECT_EQ(PartySize(*each), 2u);
    EXPECT_EQ(each->Do([] { return Service::LobbyConnector()->CurrentParty; }), partyId);
  }
  // The leader still leads: a picked seat offers the kick. The party is still full, so it offers no
  // invitation.
  EXPECT_TRUE(ada.player.Sees("Party 2v2/Seats/1/Leader"));
  EXPECT_FALSE(ada.player.Sees("Party 2v2/Controls/Add"));
  ada.player.Click("Party 2v2/Seats/2");
  ada.player.WaitFor("Party 2v2/Controls/Kick");
  ada.player.Click("Party 2v2/Seats/2");
  ada.player.Type("Party 2v2/Chat/Input Row/Message", "good game, again?");
  ada.player.Click("Party 2v2/Chat/Input Row/Send");
  for (Resident* each : {&ada, &bram}) each->player.WaitForText("good game, again?");
  // Nobody is still marked ready from the last match: the party readies up afresh and searches together.
  EXPECT_TRUE(bram.player.Sees("Leave Party"));
  bram.player.Click("Party 2v2/Ready Button");
  bram.player.WaitUntilGone("Leave Party");
  ada.player.Click("Party 2v2/Ready Button");
  for (Resident* each : {&ada, &bram}) each->player.WaitFor("Match Loading 2v2", 10);
}

// Whoever comes back first, leader or member, and readies while the other still reads the match's results:
// the other's seat is theirs still and says where they are, ready is the party's, not a search alone that
// would break the party up, and the party searches together once the other is back and ready too.
TEST(Party, WhoComesBackFirstAndReadiesWaitsForTheRestOfThePartyInsteadOfSearchingAlone) {
  for (const bool leaderFirst : {true, false}) {
    SCOPED_TRACE(leaderFirst ? "the leader comes back first" : "the member comes back first");
    LobbyTown town(/*playsMatches=*/true);
    Resident ada(town, "ada", {.playsMatches = true});
    Resident bram(town, "bram", {.playsMatches = true});
    FormParty(ada, bram);
    Resident& first = leaderFirst ? ada : bram;
    Resident& last = leaderFirst ? bram : ada;
    const std::string partyId = ada.Do([] { return Service::LobbyConnector()->CurrentParty; });
    ReadyUpAndStartTheMatch(ada, bram);
    PlayToTheEnd(ada, bram);

    ReadTheResults(last, first);
    ComeBackThroughTheResults(first, last);
    // The team-mate's seat is theirs still, and says where they are; the full party offers no invitation.
    const std::string mateSeat = "Party 2v2/Seats/2/";
    first.player.WaitUntil("the team-mate's seat", [&] {
      return first.player.TextOf(mateSeat + "Name") !=
             first.Do([] { return Localization::Get("Party/open_seat"); });
    });
    EXPECT_EQ(
        first.player.TextOf(mateSeat + "Name"),
        Replace(first.Do([] { return Localization::Get("Party/still_on_results"); }), "<name>", last.Name()));
    EXPECT_EQ(first.player.Sees(mateSeat + "Leader"), !leaderFirst) << "the leader's crown stays on its seat";
    EXPECT_FALSE(first.player.Sees("Party 2v2/Controls/Add"));
    first.player.Type("Party 2v2/Chat/Input Row/Message", "back, waiting for you");
    first.player.Click("Party 2v2/Chat/Input Row/Send");
    first.player.WaitForText("back, waiting for you");
    first.player.Click("Party 2v2/Ready Button");
    first.player.WaitUntilGone("Leave Party");
    first.player.Wait(2);
    EXPECT_FALSE(first.IsSearching()) << "no search starts without the team-mate";
    EXPECT_FALSE(first.player.Sees("Match Loading 2v2"));
    EXPECT_EQ(first.Do([] { return Service::LobbyConnector()->CurrentParty; }), partyId);

    last.player.Click("Continue Button");
    last.player.WaitFor("Party 2v2");
    last.player.WaitForText(first.Name());
    EXPECT_EQ(PartySize(last), 2u);
    first.player.WaitUntil("the team-mate is back in their seat",
                           [&] { return first.player.TextOf(mateSeat + "Name") == last.Name(); });
    // The chat written in while the other was away is the party's still.
    last.player.Type("Party 2v2/Chat/Input Row/Message", "here");
    last.player.Click("Party 2v2/Chat/Input Row/Send");
    first.player.WaitForText("here");
    EXPECT_TRUE(first.player.Sees("back, waiting for you"));
    last.player.Click("Party 2v2/Ready Button");
    for (Resident* each : {&ada, &bram}) each->player.WaitFor("Match Loading 2v2", 10);
    EXPECT_EQ(last.Do([] { return Service::LobbyConnector()->CurrentParty; }), partyId);
  }
}

// A team-mate who leaves the party while the player is still in its match holds no seat once the player is
// back: alone in the party, the player goes to the main menu and searches alone.
TEST(Party, ATeamMateWhoLeftDuringTheMatchHoldsNoSeatOnceThePlayerIsBack) {
  LobbyTown town(/*playsMatches=*/true);
  Resident ada(town, "ada", {.playsMatches = true});
  Resident bram(town, "bram", {.playsMatches = true});
  FormParty(ada, bram);
  ReadyUpAndStartTheMatch(ada, bram);
  PlayToTheEnd(ada, bram);

  ComeBackThroughTheResults(bram, ada);
  bram.player.Click("Leave Party");
  bram.player.WaitUntil("bram is out of the party", [&] {
    return bram.Do([] { return Service::LobbyConnector()->CurrentParty.empty(); });
  });
  ada.player.Wait(1);
  ReadTheResults(ada, bram);
  ada.player.Click("Continue Button");
  const std::string awayText =
      Replace(ada.Do([] { return Localization::Get("Party/still_on_results"); }), "<name>", bram.Name());
  ada.player.Click("Play");
  ada.player.Click("2v2 Mode");
  ada.player.WaitFor("Party 2v2");
  ada.player.Wait(1);
  EXPECT_FALSE(ada.player.SeesText(awayText));
  EXPECT_EQ(ada.player.TextOf("Party 2v2/Seats/2/Name"),
            ada.Do([] { return Localization::Get("Party/open_seat"); }));
  ada.player.Click("Party 2v2/Ready Button");
  ada.player.WaitUntil("ada searches alone", [&] { return ada.IsSearching(); });
}

// Two of a party of three are back from its match while the third still reads the results: the third's seat
// is kept and says so, and the two who ready up wait for the third rather than search without them.
TEST(Party, APartyOfThreeWaitsForItsLastMemberBackBeforeItSearchesAgain) {
  LobbyTown town(/*playsMatches=*/true);
  Resident ada(town, "ada", {.playsMatches = true});
  Resident bram(town, "bram", {.playsMatches = true});
  Resident cara(town, "cara", {.playsMatches = true});
  ada.AddFriend(cara);
  cara.AddFriend(ada);
  FormParty(ada, bram, "3v3");
  Invite(ada, cara, "3v3");
  cara.player.WaitFor("Dialog Window");
  cara.player.Click("Dialog Window/Panel/Buttons/Confirm");
  cara.player.WaitFor("Party 3v3");
  ada.player.WaitForText(cara.Name());
  const std::string partyId = ada.Do([] { return Service::LobbyConnector()->CurrentParty; });
  for (Resident* each : {&bram, &cara}) {
    each->player.Click("Party 3v3/Ready Button");
    each->player.WaitUntilGone("Leave Party");
  }
  ada.player.Click("Party 3v3/Ready Button");
  for (Resident* each : {&ada, &bram, &cara}) {
    each->player.WaitUntil("the match scene loads", [&] { return each->IsIn("Match UI"); }, 60);
  }
  for (Resident* each : {&ada, &bram, &cara}) {
    each->player.WaitUntil(
        "the match is over",
        [&] { return each->Do([] { return MatchResultsPanelManager::HasMatchResults(); }); }, 900);
  }

  const std::string awayText =
      Replace(ada.Do([] { return Localization::Get("Party/still_on_results"); }), "<name>", cara.Name());
  for (Resident* each : {&ada, &bram}) {
    each->player.Click("End Banner/Banner/Panel/Continue");
    each->player.WaitFor("Match Results 3v3", 60);
    each->player.Click("Continue Button");
    each->player.WaitFor("Party 3v3");
  }
  for (Resident* each : {&ada, &bram}) {
    each->player.WaitForText(awayText);
    EXPECT_FALSE(each->player.SeesText(each->Do([] { return Localization::Get("Party/open_seat"); })));
  }
  for (Resident* each : {&bram, &ada}) {
    each->player.Click("Party 3v3/Ready Button");
    each->player.WaitUntilGone("Leave Party");
  }
  ada.player.Wait(2);
  for (Resident* each : {&ada, &bram}) {
    EXPECT_FALSE(each->IsSearching()) << each->Name() << ": no search starts without cara";
    EXPECT_FALSE(each->player.Sees("Match Loading 3v3")) << each->Name();
  }

  cara.player.Click("End Banner/Banner/Panel/Continue");
  cara.player.WaitFor("Match Results 3v3", 60);
  cara.player.Click("Continue Button");
  cara.player.WaitFor("Party 3v3");
  for (Resident* each : {&ada, &bram}) {
    each->player.WaitUntil("cara is back in her seat", [&] { return !each->player.SeesText(awayText); });
    EXPECT_TRUE(each->player.SeesText(cara.Name()));
  }
  cara.player.Click("Party 3v3/Ready Button");
  for (Resident* each : {&ada, &bram, &cara}) each->player.WaitFor("Match Loading 3v3", 10);
  EXPECT_EQ(cara.Do([] { return Service::LobbyConnector()->CurrentParty; }), partyId);
}

// A party plays only the mode it was made for. Picking another mode leaves it for a party of one in that
// mode, on both clients and in the lobby, so that ready starts each player's own search of that mode.
TEST(Party, APartyThatPicksAnotherModeBreaksUpAndEachPlayerSearchesThatModeAlone) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  FormParty(ada, bram);
  const std::string twoAgainstTwo = ada.Do([] { return Service::LobbyConnector()->CurrentParty; });
  const std::string ownSeat = "Match Loading 1v1/Body/Seats/Own Team/You/Player/Name";
  for (Resident* each : {&ada, &bram}) {
    Resident& other = each == &ada ? bram : ada;
    each->player.Click("Home");
    each->player.Click("Play");
    each->player.Click("1v1 Mode");
    each->player.WaitFor("Party 1v1");
    each->player.WaitUntil("a party of one of its own", [&] {
      const std::string party = each->Do([] { return Service::LobbyConnector()->CurrentParty; });
      return !party.empty() && party != twoAgainstTwo && PartySize(*each) == 1;
    });
    EXPECT_FALSE(each->player.SeesText(other.Name()));
    const auto user = town.lobby.Server().users.GetWithID(each->login.playerId);
    ASSERT_TRUE(user);
    const auto lobbyParty = town.lobby.Server().parties.GetWithUser(*user);
    ASSERT_TRUE(lobbyParty);
    EXPECT_EQ(lobbyParty->Size(), 1);
    EXPECT_EQ(lobbyParty->MatchPlayerSize(), 2);
  }

  // The first to search waits on a page that shows only its own card.
  ada.player.Click("Party 1v1/Ready Button");
  ada.player.WaitFor("Match Loading 1v1");
  ada.player.WaitUntil("the lobby has the search", [&] { return ada.IsSearching(); });
  EXPECT_EQ(ada.player.TextOf(ownSeat), ada.Name());
  EXPECT_FALSE(ada.player.SeesText(bram.Name()));

  // The second search finds the first: one match of two players, two lanes, each in its own seat.
  bram.player.Click("Party 1v1/Ready Button");
  for (Resident* each : {&ada, &bram}) {
    each->player.WaitUntil("the match loads", [&] { return each->IsIn("Match Loader Stand-in"); }, 20);
    EXPECT_EQ(each->Do([&] { return each->settings->PlayersInMatch.size(); }), 2u);
    EXPECT_EQ(each->Do([&] { return each->settings->LanesToCreate; }), 2);
    EXPECT_EQ(each->Do([&] { return each->settings->MatchType; }), MatchType::OneVsOne);
  }
}

TEST(Party, AMemberWhoLeavesIsGoneFromTheLeadersSeats) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  FormParty(ada, bram);

  bram.player.Click("Leave Party");
  ada.player.WaitUntil("bram's seat empties", [&] { return !ada.player.SeesText(bram.Name()); }, 8);
  bram.player.WaitUntil("bram sits alone", [&] { return !bram.player.SeesText(ada.Name()); }, 8);
  EXPECT_EQ(PartySize(ada), 1u);
  // The seat open again, the leader may invite into it.
  EXPECT_TRUE(ada.player.Sees("Party 2v2/Controls/Add"));
}

// The lobby's party of the player, if any.
std::shared_ptr<Party> PartyOnTheLobby(LobbyTown& town, const Resident& each) {
  const std::shared_ptr<User> user = town.lobby.Server().users.GetWithID(each.login.playerId);
  return user ? town.lobby.Server().parties.GetWithUser(*user) : nullptr;
}

// The lobby takes a player who searches alone out of their party. Back from a cancelled search on the party's
// page they lead a party of their own again, and the panel offers what the lobby holds: Leave works, and once
// out of every party there is nothing to leave.
TEST(Party, AfterACancelledSoloSearchThePanelShowsThePartyTheLobbyHolds) {
  LobbyTown town;
  Resident ada(town, "ada");
  ada.player.Click("Play");
  ada.player.Click("2v2 Mode");
  ada.player.WaitFor("Party 2v2/Seats/1/Leader");
  ada.player.Click("Party 2v2/Ready Button");
  ada.player.WaitUntil("the lobby searches for ada", [&] { return ada.IsSearching(); });
  EXPECT_FALSE(PartyOnTheLobby(town, ada)) << "a solo search leaves the party";
  ada.player.Click("Match Loading 2v2/Cancel Button");
  ada.player.WaitUntil("the lobby lets ada go", [&] { return !ada.IsSearching(); });
  ada.player.WaitFor("Party 2v2");
  ada.player.WaitUntil("ada leads a party on the lobby again", [&] {
    const std::shared_ptr<Party> party = PartyOnTheLobby(town, ada);
    return party && party->Leader() && party->Leader()->id == ada.login.playerId;
  });
  ada.player.WaitFor("Party 2v2/Seats/1/Leader");
  ada.player.Click("Leave Party");
  ada.player.WaitUntil("the lobby lets ada out", [&] { return !PartyOnTheLobby(town, ada); });
  ada.player.WaitUntilGone("Party 2v2/Seats/1/Leader");
  EXPECT_FALSE(ada.player.Sees("Leave Party")) << "outside every party there is nothing to leave";
  EXPECT_EQ(ada.player.TextOf("Party 2v2/Seats/1/Name"), ada.Name())
      << "the player's own seat keeps its name";
}

// Opening a party's page makes a party at once; walking away from it before anyone joined leaves that party,
// so that friends find the player free to invite again. A party that someone joined stays.
TEST(Party, GoingBackFromAPartyNobodyJoinedLeavesItAndFriendsCanInviteThePlayerAgain) {
  for (const char* way : {"Loadout Page/Header/Back", "Top Bar/Row/Home"}) {
    SCOPED_TRACE(way);
    LobbyTown town;
    Resident ada(town, "ada");
    Resident bram(town, "bram");
    ada.AddFriend(bram);
    bram.AddFriend(ada);
    ada.player.Click("Home");
    ada.player.Click("Play");
    ada.player.Click("2v2 Mode");
    ada.player.WaitFor("Party 2v2");
    ada.player.WaitUntil("the lobby has her party", [&] { return PartyOnTheLobby(town, ada) != nullptr; });
    ada.player.Click(way);
    ada.player.WaitUntil("the lobby has let her party go", [&] { return !PartyOnTheLobby(town, ada); });
    EXPECT_TRUE(ada.Do([] { return Service::LobbyConnector()->CurrentParty.empty(); }));

    // Bram finds her free, not in a party, and she joins his.
    Invite(bram, ada);
    ada.player.WaitFor("Dialog Window");
    ada.player.Click("Dialog Window/Panel/Buttons/Confirm");
    ada.player.WaitFor("Party 2v2");
    bram.player.WaitForText(ada.Name());
    ada.player.Click(way);
    ada.player.Wait(1);
    const std::shared_ptr<Party> joined = PartyOnTheLobby(town, ada);
    ASSERT_TRUE(joined) << "a party that someone joined stays";
    EXPECT_EQ(joined->Size(), 2);
    EXPECT_EQ(PartySize(bram), 2u);
  }
}

TEST(Party, TheLeaderKicksAMemberAndGrantsTheRightToInvite) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  FormParty(ada, bram, "3v3");

  // The list to invite from says that the friend is in this very party, not merely in one.
  ada.player.Click("Party 3v3/Controls/Add");
  ada.player.WaitFor("Invite Window");
  ada.player.WaitForText("In your party", 8);
  EXPECT_FALSE(ada.player.SeesText("In a party"));
  ada.player.Click("Invite Window/Panel/Close");

  // Only the leader gets the controls, and only once a seat is picked.
  EXPECT_FALSE(ada.player.Sees("Party 3v3/Controls/Kick"));
  bram.player.Click("Party 3v3/Seats/2");
  bram.player.Wait(0.5);
  EXPECT_FALSE(bram.player.Sees("Party 3v3/Controls/Kick"));
  // A member who may not invite is told why the add button opens no list.
  bram.player.Click("Party 3v3/Controls/Add");
  bram.player.WaitForText("Only the party's leader can invite, unless they let you.", 5);
  EXPECT_FALSE(bram.player.Sees("Invite Window"));
  bram.player.Click("Dialog Window/Panel/Buttons/Continue");

  ada.player.Click("Party 3v3/Seats/2");
  ada.player.WaitFor("Party 3v3/Controls/Invite Rights");
  ada.player.Click("Party 3v3/Controls/Invite Rights");
  bram.player.WaitFor("Party 3v3/Heading Row/Can Invite");

  // The lobby's new member list rebuilds the seats, which drops the pick.
  ada.player.Wait(0.5);
  if (!ada.player.Sees("Party 3v3/Controls/Kick")) ada.player.Click("Party 3v3/Seats/2");
  ada.player.Click("Party 3v3/Controls/Kick");
  ada.player.WaitUntil("bram's seat empties", [&] { return !ada.player.SeesText(bram.Name()); }, 8);
  EXPECT_FALSE(ada.player.Sees("Party 3v3/Controls/Kick"));
  bram.player.WaitUntil("bram is out", [&] { return PartySize(bram) <= 1; }, 8);
}

TEST(Party, AMemberListThatTakesLongerToShowDoesNotOverwriteALaterOne) {
  LobbyTown town;
  Resident ada(town, "ada");
  ada.player.Click("Play");
  ada.player.Click("2v2 Mode");
  ada.player.WaitFor("Party 2v2/Seats/1/Leader", 5);
  ada.Do([] {
    LobbyPartyCallbacks& party = *FindComponent<LobbyPartyCallbacks>();
    LobbyPartyMember own = party.PartyMembers().front();
    own.loadout = PlayerLoadoutData{};
    own.loadout->PortraitID = "face_portrait_01";
    // The first list's guest has no portrait with it, so the backend is asked for one; the second list,
    // with the guest gone, is shown at once.
    party.PartyUpdated.Raise({own, LobbyPartyMember{.accountID = "guest", .userName = "gwen"}});
    party.PartyUpdated.Raise({own});
  });
  ada.player.Wait(2);
  EXPECT_FALSE(ada.player.SeesText("gwen"));
  EXPECT_EQ(ada.Do([] {
    std::size_t seated = 0;
    for (const Handle<PartyMemberView>& seat : FindComponent<PartyController>()->CurrentView()->Seats())
      seated += seat->ID().empty() ? 0 : 1;
    return seated;
  }),
            1u);
}

TEST(Party, ChatReachesEveryMemberOfTheParty) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  FormParty(ada, bram);

  bram.player.Type("Party 2v2/Chat/Input Row/Message", "ready when you are");
  bram.player.Click("Party 2v2/Chat/Input Row/Send");
  ada.player.WaitForText("ready when you are");
  bram.player.WaitForText("ready when you are");
}

// The chat's word that nothing has been said yet reads whole under the seats, with three seats as with two,
// on every screen and in either language.
TEST(Party, ThePartysChatSaysWholeThatItHasNoMessagesUnderEverySeatList) {
  for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2560, 1080}}) {
    for (const char* language : {"English", "Spanish"}) {
      LobbyVisit visit;
      visit.Do([&] {
        Screen::SetResolution(width, height);
        Localization::SetLanguage(language);
      });
      for (const char* mode : {"2v2", "3v3"}) {
        SCOPED_TRACE(fmt::format("{} at {}x{} in {}", mode, width, height, language));
        visit.player.Click("Play Button");
        visit.player.Click(fmt::format("{} Mode", mode));
        const std::string party = fmt::format("Party {}", mode);
        visit.player.WaitFor(party + "/Chat/Lines/Empty");
        const std::vector<std::string> faults = visit.Do([&] {
          const auto place = [&](const std::string& path) {
            return FindObject(party)->FindChild(path)->GetComponent<RectTransform>()->ScreenRect();
          };
          const Handle<GameObject> empty = FindObject(party)->FindChild("Chat/Lines/Empty");
          const Handle<Text> text = empty->GetComponent<Text>();
          RectTransform& rect = *empty->GetComponent<RectTransform>();
          const TextBlock& block = text->Block(rect.ActualSize());
          std::vector<std::string> found;
          if (block.isCut) found.push_back("cut");
          if (block.size.y > rect.ActualSize().y + 0.5f)
            found.push_back(fmt::format("{} high in {}", block.size.y, rect.ActualSize().y));
          const Rect lines = place("Chat/Lines");
          if (lines.Intersection(rect.ScreenRect()) != rect.ScreenRect())
            found.push_back("outside the lines");
          for (const char* above : {"Seats", "Controls"}) {
            if (place(above).min.y < lines.max.y) found.push_back(fmt::format("under the {}", above));
          }
          return found;
        });
        EXPECT_THAT(faults, testing::IsEmpty());
        visit.player.Click("Home");
      }
    }
  }
}

TEST(Party, TheChatStaysWithThePartyWhenAMemberPicksTheModeAgain) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  FormParty(ada, bram);
  bram.player.Click("Home");
  bram.player.Click("Play");
  bram.player.Click("2v2 Mode");
  bram.player.WaitForText(ada.Name());

  ada.player.Type("Party 2v2/Chat/Input Row/Message", "still here?");
  ada.player.Click("Party 2v2/Chat/Input Row/Send");
  bram.player.WaitForText("still here?");
  bram.player.Type("Party 2v2/Chat/Input Row/Message", "still here");
  bram.player.Click("Party 2v2/Chat/Input Row/Send");
  ada.player.WaitForText("still here");
}

TEST(Invitations, ADeclinedInvitationIsReportedToTheInviter) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  InviteAFriend(ada, bram);
  bram.player.Click("Dialog Window/Panel/Buttons/Cancel");
  ada.player.WaitFor("Dialog Window");
  EXPECT_TRUE(ada.player.SeesText("Your invitation was declined by bram"));
  EXPECT_EQ(PartySize(ada), 1u);
}

// Bram's list was fetched before ada added him, so her invitation comes from someone his list does not hold.
TEST(Invitations, AnInvitationFromSomeoneNotYetAFriendFirstOffersToAddThem) {
  LobbyTown town;
  town.backend.CreatePlayer("cleo");
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  bram.player.Click("Friends Button");
  bram.player.Type("Name Field", "cleo");
  bram.player.Click("Add Button");
  bram.player.WaitFor("Friend Row");
  bram.player.Click("Home");
  ada.AddFriend(bram);
  Invite(ada, bram);

  bram.player.WaitFor("Befriend Window");
  EXPECT_TRUE(bram.player.SeesText("ada invited you to their party"));
  bram.player.Click("Befriend Window/Panel/Buttons/Add");
  bram.player.WaitFor("Party 2v2");
  bram.player.WaitForText(ada.Name());
  EXPECT_EQ(PartySize(bram), 2u);
  bram.player.Click("Loadout Page/Header/Back");
  bram.player.Wait(1);
  bram.player.Click("Friends Button");
  bram.player.WaitFor("Friend Row");
  EXPECT_TRUE(bram.player.SeesText(ada.Name()));
}

TEST(Invitations, TwoInvitationsAreAskedInTurnAndEachAnswerGoesToItsOwn) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  Resident cleo(town, "cleo");
  for (Resident* host : {&ada, &cleo}) {
    host->AddFriend(bram);
    bram.AddFriend(*host);
  }
  bram.player.Click("Home");
  for (Resident* host : {&ada, &cleo}) {
    host->player.Click("Home");
    host->player.Click("Play");
    host->player.Click("2v2 Mode");
    host->player.Click("Party 2v2/Controls/Add");
    host->player.WaitUntil("bram can be invited", [&] { return host->player.CanClick(bram.Name()); }, 8);
    host->player.Click(bram.Name());
    host->player.Click("Invite Window/Panel/Close");
  }

  bram.player.WaitForText("ada invites you");
  bram.player.Click("Dialog Window/Panel/Buttons/Cancel");
  bram.player.WaitForText("cleo invites you");
  bram.player.Click("Dialog Window/Panel/Buttons/Confirm");
  cleo.player.WaitForText(bram.Name());
  ada.player.WaitForText("Your invitation was declined by bram");
  EXPECT_EQ(PartySize(ada), 1u);
  EXPECT_EQ(PartySize(cleo), 2u);
}

// The lobby sends no invitation from a full party: the leader is told, not left with a friend marked invited.
// The list is opened while seats are open: a friend who joins shows as a member at once, and the one who
// takes the last seat takes the list away, so the leader sees the party. An invitation that still goes out
// from a full party, as from a device that has not heard yet, is refused and the leader is told why.
TEST(Invitations, TheInviteListMarksWhoJoinsAndGoesOnceThePartyIsFull) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  Resident cleo(town, "cleo");
  Resident dora(town, "dora");
  for (Resident* guest : {&bram, &cleo, &dora}) {
    ada.AddFriend(*guest);
    guest->AddFriend(ada);
    guest->player.Click("Home");
  }
  ada.player.Click("Home");
  ada.player.Click("Play");
  ada.player.Click("3v3 Mode");
  ada.player.Click("Party 3v3/Controls/Add");
  for (Resident* guest : {&bram, &cleo}) {
    ada.player.WaitUntil("the guest can be invited", [&] { return ada.player.CanClick(guest->Name()); }, 8);
    ada.player.Click(guest->Name());
  }
  bram.player.WaitFor("Dialog Window");
  bram.player.Click("Dialog Window/Panel/Buttons/Confirm");
  ada.player.WaitUntil("bram has joined", [&] { return PartySize(ada) == 2; }, 8);
  ada.player.Wait(0.2);
  EXPECT_TRUE(ada.player.Sees("Invite Window")) << "a seat is still open";
  EXPECT_TRUE(ada.player.SeesText("In your party"));
  cleo.player.WaitFor("Dialog Window");
  cleo.player.Click("Dialog Window/Panel/Buttons/Confirm");
  ada.player.WaitUntil("cleo has joined", [&] { return PartySize(ada) == 3; }, 8);
  ada.player.WaitUntilGone("Invite Window", 2);
  ada.player.WaitForText(cleo.Name(), 2);

  const std::string doraId = dora.login.playerId;
  ada.Do([&] { FindComponent<LobbyInvitations>()->InviteFriend(doraId, MatchType::ThreeVsThree); });
  ada.player.WaitForText("Your party is full, so no invitation was sent.");
  dora.player.Wait(1);
  EXPECT_FALSE(dora.player.Sees("Dialog Window"));
}

TEST(Invitations, AFullPartyTurnsAwayTheSecondGuest) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  Resident cleo(town, "cleo");
  for (Resident* guest : {&bram, &cleo}) {
    ada.AddFriend(*guest);
    guest->AddFriend(ada);
    guest->player.Click("Home");
  }
  ada.player.Click("Home");
  ada.player.Click("Play");
  ada.player.Click("2v2 Mode");
  ada.player.Click("Party 2v2/Controls/Add");
  for (Resident* guest : {&bram, &cleo}) {
    ada.player.WaitUntil("the guest can be invited", [&] { return ada.player.CanClick(guest->Name()); }, 8);
    ada.player.Click(guest->Name());
    // An invited friend is marked and cannot be asked twice.
    ada.player.WaitUntil("the row is marked", [&] { return !ada.player.CanClick(guest->Name()); }, 2);
  }
  ada.player.Click("Invite Window/Panel/Close");

  bram.player.WaitFor("Dialog Window");
  bram.player.Click("Dialog Window/Panel/Buttons/Confirm");
  ada.player.WaitForText(bram.Name());
  cleo.player.WaitFor("Dialog Window");
  cleo.player.Click("Dialog Window/Panel/Buttons/Confirm");
  cleo.player.WaitForText("That party is already full", 5);
  EXPECT_EQ(PartySize(ada), 2u);

  // Turned away, the guest gets a party of her own when she picks a mode again.
  cleo.player.Click("Dialog Window/Panel/Buttons/Continue");
  cleo.player.WaitUntilGone("Dialog Window");
  cleo.player.Click("Home");
  cleo.player.Click("Play");
  cleo.player.Click("2v2 Mode");
  cleo.player.WaitFor("Party 2v2/Seats/1/Leader", 5);
  EXPECT_EQ(PartySize(cleo), 1u);
}

// The guest stays on the page of the invitation's mode, where they lead a party of their own of that mode,
// and ready searches at once.
TEST(Invitations, AGuestWhoSaysYesToAPartyThatHasClosedIsToldSoAndIsFreeToPlay) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  InviteAFriend(ada, bram);
  // The host walks off to another mode before the guest answers, and the party she invited to is gone.
  ada.player.Click("Home");
  ada.player.Click("Play");
  ada.player.Click("1v1 Mode");
  ada.player.WaitFor("Party 1v1");
  ada.player.Wait(1);

  bram.player.Click("Dialog Window/Panel/Buttons/Confirm");
  bram.player.WaitForText("That party has closed", 5);
  bram.player.Click("Dialog Window/Panel/Buttons/Continue");
  bram.player.WaitUntilGone("Dialog Window");
  bram.player.WaitFor("Party 2v2/Seats/1/Leader", 5);
  EXPECT_EQ(PartySize(bram), 1u);
  const auto user = town.lobby.Server().users.GetWithID(bram.login.playerId);
  ASSERT_TRUE(user);
  const auto lobbyParty = town.lobby.Server().parties.GetWithUser(*user);
  ASSERT_TRUE(lobbyParty);
  EXPECT_EQ(lobbyParty->Size(), 1);
  EXPECT_EQ(lobbyParty->MatchPlayerSize(), 4);

  // Going home lets that party of one go, and picking the mode again makes another of the same kind.
  bram.player.Click("Home");
  bram.player.WaitUntil("the lobby lets it go",
                        [&] { return !town.lobby.Server().parties.GetWithUser(*user); });
  bram.player.Click("Play");
  bram.player.Click("2v2 Mode");
  bram.player.WaitFor("Party 2v2/Seats/1/Leader", 5);
  EXPECT_EQ(PartySize(bram), 1u);
  bram.player.WaitUntil("the lobby has it",
                        [&] { return town.lobby.Server().parties.GetWithUser(*user) != nullptr; });
  EXPECT_EQ(town.lobby.Server().parties.GetWithUser(*user)->MatchPlayerSize(), 4);

  bram.player.Click("Party 2v2/Ready Button");
  bram.player.WaitFor("Match Loading 2v2", 10);
  bram.player.WaitUntil("the lobby has the search", [&] { return bram.IsSearching(); });
}

TEST(Invitations, AnInvitationAcceptedTooLateSaysItHasExpired) {
  LobbyTown town;
  Resident ada(town, "ada");
  Resident bram(town, "bram");
  InviteAFriend(ada, bram);
  // Longer than the lobby keeps an invitation waiting.
  bram.player.Wait(65);
  bram.player.Click("Dialog Window/Panel/Buttons/Confirm");
  bram.player.WaitForText("That invitation has expired", 5);
  EXPECT_EQ(PartySize(ada), 1u);
}

TEST(Leaderboard, TheTopPlayersShowInRatingOrderWithTheRestInTheList) {
  LobbyTown town;
  const std::pair<const char*, int> ratings[] = {{"cleo", 300}, {"dov", 500}, {"esme", 100}, {"fitz", 400}};
  for (auto [name, rating] : ratings) {
    town.backend.Ask(backend::UpdateUserStatistics{.playerId = town.backend.CreatePlayer(name).playerId,
                                                   .statistics = {{"Rating", rating}}});
  }
  Resident ada(town, "ada");
  town.backend.Ask(
      backend::UpdateUserStatistics{.playerId = ada.login.playerId, .statistics = {{"Rating", 200}}});

  ada.player.Click("Leaderboard Button");
  ada.player.WaitForText("dov");
  const auto textOf = [&](std::string_view path) {
    return ada.Do([&] { return FindObject(path)->GetComponent<Text>()->GetText(); });
  };
  const std::pair<const char*, const char*> top[] = {{"1", "dov"}, {"2", "fitz"}, {"3", "cleo"}};
  for (auto [seat, name] : top) {
    EXPECT_EQ(textOf(std::string("Top Rows/") + seat + "/Name"), name) << "seat " << seat;
    EXPECT_EQ(textOf(std::string("Top Rows/") + seat + "/Medal/Rank"), seat) << "seat " << seat;
  }
  // The other two are in the list, ranked on from the fixed rows; the player's own rank is the fourth.
  ada.player.WaitForText("esme");
  EXPECT_EQ(ada.Do([] { return FindComponent<LeaderboardsView>()->ScrollRowCount(); }), 2u);
  ada.player.WaitUntil("the player's rank shows", [&] { return textOf("Own/Stats/Rank/Value") == "4"; });
}

// A player who has played no rated match is on no board, and the list says it is empty only when nobody is.
TEST(Leaderboard, AnUnratedPlayerHasNoRankAndOnlyAnEmptyBoardSaysSo) {
  for (int rated : {0, 2}) {
    LobbyTown town;
    for (int i = 1; i <= rated; ++i) {
      town.backend.Ask(backend::UpdateUserStatistics{
          .playerId = town.backend.CreatePlayer("rated" + std::to_string(i)).playerId,
          .statistics = {{"Rating", i * 100}}});
    }
    Resident ada(town, "ada");
    ada.player.Click("Leaderboard Button");
    ada.player.WaitFor("Leaderboard Page");
    const char* emptyText = "Win rated matches to climb into the ranking.";
    ada.player.WaitForText(rated == 0 ? emptyText : "rated1");
    // Long enough for the answers about the player's own place.
    ada.player.Wait(1);
    EXPECT_EQ(ada.player.TextOf("Own/Stats/Rank/Value"), "—") << rated << " rated";
    EXPECT_EQ(ada.player.SeesText(emptyText), rated == 0) << rated << " rated";
    // A place nobody holds yet still shows its number on its medal.
    for (const char* seat : {"1", "2", "3"}) {
      EXPECT_EQ(ada.player.TextOf(std::string("Top Rows/") + seat + "/Medal/Rank"), seat)
          << "seat " << seat << ", " << rated << " rated";
    }
    // Nobody here has chosen a portrait: a held place shows the default one, an empty place the silhouette.
    const std::string silhouette =
        ada.Do([] { return FindObject("Top Rows/3/Portrait/Picture")->GetComponent<Image>()->sprite.name; });
    const std::string standard = ada.Do([] {
      return DataStores::Instance()->PortraitLoader->GetSpriteById(Service::Career()->DefaultPortrait()).name;
    });
    ASSERT_FALSE(standard.empty());
    for (int seat = 1; seat <= 2; ++seat) {
      const std::string shown = ada.Do([seat] {
        return FindObject("Top Rows/" + std::to_string(seat) + "/Portrait/Picture")
            ->GetComponent<Image>()
            ->sprite.name;
      });
      EXPECT_EQ(shown, seat <= rated ? standard : silhouette) << "seat " << seat << ", " << rated << " rated";
    }
  }
}

TEST(Leaderboard, AFullBoardShowsTheTopTwentyWithThreeInFixedRowsAndSeventeenListed) {
  LobbyTown town;
  // Ratings 2100, 2000, ... 100 for player1 to player21: the last is below the board.
  for (int i = 1; i <= 21; ++i) {
    town.backend.Ask(backend::UpdateUserStatistics{
        .playerId = town.backend.CreatePlayer("player" + std::to_string(i)).playerId,
        .statistics = {{"Rating", (22 - i) * 100}}});
  }
  Resident ada(town, "ada");
  ada.player.Click("Leaderboard Button");
  ada.player.WaitForText("player4");
  const auto textOf = [&](const GameObject& row, std::string_view path) {
    return row.FindChild(path)->GetComponent<Text>()->GetText();
  };
  EXPECT_EQ(ada.Do([&] { return textOf(*FindObject("Top Rows/1"), "Name"); }), "player1");
  EXPECT_EQ(ada.Do([&] { return textOf(*FindObject("Top Rows/3"), "Medal/Rank"); }), "3");
  const std::vector<std::string> listed = ada.Do([&] {
    std::vector<std::string> lines;
    for (const auto& row : FindObject("Leaderboard Page/Body/Board/Rows/Content")->Children()) {
      if (row->IsActiveSelf()) lines.push_back(textOf(*row, "Rank") + " " + textOf(*row, "Name"));
    }
    return lines;
  });
  ASSERT_EQ(listed.size(), 17u);
  EXPECT_EQ(listed.front(), "4 player4");
  EXPECT_EQ(listed.back(), "20 player20");
}

TEST(Leaderboard, ThePlayersOwnPortraitShowsBesideTheBoard) {
  LobbyVisit visit("ada", {.entersLobby = false});
  // The player's data as the title scene leaves it, read into the career.
  visit.Refetch();
  visit.EnterLobby();
  visit.player.Click("Leaderboard Button");
  visit.player.WaitFor("Leaderboard Page");
  const auto [shown, own] = visit.Do([&] {
    const Handle<GameObject> picture =
        FindObject("Leaderboard Page")->FindDescendant("Own")->FindChild("Row/Portrait/Picture");
    return std::pair{picture->GetComponent<Image>()->sprite,
                     DataStores::Instance()->PortraitLoader->GetSpriteById(visit.profile->PortraitID())};
  });
  ASSERT_TRUE(own);
  EXPECT_EQ(shown, own);
  // The level is said in words beside the name; no level badge stands there without its number.
  EXPECT_EQ(visit.player.TextOf("Leaderboard Page/Body/Side/Own/Row/Details/Level"), "LVL 1");
  const std::vector<std::string> bareBadges = visit.Do([] {
    std::vector<std::string> bare;
    for (const Handle<Image>& image : FindObject("Leaderboard Page")->GetComponentsInChildren<Image>()) {
      if (!image->IsEnabled() || !image->sprite.name.starts_with("badges/")) continue;
      const Handle<Text> number = image->Host().GetComponentInChildren<Text>();
      if (!number || number->GetText().empty()) bare.push_back(image->Host().Name());
    }
    return bare;
  });
  EXPECT_TRUE(bareBadges.empty()) << bareBadges.front();
}

TEST(LobbyReconnection, ADroppedLinkIsReportedRetriedAndRecoveredFrom) {
  LobbyTown town;
  Resident ada(town, "ada");
  ada.Do([&] { ada.link->Disconnect(false); });
  ada.player.WaitFor("Reconnecting Overlay");
  ada.player.WaitUntil(
      "the link is up again", [&] { return ada.Do([&] { return ada.link->IsConnected(); }); }, 10);
  ada.player.WaitUntilGone("Reconnecting Overlay", 3);
}

// The network drops the link, not the client: once at a stroke, once by going quiet for a while.
TEST(LobbyReconnection, ALinkTheNetworkDropsIsReportedAndRetriedUntilTheLobbyKnowsThePlayerAgain) {
  LobbyTown town;
  Resident ada(town, "ada");
  const auto isConnected = [&] { return ada.Do([&] { return ada.link->IsConnected(); }); };
  const auto isKnown = [&] {
    return In(town.lobby.world,
              [&] { return town.lobby.Server().users.GetWithID(ada.login.playerId) != nullptr; });
  };
  town.group.network.Cut(ada.world);
  ada.player.WaitFor("Reconnecting Overlay");
  ada.player.WaitUntil("the link is up again", isConnected, 15);
  ada.player.WaitUntilGone("Reconnecting Overlay", 3);
  ada.player.WaitUntil("the lobby knows the player again", isKnown, 5);

  town.group.network.Partition(ada.world);
  ada.player.WaitFor("Reconnecting Overlay", 60);
  ada.player.Wait(10);
  EXPECT_TRUE(ada.player.Sees("Reconnecting Overlay"))
      << "retries that cannot get through leave the notice up";
  EXPECT_FALSE(isConnected());
  town.group.network.Heal(ada.world);
  ada.player.Click("Reconnecting Overlay/Panel/Retry");
  ada.player.WaitUntil("the link is up again", isConnected, 15);
  ada.player.WaitUntilGone("Reconnecting Overlay", 3);
  ada.player.WaitUntil("the lobby knows the player again", isKnown, 5);
}

TEST(LobbyReconnection, AFailedFirstConnectionSaysSoEachTimeUntilARetryGetsThrough) {
  LobbyTown town;
  town.backend.Fail("get-connect-token", TestBackend::Fault::Unreachable);
  Resident ada(town, "ada", {.waitsForLobby = false});
  const auto retry = [&] { ada.Do([] { FindComponent<LobbyDisconnectionController>()->ForceConnect(); }); };
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ada.player.WaitForText("Could not reach the lobby", 5);
    EXPECT_FALSE(ada.player.Sees("Reconnecting Overlay"));
    ada.player.Click("Dialog Window/Panel/Buttons/Continue");
    ada.player.WaitUntilGone("Dialog Window");
    retry();
  }
  ada.player.WaitForText("Could not reach the lobby", 5);
  ada.player.Click("Dialog Window/Panel/Buttons/Continue");
  town.backend.Heal();
  retry();
  ada.player.WaitUntil("the link is up", [&] { return ada.Do([&] { return ada.link->IsConnected(); }); }, 5);
  EXPECT_FALSE(ada.player.Sees("Dialog Window"));
}

}  // namespace
}  // namespace vorrak
