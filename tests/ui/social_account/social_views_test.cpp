/*
 * Checks the leaderboard's countdown and rows, the friend buttons, and the chat's registry and
 * panels. Most tests build a small scene from YAML, call the view or controller directly and read
 * the texts and active flags back. The last one loads the real chat panel and looks at it through
 * PlayerDriver, as a player would see it. The language is set through a static call and not on a
 * world, so a test that depends on it sets it itself.
 */
#include <chrono>
#include <cmath>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"
#include "ui/social_account/social/chat.h"
#include "ui/social_account/social/friends_list.h"
#include "ui/social_account/social/leaderboard.h"

namespace vorrak {
namespace {

using namespace std::chrono_literals;

TEST(LeaderboardCountdown, ShowsDaysAndHoursFromADayOnAndHoursAndMinutesBelowIt) {
  TestWorld world;
  GameObject& page = world.Build("{Text: {}, LeaderboardsView: {leaderboardresetTime: .}}");
  LeaderboardsView& view = *page.GetComponent<LeaderboardsView>();
  // The smaller unit is cut off, not rounded: 23:59:59 gives 23h 59m, and 48h 30min gives 2d 0h.
  // From 24 hours on the minutes go, and a time already past reads as zero instead of turning
  // negative.
  const std::pair<std::chrono::seconds, const char*> cases[] = {
      {30h, "1d 6h left"},         {5h + 7min, "5h 7m left"}, {23h + 59min + 59s, "23h 59m left"},
      {48h + 30min, "2d 0h left"}, {-5min, "0h 0m left"},
  };
  for (auto [left, shown] : cases) {
    LeaderboardController::ShowTimeLeft(view, left);
    EXPECT_EQ(page.GetComponent<Text>()->GetText(), shown) << left.count() << " s";
  }
  // The heading before it says what is left in other languages.
  Localization::SetLanguage("Spanish");
  LeaderboardController::ShowTimeLeft(view, 30h);
  EXPECT_EQ(page.GetComponent<Text>()->GetText(), "1d 6h");
  // Put back because the setting would otherwise reach the tests that run after this one.
  Localization::SetLanguage("English");
}

TEST(LeaderboardRows, FillTheFixedRowsFirstAndListTheRestRankedFromOne) {
  TestWorld world;
  // Two fixed rows stand outside the list. The inactive Row inside it is the prefab that the
  // list's own rows are made from.
  GameObject& page = world.Build(R"(
LeaderboardsView: {scrollView: List, lockedRows: [Top/1, Top/2]}
children:
  - name: Top
    children:
      - {name: "1", LeaderboardRowView: {PlayerName: Name, Rank: Rank}, children: [{name: Name, Text: {}}, {name: Rank, Text: {}}]}
      - {name: "2", LeaderboardRowView: {PlayerName: Name, Rank: Rank}, children: [{name: Name, Text: {}}, {name: Rank, Text: {}}]}
  - name: List
    ItemScrollView: {buttonPrefab: Row}
    children:
      - {name: Row, active: false, ItemButtonView: {}, LeaderboardRowView: {PlayerName: Name, Stat: Stat, Rank: Rank},
         children: [{name: Name, Text: {}}, {name: Stat, Text: {}}, {name: Rank, Text: {}}]}
)");
  LeaderboardsView& view = *page.GetComponent<LeaderboardsView>();
  // Two players of one name still get a line each.
  view.SetRows({{0, "ada", 900}, {1, "bram", 800}, {2, "cleo", 700}, {3, "cleo", 600}});
  const auto textOf = [&](std::string_view path) {
    return page.FindChild(path)->GetComponent<Text>()->GetText();
  };
  EXPECT_EQ(textOf("Top/1/Name"), "ada");
  EXPECT_EQ(textOf("Top/2/Rank"), "2");
  // Four players less the two fixed rows leave two. A list keyed by name would merge both cleos
  // into one.
  ASSERT_EQ(view.ScrollRowCount(), 2u);
  std::vector<std::string> listed;
  for (const auto& row : page.FindChild("List")->Children()) {
    // The inactive prefab is a child of the same list and must not be taken for a filled row.
    if (!row->IsActiveSelf()) continue;
    listed.push_back(row->FindChild("Rank")->GetComponent<Text>()->GetText() + " " +
                     row->FindChild("Stat")->GetComponent<Text>()->GetText());
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"3 700", "4 600"}));

