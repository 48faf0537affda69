/*
 * Drives the decks page of a running client by clicks, drags and typing, then checks what the
 * player sees against the client's own data and the backend's records. Enter comes first in a
 * test, apart from grants, a language or a screen size that must be in place beforehand: it stocks
 * the account, has the client read it and opens the page. After that, input goes through player,
 * reads of the scene and of services are wrapped in visit.Do, and visit.backend is asked directly
 * for what was really stored. A restarted client is used where a value must be shown to come from
 * the backend and not from memory.
 */
#include <gmock/gmock.h>

#include "client/lobby_visit.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "content/stores/card_skill_data_store.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "net/backend/server_operations.h"
#include "services/data/cloud_data_store.h"
#include "services/player/user_data.h"
#include "services/player/wallet.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "tools/driver/screen_search.h"
#include "ui/collection_store/decks/deck_controller.h"

namespace vorrak {
namespace {

class Decks : public testing::Test {
 protected:
  // The visit starts outside the lobby so that Enter can still change the account before the
  // client opens it.
  explicit Decks(LobbyVisitOptions options = {.entersLobby = false}) : visit("ada", options) {}

  // Enters the lobby holding `copies` of the meteor card and that much of the standard currency.
  void Enter(int copies, int standard) {
    // Each request grants one copy, so four rounds leave four uses of the same item in the
    // inventory.
    for (int copy = 0; copy < copies; ++copy) {
      visit.backend.Ask(backend::GrantItem{visit.login.playerId, "card_meteor"});
    }
    // With 0 no request is sent, and the balance stays as the account began.
    if (standard > 0) visit.backend.Ask(backend::AddCurrency{visit.login.playerId, "VP", standard});
    visit.Do([&] { Service::SwapService(Service::CloudData()->Host().GetComponent<UserRewards>()); });
    // Must follow the grants: the refetch is what brings the new cards and currency into the
    // client before the lobby opens.
    visit.Refetch();
    visit.EnterLobby();
    player.Click("Decks Button");
    player.WaitFor("Decks Page");
  }

  // Asks the backend, not the client, for the card's level. There are three outcomes: "none" when
  // the card is not in the inventory, an empty string when it is held but has no level recorded,
  // and otherwise the recorded level, which counts from 0, so "1" is what the page shows as level
  // 2.
  std::string MeteorLevel() {
    for (const auto& item : visit.backend.Ask(backend::GetUserInventory{visit.login.playerId}).items) {
      if (item.itemId != "card_meteor") continue;
      const auto level = item.customData.find("level");
      return level == item.customData.end() ? "" : level->second;
    }
    return "none";
  }

  // Hands out a reference to the selector's own pointer, so it follows a change of selection. The
  // tests call it inside visit.Do.
  const std::shared_ptr<Deck>& Selected() { return LoadoutSelector::SelectedDeck(); }

  LobbyVisit visit;
  // Bound to a member of visit, so it has to stay declared after it: members are initialised in
  // order of declaration.
  PlayerDriver& player = visit.player;
};

// The decks are the player's own data in the backend, as in the game.
class DecksInTheBackend : public Decks {
 protected:
  DecksInTheBackend() : Decks({.entersLobby = false, .keepsDecksInTheBackend = true}) {}

  // Reads the first deck in its encoded form straight from the backend, under the key that answers
  // to GetDeck(0). Gives nullopt while nothing is stored there, so callers must check before
  // decoding.
  std::optional<std::string> StoredDeck() {
    const TextMap stored = visit.backend.Ask(backend::GetUserData{visit.login.playerId, {"deck_0"}}).data;
    const auto deck = stored.find("deck_0");
    return deck == stored.end() ? std::nullopt : std::optional(deck->second);
  }
};

TEST_F(Decks, ACardLeavesByItsSlotAndComesBackFromTheCollectionWhichSavesTheFullDeck) {
  // One meteor card is enough for a full deck at the start: it fills position 0, which the page
  // calls Slot 1.
  Enter(1, 0);
  EXPECT_TRUE(player.CanClick("Deck Side/To Loadout"));
  player.Click("Slot 1");
  EXPECT_FALSE(visit.Do([&] { return Selected()->Contains("card_meteor"); }));
  // One card short is already too few for the way to the loadout.
  EXPECT_FALSE(player.CanClick("Deck Side/To Loadout"));
  EXPECT_FALSE(player.Sees("Slot 1"));

  player.Click("Collection/Grid/card_meteor");
  player.Click("card_meteor/Strip/Buttons/Add");
  // Positions count from 0 and slots from 1, so position 0 means that the card went back into the
  // slot it had left.
  EXPECT_TRUE(visit.Do([&] { return Selected()->IsFull() && Selected()->GetPosition("card_meteor") == 0; }));
  player.WaitFor("Slot 1");
  EXPECT_TRUE(player.CanClick("Deck Side/To Loadout"));
}

// The two buttons under a tapped card are each as large as a finger needs, whatever the screen.
TEST_F(Decks, ATappedCardOpensButtonsWholeEnoughToTapAndTakesACardBack) {
  // In canvas units. Multiplying by the canvas scale gives screen pixels, the unit of the measured
  // areas: at a scale of 0.5 a button would need 44 pixels each way.
  constexpr float kTouchTarget = 88;
  Enter(1, 0);
  player.Click("Slot 1");
  player.Click("Collection/Grid/card_meteor");
  // Gives the strip time to open, so that the buttons are measured at their final size.
  player.Wait(0.5);
  for (const char* button : {"card_meteor/Strip/Buttons/Add", "card_meteor/Strip/Buttons/Info"}) {
    const auto [size, least] = visit.Do([&] {
      const std::vector<Sighting> shown = FindShown(button);
      // Calling front() on an empty vector is undefined, so a button that is not shown yields a
      // default size instead.
      return std::pair{shown.empty() ? Vec2() : shown.front().area.Size(), kTouchTarget * Canvas::Scale()};
    });
    EXPECT_GE(size.x, least) << button;
    EXPECT_GE(size.y, least) << button;
  }
  player.Click("card_meteor/Strip/Buttons/Add");
  EXPECT_TRUE(visit.Do([&] { return Selected()->Contains("card_meteor"); }));
}

TEST_F(Decks, ACardDraggedFromTheCollectionOntoTheDeckGoesIn) {
  Enter(1, 0);
  player.Click("Slot 1");
  // Slot 1 is no longer shown once emptied, so the drop point is taken from its neighbour. The
  // card still lands in Slot 1, which shows that the deck picks the free place. The point is kept
  // for the second drag.
  const Vec2 deck = player.PointOf("Slot 2");
  player.Drag(player.PointOf("Collection/Grid/card_meteor"), deck, 12);
  EXPECT_TRUE(visit.Do([&] { return Selected()->Contains("card_meteor"); }));
  player.WaitFor("Slot 1");

  // A card the player does not own stays out, wherever it is dropped.
  player.Click("Slot 1");
  // Slot 1 has just been emptied again, so the deck has room and only ownership can keep the next
  // card out. The search takes the first tile on show with an active lock; a tile bears its card's
  // id as its name, so the result serves both as a path and as the argument of Contains.
  const std::string unowned = visit.Do([] {
    for (const Handle<GameObject>& tile :
         FindObject("Decks Page/Body/Collection Side/Collection/Grid")->Children()) {
      if (tile->IsActive() && tile->FindChild("Locked")->IsActive()) return tile->Name();
    }
    return std::string();
  });
  // Without a locked tile there would be nothing to drag, and the check below would prove nothing.
  ASSERT_FALSE(unowned.empty());
  player.Drag(player.PointOf("Collection/Grid/" + unowned), deck, 12);
  EXPECT_FALSE(visit.Do([&] { return Selected()->Contains(unowned); }));
}

// Each tile names its card, marks it while it is in the deck and marks one not owned, by more than colour;
// a deck that lacks cards says how many, and an empty one says how to fill it and offers no card to take out.
TEST_F(Decks, TilesTellTheirCardAndTheDeckTellsWhatItLacks) {
  Enter(1, 0);
  EXPECT_EQ(player.TextOf("Collection/Grid/card_meteor/Name"), "Meteor");
  EXPECT_TRUE(player.Sees("Collection/Grid/card_meteor/In Deck"));
  EXPECT_FALSE(player.Sees("Collection/Grid/card_meteor/Locked"));
  // The path leaves out the tile's name, so the lock of any tile on show may match.
  EXPECT_TRUE(player.Sees("Collection/Grid/Locked")) << "the visitor owns one card of all those on show";
  EXPECT_FALSE(player.Sees("Deck Side/Deck Status")) << "a full deck lacks nothing";
  EXPECT_TRUE(player.Sees("Collection Side/Hint"));

  player.Click("Slot 1");
  EXPECT_FALSE(player.Sees("Collection/Grid/card_meteor/In Deck"));
  EXPECT_EQ(player.TextOf("Deck Side/Deck Status"), "Add 1 more card to take this deck into battle.");
  // Taking out one card moves none of the others: with Slot 1 empty, the next card is still under
  // Slot 2. The status also has to change from "card" to "cards" at two.
  player.Click("Slot 2");
  EXPECT_EQ(player.TextOf("Deck Side/Deck Status"), "Add 2 more cards to take this deck into battle.");
  // Slots 1 and 2 are already out, so these five clicks empty the deck of seven.
  for (int slot = 3; slot <= 7; ++slot) player.Click("Slot " + std::to_string(slot));
  EXPECT_THAT(player.TextOf("Deck Side/Deck Status"), testing::HasSubstr("This deck is empty"));
  EXPECT_FALSE(player.Sees("Collection Side/Hint")) << "an empty deck has no card to take out";

  player.Click("Collection/Grid/card_meteor");
  player.Click("card_meteor/Strip/Buttons/Add");
  player.WaitFor("Collection Side/Hint");
}

// An owned card cannot join a deck with no room left: the + under it and the details' Add are grey, and the
// page says why in the player's language; once a card is out, nothing refuses and nothing needs saying.
TEST_F(Decks, AFullDeckSaysWhyAnOwnedCardCannotJoinIt) {
  const std::string card = "Collection/Grid/card_rail_strike";
  const std::string add = "card_rail_strike/Strip/Buttons/Add";
  // Granted before Enter, whose refetch makes the client know the card as owned. The seven cards
  // of the deck do not include it, so a full deck is the one reason left to refuse it.
  visit.backend.Ask(backend::GrantItem{visit.login.playerId, "card_rail_strike"});
  Enter(1, 0);
  for (const auto& [language, words] :
       {std::pair{"English", "The deck is full: take a card out of it to make room."},
        {"Spanish", "El mazo está lleno: quita una de sus cartas para hacer sitio."}}) {
    // The language changes while the page is open, so the refusal has to be worded anew when the
    // card is tapped, not just when the page is built.
    visit.Do([language] { Localization::SetLanguage(language); });
    player.Click(card);
    player.Wait(0.5);
    EXPECT_FALSE(player.CanClick(add)) << language;
    EXPECT_EQ(player.TextOf("Deck Side/Deck Status"), words);
    player.Click("card_rail_strike/Strip/Buttons/Info");
    player.WaitFor("Card Details");
    EXPECT_FALSE(player.CanClick("Card Details/Panel/Actions/Add To Deck")) << language;
    EXPECT_EQ(player.TextOf("Card Details/Panel/Add Refusal"), words);
    player.Click("Card Details/Panel/Close");
    // The details must be gone before the next round clicks the grid again.
    player.WaitUntilGone("Card Details");
  }
  // The checks below compare with English wording.
  visit.Do([] { Localization::SetLanguage("English"); });

  player.Click("Slot 1");
  EXPECT_EQ(player.TextOf("Deck Side/Deck Status"), "Add 1 more card to take this deck into battle.");
  player.Click(card);
  player.Wait(0.5);
  EXPECT_TRUE(player.CanClick(add));
  // Same words as before the tap: a card that may join must not replace the count of lacking cards
  // with a refusal.
  EXPECT_EQ(player.TextOf("Deck Side/Deck Status"), "Add 1 more card to take this deck into battle.");
  player.Click("card_rail_strike/Strip/Buttons/Info");
  player.WaitFor("Card Details");
  player.Wait(0.5);
  EXPECT_TRUE(player.CanClick("Card Details/Panel/Actions/Add To Deck"));
  EXPECT_FALSE(player.Sees("Card Details/Panel/Add Refusal"));
}

TEST_F(Decks, ACardThePlayerDoesNotOwnSaysWhyItCannotJoinTheDeck) {
  const std::string card = "Collection/Grid/card_rail_strike";
  Enter(1, 0);
  // Makes room, so that the refusal can only be about ownership and not about a full deck.
  player.Click("Slot 1");
  for (const auto& [language, words] :
       {std::pair{"English", "You do not own this card yet: boosters from the store bring new cards."},
        {"Spanish", "Aún no tienes esta carta: los sobres de la tienda traen cartas nuevas."}}) {
    visit.Do([language] { Localization::SetLanguage(language); });
    player.Click(card);
    player.Wait(0.5);
    EXPECT_FALSE(player.CanClick("card_rail_strike/Strip/Buttons/Add")) << language;
    // The reason for the refusal takes the place of "Add 1 more card", which this deck would
    // otherwise show.
    EXPECT_EQ(player.TextOf("Deck Side/Deck Status"), words) << "a deck with room left";
    player.Click("card_rail_strike/Strip/Buttons/Info");
    player.WaitFor("Card Details");
    EXPECT_FALSE(player.CanClick("Card Details/Panel/Actions/Add To Deck")) << language;
    EXPECT_EQ(player.TextOf("Card Details/Panel/Add Refusal"), words);
    player.Click("Card Details/Panel/Close");
    player.WaitUntilGone("Card Details");
  }
  visit.Do([] { Localization::SetLanguage("English"); });
}

// Names longer in another language, such as "Campo de escarcha", show whole and at their full size, in the
// deck's narrow slots and on the collection's tiles.
TEST_F(Decks, EveryCardShowsItsWholeNameAtItsFullSizeInSpanish) {
  // Set before Enter, so that the page is built and laid out with the Spanish names from the
  // start.
  visit.Do([] { Localization::SetLanguage("Spanish"); });
  Enter(1, 0);
  const auto [faults, tiles] = visit.Do([] {
    std::vector<std::string> found;
    // Lays the name out in the actual size of its rectangle and records it as a fault if it was
    // cut, came out without glyphs, or was shrunk, which shows as a first glyph smaller than the
    // text's own size. The test for no glyphs has to come before front() is called.
    const auto check = [&found](const Handle<GameObject>& name) {
      const Handle<Text> text = name->GetComponent<Text>();
      const TextBlock& block = text->Block(name->GetComponent<RectTransform>()->ActualSize());
      if (block.isCut || block.glyphs.empty() || block.glyphs.front().size < text->size)
        found.push_back(text->GetText());
    };
    // The deck is full on entry, so all seven slots exist to be looked up.
    for (int slot = 1; slot <= 7; ++slot) check(FindObject(fmt::format("Slot {}/Name", slot)));
    int tiles = 0;
    for (const Handle<GameObject>& tile : FindObject("Decks Page")->FindDescendant("Grid")->Children()) {
      if (!tile->IsActive()) continue;
      check(tile->FindChild("Name"));
      ++tiles;
    }
    return std::pair{found, tiles};
  });
  // Guards against an empty pass: if few or no tiles were on show, the list of faults would be
  // empty for want of anything checked.
  EXPECT_GT(tiles, 6);
  EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, ", "));
}