  // A second fill replaces the list instead of adding to it.
  view.SetRows({{0, "ada", 900}, {1, "bram", 800}});
  // Lets a frame pass so that rows removed by the second fill are gone before counting.
  world.StepFrames();
  EXPECT_EQ(view.ScrollRowCount(), 0u);
}

// The inactive private panel is the template for CreateView, while the party panel stands in the
// scene from the start and is registered by hand.
constexpr auto kChatPanels = R"(
ChatController: {chatView: Template}
children:
  - {name: Template, active: false, ChatView: {chatType: Private}}
  - {name: Party, ChatView: {chatType: Party}}
)";

// Relative luminance and contrast as the web's accessibility guidelines define them.
double Luminance(Color color) {
  const auto linear = [](double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

double Contrast(Color a, Color b) {
  const auto [dark, light] = std::minmax(Luminance(a), Luminance(b));
  return (light + 0.05) / (dark + 0.05);
}

TEST(FriendRow, ColoursTheNameByPresenceReadablyAndLetsOnlyAFreeFriendBePicked) {
  TestWorld world;
  GameObject& row = world.Build(
      "{Button: {}, FriendButton: {nameTxt: Name, selectButton: .}, children: [{name: Name, Text: {}}]}");
  FriendButton& button = *row.GetComponent<FriendButton>();
  Text& name = *row.FindChild("Name")->GetComponent<Text>();
  Button& select = *row.GetComponent<Button>();
  // A row is a raised panel, and a name there is large text, which wants a contrast of 3 to 1.
  const Color raised{0x27 / 255.0f, 0x2E / 255.0f, 0x57 / 255.0f, 1};
  constexpr double kLargeTextContrast = 3;
  struct Case {
    FriendStatusType status;
    bool pickable;
  };
  for (auto [status, pickable] : {Case{FriendStatusType::Available, true},
                                  {FriendStatusType::InMatch, false},
                                  {FriendStatusType::Offline, false},
                                  {FriendStatusType::InMatchmaking, false}}) {
    // Starts from the opposite of what is expected, so the check passes only if SetFriendInfo
    // really sets the button.
    select.SetInteractable(!pickable);
    button.SetFriendInfo({"id-1", "bram", status});
    EXPECT_EQ(name.GetText(), "bram");
    EXPECT_EQ(select.IsInteractable(), pickable) << EnumName(status);
    EXPECT_GE(Contrast(name.color, raised), kLargeTextContrast) << EnumName(status);
  }
  // Free, playing and away are told apart.
  const auto colourOf = [&](FriendStatusType status) {
    button.SetFriendInfo({"id-1", "bram", status});
    return name.color;
  };
  EXPECT_NE(colourOf(FriendStatusType::Available), colourOf(FriendStatusType::InMatch));
  EXPECT_NE(colourOf(FriendStatusType::Available), colourOf(FriendStatusType::Offline));
  EXPECT_NE(colourOf(FriendStatusType::InMatch), colourOf(FriendStatusType::Offline));
  // Presences that only invitations hear of leave the button as it was, and still read.
  for (FriendStatusType status : {FriendStatusType::InviteSent, FriendStatusType::InParty}) {
    select.SetInteractable(false);
    button.SetFriendInfo({"id-1", "bram", status});
    EXPECT_FALSE(select.IsInteractable()) << EnumName(status);
    EXPECT_GE(Contrast(name.color, raised), kLargeTextContrast) << EnumName(status);
  }
}

TEST(ChatRegistry, KeepsTheFirstPanelOfARoomAndClosingPrivatesLeavesThePartyChat) {
  TestWorld world;
  GameObject& root = world.Build(kChatPanels);
  ChatController& chat = *root.GetComponent<ChatController>();
  ChatView& party = *root.FindChild("Party")->GetComponent<ChatView>();
  // Creating a panel does not register it; a room can find it only after AddChatView.
  ChatView& first = chat.CreateView();
  ChatView& second = chat.CreateView();
  chat.AddChatView("friend-1", first);
  // The room already has a panel, so this call changes nothing: the lookup still gives the first,
  // and the second keeps an empty ID.
  chat.AddChatView("friend-1", second);
  chat.AddChatView("party-1", party);
  EXPECT_EQ(chat.GetByID("friend-1").Get(), &first);
  EXPECT_TRUE(second.ID().empty());

  // Only private panels are closed, so the party's entry must still lead to the same object after
  // the frame.
  chat.CloseAllPrivates();
  world.StepFrames();
  EXPECT_FALSE(chat.GetByID("friend-1"));
  EXPECT_EQ(chat.GetByID("party-1").Get(), &party);

  // A party panel closed by its own button stays in the scene but is no longer registered.
  party.CloseChat();
  // CloseChat takes the panel out of the registry at once, with no frame stepped in between.
  EXPECT_FALSE(chat.GetByID("party-1"));
  EXPECT_TRUE(root.FindChild("Party"));
}

TEST(ChatPanel, SendsOnlyTextThatIsThereAndOnlyWhenSomeoneListens) {
  TestWorld world;
  GameObject& panel = world.Build(R"(
ChatView: {messageInput: Input, chatType: Party}
children: [{name: Input, InputField: {}}]
)");
  ChatView& view = *panel.GetComponent<ChatView>();
  InputField& input = *panel.FindChild("Input")->GetComponent<InputField>();
  input.SetText("hello");
  // Nobody has subscribed yet, so the click must leave the text in the field instead of losing it.
  view.OnSendClick();
  EXPECT_EQ(input.GetText(), "hello");

  std::vector<std::string> sent;
  // This ID is handed to the listener as the room, which gives the "party-1" in the expected
  // entry.
  view.SetID("party-1");
  view.MessageSendClicked.Add(world, [&](const std::string& room, const std::string& text, ChatType type) {
    sent.push_back(room + ":" + text + ":" + EnumName(type));
  });
  view.OnSendClick();
  // Emptied by hand, so the next click has nothing to send and the list keeps its single entry.
  input.SetText("");
  view.OnSendClick();
  EXPECT_EQ(sent, (std::vector<std::string>{"party-1:hello:Party"}));
  EXPECT_EQ(input.GetText(), "");
}

TEST(ChatPanel, SaysSoWhileNoMessageHasArrivedInEitherLanguage) {
  for (const auto& [language, hint] :
       {std::pair{"English", "No messages yet"}, std::pair{"Spanish", "Aún no hay mensajes"}}) {
    TestWorld world;
    PlayerDriver player(world);
    // Set before the panel is built, so that its texts are in this language from the first frame.
    Localization::SetLanguage(language);
    GameObject& root =
        world.Build("Canvas: {}\nchildren: [{name: Chat, extends: ui/lobby/chat_panel, active: true}]");
    ChatView& view = *root.FindChild("Chat")->GetComponent<ChatView>();
    player.Wait(0.1);
    EXPECT_TRUE(player.SeesText(hint)) << language;
    // The first message takes the hint away, and ClearMessages has to bring it back, so the hint
    // follows the number of lines and is not shown just once.
    view.ShowMessage("Ada", "gl hf");
    player.Wait(0.1);
    EXPECT_FALSE(player.SeesText(hint)) << language;
    EXPECT_TRUE(player.SeesText("gl hf")) << language;
    view.ClearMessages();
    player.Wait(0.1);
    EXPECT_TRUE(player.SeesText(hint)) << language << ", after the lines are cleared";
  }
}

}  // namespace
}  // namespace vorrak