TEST_F(Decks, TheWayToTheLoadoutAsksForAModeWhileNoneIsChosenAndThenLeadsStraightThere) {
  Enter(1, 0);
  EXPECT_EQ(player.TextOf("Deck Side/To Loadout"), "Choose a mode") << "the button says where it leads";
  player.Click("Deck Side/To Loadout");
  player.WaitFor("Game Mode Page");
  player.Click("Practice Mode");
  player.WaitFor("Loadout Page");
  EXPECT_TRUE(player.CanClick("Solo Side/Start Button"));

  // A card slot of the loadout leads back to the decks, this time with a mode chosen, which is
  // what changes the button's words and its destination.
  player.Click("Card Slots/1");
  player.WaitFor("Decks Page");
  EXPECT_EQ(player.TextOf("Deck Side/To Loadout"), "To loadout");
  player.Click("Deck Side/To Loadout");
  player.WaitFor("Loadout Page");
  // Leaves time for a mode page that opens late to appear, so that not seeing it means something.
  player.Wait(1);
  EXPECT_FALSE(player.Sees("Game Mode Page"));
  EXPECT_TRUE(player.CanClick("Solo Side/Start Button"));
}

TEST_F(Decks, TheDeckTakesANewName) {
  Enter(1, 0);
  player.Type("Deck Side/Deck Name", "Raiders");
  // Return ends the edit and hands the typed name to the deck.
  player.PressKey(Key::Return);
  EXPECT_EQ(visit.Do([&] { return Selected()->DeckName(); }), "Raiders");
  EXPECT_TRUE(player.SeesText("Raiders"));
}

TEST_F(Decks, ACardWithEnoughCopiesAndMoneyLevelsUpThroughTheLobby) {
  // An upgrade costs 50 here, so 120 must leave 70, and four copies are enough for the first one.
  Enter(4, 120);
  player.Click("Collection/Grid/card_meteor");
  player.Click("card_meteor/Strip/Buttons/Info");
  player.WaitFor("Card Details");
  // Kept from 0, a card's levels read from 1.
  const auto shownLevel = [&] {
    return visit.Do([] {
      return FindObject("Card Details")
          ->FindDescendant("Level Line")
          ->FindChild("Level")
          ->GetComponent<Text>()
          ->GetText();
    });
  };
  EXPECT_EQ(shownLevel(), "1");
  player.Click("Card Details/Panel/Actions/Upgrade");
  player.WaitFor("Upgrade Window", 10);
  player.WaitForText("Level: 2");
  // The backend counts from 0, so the "Level: 2" on screen is stored as "1".
  EXPECT_EQ(MeteorLevel(), "1");
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 70);
  // The client's own copies must follow without a new read: wallet, inventory level and the count
  // of upgrades, which is kept as text.
  visit.Do([] {
    EXPECT_EQ(Service::Wallet()->StandardAmount(), 70);
    EXPECT_EQ(Service::CloudData()->FindInventoryItem("card_meteor")->level, 1);
    EXPECT_EQ(Service::CloudData()->UserData.at("Upgrades"), "1");
  });
  // Repeats the checks on data read back from the backend, so values changed only in memory would
  // not pass.
  visit.ReadAsARestartedClient();
  visit.Do([] {
    EXPECT_EQ(Service::CloudData()->FindInventoryItem("card_meteor")->level, 1);
    EXPECT_EQ(Service::Wallet()->StandardAmount(), 70);
  });
}

TEST_F(Decks, ARefusedUpgradeChargesNothingAndMayBeTriedAgain) {
  Enter(4, 120);
  player.Click("Collection/Grid/card_meteor");
  player.Click("card_meteor/Strip/Buttons/Info");
  player.WaitFor("Card Details");
  // Spent elsewhere since the client last looked.
  visit.backend.Ask(backend::SubtractCurrency{visit.login.playerId, "VP", 100});
  // The client still counts 120 and offers the upgrade, while the backend holds 20 against a price
  // of 50. The refusal therefore comes from the backend and not from a greyed button.
  player.Click("Card Details/Panel/Actions/Upgrade");
  player.WaitForText("could not be levelled");
  EXPECT_FALSE(player.Sees("Loading Window/Panel"));
  EXPECT_FALSE(player.Sees("Upgrade Window"));
  // An empty level means the card is held but was not levelled. With the 20 and the four copies
  // below, it shows that the refused request took nothing, neither in part nor in whole.
  EXPECT_EQ(MeteorLevel(), "");
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 20);
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, "card_meteor"), 4);
  EXPECT_TRUE(visit.world.TakeError("Not Enough Currency"));
  player.Click("Dialog Window/Panel/Buttons/Continue");
  player.WaitUntil("the upgrade may be tried again",
                   [&] { return player.CanClick("Card Details/Panel/Actions/Upgrade"); });
}

TEST_F(Decks, TooFewCopiesOffersNoUpgrade) {
  Enter(2, 500);
  player.Click("Collection/Grid/card_meteor");
  player.Click("card_meteor/Strip/Buttons/Info");
  player.WaitFor("Card Details");
  // Too few copies removes the button altogether, however much money there is; too little money
  // leaves it in place but not clickable, as the next test shows.
  EXPECT_FALSE(player.Sees("Card Details/Panel/Actions/Upgrade"));
  EXPECT_EQ(MeteorLevel(), "");
}

TEST_F(Decks, OneBelowThePriceOffersNoUpgrade) {
  Enter(4, 49);
  player.Click("Collection/Grid/card_meteor");
  player.Click("card_meteor/Strip/Buttons/Info");
  // Waits for the button itself, since CanClick would also be false if it were not there yet.
  player.WaitFor("Card Details/Panel/Actions/Upgrade");
  EXPECT_FALSE(player.CanClick("Card Details/Panel/Actions/Upgrade"));
}

TEST_F(Decks, ExactlyThePriceLevelsACardUpAndLeavesNothing) {
  // The boundary case: 50 held against a price of 50 is accepted and leaves 0, where 49 is not.
  Enter(4, 50);
  player.Click("Collection/Grid/card_meteor");
  player.Click("card_meteor/Strip/Buttons/Info");
  player.WaitFor("Card Details");
  player.Click("Card Details/Panel/Actions/Upgrade");
  player.WaitFor("Upgrade Window", 10);
  EXPECT_EQ(MeteorLevel(), "1");
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 0);
}

TEST_F(DecksInTheBackend, ADeckNamedAndFilledReachesTheBackendAndARestartedClientReadsItBack) {
  Enter(1, 0);
  player.Type("Deck Side/Deck Name", "Raiders");
  player.PressKey(Key::Return);
  player.Click("Slot 1");
  player.Click("Collection/Grid/card_meteor");
  player.Click("card_meteor/Strip/Buttons/Add");
  // Asks the backend again until the save has arrived. Nothing stored counts as not yet, and the
  // && keeps an empty optional from being decoded.
  player.WaitUntil("the full deck is saved", [&] {
    const std::optional<std::string> stored = StoredDeck();
    return stored && visit.Do([&] {
      const Deck deck = Deck::Decode(*stored);
      return deck.DeckName() == "Raiders" && deck.IsFull();
    });
  });
  EXPECT_EQ(visit.Do([&] { return Deck::Decode(*StoredDeck()).GetPosition("card_meteor"); }), 0);

  // Holding this pointer keeps the old deck alive through the restart, so its address cannot be
  // reused and the comparison below really tells two decks apart.
  const std::shared_ptr<Deck> before = visit.Do([] { return Service::CloudData()->User().Decks.GetDeck(0); });
  visit.ReadAsARestartedClient();
  visit.Do([&] {
    const std::shared_ptr<Deck> read = Service::CloudData()->User().Decks.GetDeck(0);
    // Returns from this lambda alone, which is enough to keep a null pointer from being read in
    // the lines below.
    ASSERT_TRUE(read);
    EXPECT_NE(read, before) << "the deck read back is the backend's, not the one in memory";
    EXPECT_EQ(read->DeckName(), "Raiders");
    EXPECT_EQ(read->GetPosition("card_meteor"), 0);
    EXPECT_TRUE(read->IsFull());
  });
}

// The starter decks are made while the game speaks Spanish; their names follow the language, and a name that
// the player typed stays as typed.
TEST_F(DecksInTheBackend, AStarterDeckIsCalledByItsNumberInTheLanguageOfTheMoment) {
  Enter(1, 0);
  // Leaves the page before its decks are replaced, so that it is built afresh from the new ones
  // later.
  player.Click("Top Bar/Row/Home");
  visit.Do([] {
    Localization::SetLanguage("Spanish");
    // Runs between the two language changes, so a name fixed at creation would be Spanish and
    // would show up as such in the English checks that follow.
    Service::CloudData()->User().Decks.GenereteNoobieDecks();
    Localization::SetLanguage("English");
  });
  visit.ReadAsARestartedClient();
  player.Click("Decks Button");
  player.WaitFor("Decks Page");
  player.Click("Deck List/Deck 2");
  EXPECT_EQ(player.TextOf("Deck Side/Deck Name"), "Deck 2");
  EXPECT_TRUE(player.Sees("Deck List/Deck 3"));
  // Leaving the field as it shows gives the deck no name of its own.
  player.Click("Deck Side/Deck Name");
  player.PressKey(Key::Return);

  visit.Do([] { Localization::SetLanguage("Spanish"); });
  // Leaving and entering again rebuilds the list in the new language.
  player.Click("Top Bar/Row/Home");
  player.Click("Decks Button");
  // Found only if pressing Return on the untouched field did not store "Deck 2" as a typed name; a
  // stored name would have stayed English.
  player.Click("Deck List/Mazo 2");
  EXPECT_EQ(player.TextOf("Deck Side/Deck Name"), "Mazo 2");
  player.Type("Deck Side/Deck Name", "Hielo");
  player.PressKey(Key::Return);
  visit.Do([] { Localization::SetLanguage("English"); });
  player.Click("Top Bar/Row/Home");
  player.Click("Decks Button");
  player.WaitFor("Deck List/Hielo");
  // The typed name stays Spanish in an English game, while the neighbouring deck, still without a
  // name of its own, goes back to its number.
  EXPECT_TRUE(player.Sees("Deck List/Deck 3"));
}

TEST_F(DecksInTheBackend, DecksTheBackendCannotSaveSaySoAndAreSavedWithTheNextChange) {
  Enter(1, 0);
  // Fails as many requests as one save makes attempts, so the first save is used up entirely and
  // the next one meets a backend that works again.
  visit.backend.Fail("update-user-data", TestBackend::Fault::ServerError, DeckController::kSaveAttempts);
  player.Type("Deck Side/Deck Name", "Raiders");
  player.PressKey(Key::Return);
  player.WaitForText("Your decks could not be saved", 10);
  // Gives an empty string while no deck is stored, so it can be compared with the typed name at
  // any time.
  const auto storedName = [&] {
    const std::optional<std::string> stored = StoredDeck();
    return stored ? visit.Do([&] { return Deck::Decode(*stored).DeckName(); }) : std::string();
  };
  EXPECT_NE(storedName(), "Raiders");
  EXPECT_EQ(visit.Do([&] { return Selected()->DeckName(); }), "Raiders") << "kept on screen";
  player.Click("Dialog Window/Panel/Buttons/Continue");
  player.WaitUntilGone("Dialog Window", 5);

  player.Click("Slot 1");
  player.Click("Collection/Grid/card_meteor");
  player.Click("card_meteor/Strip/Buttons/Add");
  // Only a card was changed since the failure, so finding the name here shows that the later save
  // also carries what the earlier one could not.
  player.WaitUntil("the decks are saved", [&] { return storedName() == "Raiders"; });
  EXPECT_FALSE(player.Sees("Dialog Window"));
}

// A wide screen shows two whole rows of six cards a page.
TEST_F(Decks, TheCollectionTurnsPagesOfTwoFullRowsOnAWideScreen) {
  constexpr int kPerPage = 12;
  Enter(1, 0);
  const int cards = visit.Do(
      [] { return static_cast<int>(CardSkillDataStore::Instance()->GetSelectableCardGroups().size()); });
  // Division rounded up: 25 cards give (25 + 11) / 12 = 3 pages, and 24 give 35 / 12 = 2.
  const int pages = (cards + kPerPage - 1) / kPerPage;
  // With a single page there would be nothing to turn, and the checks on the arrows would
  // contradict each other.
  ASSERT_GT(pages, 1);
  // Counts active tiles only, as the grid may also hold tiles that are switched off.
  const auto shown = [&] {
    return visit.Do([] {
      int count = 0;
      for (const Handle<GameObject>& tile :
           FindObject("Decks Page/Body/Collection Side/Collection/Grid")->Children())
        count += tile->IsActive() ? 1 : 0;
      return count;
    });
  };
  EXPECT_EQ(player.TextOf("Tools/Pages/Label"), "Page 1 of " + std::to_string(pages));
  EXPECT_EQ(shown(), kPerPage);
  EXPECT_FALSE(player.CanClick("Tools/Pages/Previous"));
  // The page opens on 1, so this clicks one time fewer than there are pages.
  for (int page = 2; page <= pages; ++page) player.Click("Tools/Pages/Next");
  EXPECT_EQ(player.TextOf("Tools/Pages/Label"),
            "Page " + std::to_string(pages) + " of " + std::to_string(pages));
  // The last page holds the remainder: of 25 cards on 3 pages, 25 - 24 = 1. An exact multiple
  // gives a full page, 24 - 12 = 12.
  EXPECT_EQ(shown(), cards - (pages - 1) * kPerPage);
  EXPECT_FALSE(player.CanClick("Tools/Pages/Next"));
  EXPECT_TRUE(player.CanClick("Tools/Pages/Previous"));
}

// However wide the screen, the cards start under the filter, at the top left of the collection, and the page
// arrows end above the end of a row of cards, which reaches the deck but for the space between the two.
TEST_F(Decks, TheCardsStartUnderTheFilterOnEveryScreen) {
  Enter(1, 0);
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
    // Lets the layout follow the new resolution before anything is measured.
    player.Frames(2);
    // The names on the left must keep the order of the tuple returned at the end, where several
    // neighbours share a type and a swap would still compile. Rectangles are in screen pixels with
    // y growing upwards, so the filter lies above the first card when its min.y is greater than
    // the card's max.y.
    const auto [filter, pages, first, rowEnd, deck, pixelsPerUnit] = visit.Do([] {
      const Handle<GameObject> side = FindObject("Decks Page/Body/Collection Side");
      Rect card;
      float rowEnd = 0;
      for (const Handle<GameObject>& tile : side->FindChild("Collection/Grid")->Children()) {
        if (!tile->IsActive()) continue;
        const Rect tileRect = tile->GetComponent<RectTransform>()->ScreenRect();
        // The rectangle starts empty, so the first active tile fills it and later ones leave it
        // alone.
        if (card.IsEmpty()) card = tileRect;
        // Takes the furthest right edge of all tiles on show, so a last row that is not full does
        // not shorten the result.
        rowEnd = std::max(rowEnd, tileRect.max.x);
      }
      const auto screenRect = [&](const char* path) {
        return side->FindChild(path)->GetComponent<RectTransform>()->ScreenRect();
      };
      const Rect deck = FindObject("Decks Page/Body/Deck Side")->GetComponent<RectTransform>()->ScreenRect();
      return std::tuple{
          screenRect("Tools/Filter"), screenRect("Tools/Pages"), card, rowEnd, deck, Canvas::Scale()};
    });
    // Names the screen size in any failure below, since the same checks run for each size.
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NEAR(first.min.x, filter.min.x, 1);
    EXPECT_NEAR(pages.max.x, rowEnd, 2) << "no gap between the cards and the page arrows";
    // Distances set in canvas units are scaled to pixels, while the tolerance is in pixels, to
    // allow for rounding at each scale.
    EXPECT_NEAR(deck.min.x - rowEnd, 40 * pixelsPerUnit, 2) << "the cards fill the width up to the deck";
    // The row of tools and the collection are 16 units apart, and the grid adds no more.
    EXPECT_NEAR(filter.min.y - first.max.y, 16 * pixelsPerUnit, 2);
  }
  visit.Do([] { Screen::SetResolution(1280, 720); });
}

// The window may change its shape between two visits of the page: the page then holds the rows that fit it,
// every card on screen and clear of the hint beneath them.
TEST_F(Decks, APageCutForATallWindowFitsTheWideWindowItBecomes) {
  // Set before Enter, so that the page is first cut for the tall shape.
  visit.Do([] { Screen::SetResolution(1024, 768); });
  Enter(1, 0);
  player.Click("Home");
  player.WaitUntilGone("Decks Page");
  // The size changes while the page is closed, so the page has to fit itself again on opening
  // instead of keeping its earlier number of rows.
  visit.Do([] { Screen::SetResolution(2560, 1080); });
  player.Frames(2);
  player.Click("Decks Button");
  player.WaitFor("Decks Page");
  player.Frames(2);
  // The overlap check below needs a hint that is really on show.
  ASSERT_TRUE(player.Sees("Collection Side/Hint"));
  const std::vector<std::string> astray = visit.Do([] {
    const Handle<GameObject> side = FindObject("Decks Page/Body/Collection Side");
    const Rect hint = side->FindChild("Hint")->GetComponent<RectTransform>()->ScreenRect();
    const Rect screen{{0, 0}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
    std::vector<std::string> names;
    for (const Handle<GameObject>& tile : side->FindChild("Collection/Grid")->Children()) {
      if (!tile->IsActive()) continue;
      const Rect rect = tile->GetComponent<RectTransform>()->ScreenRect();
      // A tile lies wholly on screen exactly when cutting it to the screen changes nothing. One
      // reaching from y = -10 to 90 is cut to 0 to 90, its min differs, and it is listed as
      // astray.
      const Rect inside = rect.Intersection(screen);
      if (inside.min != rect.min || inside.max != rect.max || !rect.Intersection(hint).IsEmpty())
        names.push_back(tile->Name());
    }
    return names;
  });
  // Comparing the list itself, not its size, puts the names of the misplaced cards into the
  // failure message.
  EXPECT_THAT(astray, testing::IsEmpty());
  visit.Do([] { Screen::SetResolution(1280, 720); });
}

}  // namespace
}  // namespace vorrak
