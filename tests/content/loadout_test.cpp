/*
 * Covers how a player's decks and loadout are edited, saved and restored. Decks are kept as text
 * and reach the backend through the current player profile, which a class here replaces with a map
 * that the tests can read. The selected hero, guardians, skins and deck live in LoadoutSelector,
 * which is static and writes its choices to Prefs. No test loads documents, so the units and cards
 * are the packaged ones.
 */
#include "content/content_fixture.h"
#include "content/content_manager.h"
#include "content/player/decks.h"
#include "content/player/loadout_selector.h"
#include "content/player/player_profile.h"
#include "content/stores/unit_data_store.h"
#include "core/prefs.h"
#include "engine/localization.h"
#include "skills/cards/card_skill.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Ids = std::vector<std::string>;

// A logged-in player whose backend data is a map.
class Profile : public Object, public IPlayerProfile {
 public:
  // Makes this the current profile. Decks finds it that way when it saves, since SaveDecks on a
  // deck list is not told whose decks they are.
  Profile() { InstanceOf<IPlayerProfile>() = this; }

  std::string AccountID() const override { return "a1"; }
  std::string DisplayName() const override { return "Ada"; }
  std::string PortraitID() const override { return "face"; }
  Decks& GetDecks() override { return decks; }
  const std::vector<InventoryItem>& Inventory() const override { return inventory; }
  Ids OwnedCardIds() const override { return ownedCards; }
  // Writing the present decks is not enough: after a removal the old keys would remain and the
  // deck would come back at the next load, so the unused keys are erased too. It finishes at once,
  // which lets the tests check the map without stepping the world.
  void SaveDecks(const Decks& saved, Callback<bool> finished) override {
    for (const auto& [key, text] : saved.ToPlayerData()) stored[key] = text;
    for (const std::string& key : saved.UnusedKeys()) stored.erase(key);
    finished(true);
  }

  Decks decks;
  Decks::PlayerData stored;
  std::vector<InventoryItem> inventory;
  Ids ownedCards;
};

class Loadouts : public ContentFixture {
 protected:
  static std::shared_ptr<UnitData> Unit(std::string_view id) {
    return ContentManager::GetUnitDataByAssetID(id);
  }
  // Clears the selection first, so whatever is there afterwards came from the saved choices and
  // not from memory. The two lists are what the player still owns, and an empty skin list filters
  // nothing.
  static void Restore(std::string playerId, const Ids& guardians, const Ids& skins = {}) {
    LoadoutSelector::ClearLoadout();
    LoadoutSelector::LoadPrevious(std::move(playerId), *UnitDataStore::Instance(), guardians, skins);
  }

  Profile profile;
  Decks& decks = profile.decks;
};

// The last bar separates the name from the cards, so a name may contain bars itself. Missing slots
// are filled with blanks and a fourth card is cut off. An unknown card leaves its slot empty
// instead of moving the others up, so "Old|retired,mend" keeps mend in the second slot.
TEST_F(Loadouts, AStoredDeckAlwaysDecodesToAFullRowOfKnownCards) {
  for (const auto& [stored, again] : {std::pair{"Mine|spark,,wall", "Mine|spark,,wall"},
                                      {"", "Deck|,,"},
                                      {"Bare", "Bare|,,"},
                                      {"Short|spark", "Short|spark,,"},
                                      {"Long|spark,mend,wall,spark", "Long|spark,mend,wall"},
                                      {"Old|retired,mend", "Old|,mend,"},
                                      {"This|That|mend,wall,spark", "This|That|mend,wall,spark"}}) {
    EXPECT_EQ(Deck::Decode(stored).Encode(), again);
  }
  EXPECT_FALSE(Deck::Decode("Short|spark").IsFull());
}

TEST_F(Loadouts, ADeckRefusesRepeatsOverflowAndSlotsOutsideIt) {
  Deck deck;
  EXPECT_TRUE(deck.AddCard("spark", 1));
  EXPECT_FALSE(deck.AddCard("spark"));
  // The slots run from 0 to 2. An empty id is refused as well, because it would otherwise match an
  // empty slot.
  EXPECT_FALSE(deck.AddCard("mend", -1) || deck.RemoveCard(-1) || deck.RemoveCard(3) || deck.RemoveCard(""));
  // Cards added without a position take the first free slot: spark is in 1, so mend goes to 0 and
  // wall to 2.
  EXPECT_TRUE(deck.AddCard("mend") && deck.AddCard("wall"));
  // The deck is full, and naming a slot does not replace the card in it.
  EXPECT_FALSE(deck.AddCard("storm", 0));
  EXPECT_TRUE(deck.RemoveCard("spark"));
  // Removing spark leaves a gap in the middle and the other cards keep their slots.
  EXPECT_THAT(deck.CardIds(), ElementsAre("mend", "", "wall"));
}

TEST_F(Loadouts, ADeckPlaysCardsAtTheirOwnedLevels) {
  profile.inventory = {{.id = "spark", .remainingUses = 6, .level = 1}};
  const auto cards = Deck::Decode("Mine|spark,,mend").GetCardSkills();
  // The empty middle slot gives no card, so three slots yield two skills.
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(std::tie(cards[0]->id, cards[0]->cardLevel, cards[0]->expScalar),
            std::tuple("spark_01", 1, 0.75f));
  // The player has no mend in the inventory, so it is played at level 0.
  EXPECT_EQ(std::tie(cards[1]->id, cards[1]->cardLevel, cards[1]->expScalar),
            std::tuple("mend_00", 0, 0.25f));
  // This constructor takes the ids as they are, while Decode would have blanked the unknown one.
  // The fault therefore only shows when the skills are asked for.
  EXPECT_THROW(Deck({"retired"}, "Old").GetCardSkills(), DataError);
}

TEST_F(Loadouts, SavedDecksComeBackWithoutGapsOrDuplicates) {
  // The keys have gaps, but positions do not: A, B and C become 0, 1 and 2. Removing "1" takes B
  // away, and saving then writes C under deck_1 and erases deck_2 and deck_5.
  profile.stored = {{"deck_0", "A|,,"}, {"deck_2", "B|,,"}, {"deck_5", "C|,,"}};
  ASSERT_TRUE(decks.SetDecks(profile.stored));
  EXPECT_TRUE(decks.Remove("1"));
  EXPECT_FALSE(decks.Remove("first") || decks.Remove("12") || decks.Remove("-1"));
  decks.SaveDecks();
  EXPECT_EQ(profile.stored, (Decks::PlayerData{{"deck_0", "A|,,"}, {"deck_1", "C|,,"}}));
  std::vector<std::string> listed;
  for (const ScrollItem& item : decks.GetScrollItems()) listed.push_back(item.id);
  EXPECT_THAT(listed, testing::ElementsAre("0", "1")) << "a deck's list entry is named by its position";

  EXPECT_FALSE(decks.SetDecks(Decks::PlayerData{{"other", ""}}));
  // Two decks are left, because the refused data above did not replace them. Eight more make ten,
  // which is the limit.
  for (int count = 2; count < 10; ++count) EXPECT_TRUE(decks.Create());
  EXPECT_FALSE(decks.Create("Eleventh"));
}

TEST_F(Loadouts, StarterDecksDependOnTheCardsOwned) {
  decks.GenereteNoobieDecks();
  EXPECT_THAT(profile.stored, IsEmpty());

  // Two cards cannot fill the three slots of the first starter deck, so it is left out. The other
  // two are stored empty and keep their names, which is why deck_0 holds "Deck 2".
  profile.ownedCards = {"wall", "mend"};
  decks.GenereteNoobieDecks();
  EXPECT_EQ(profile.stored, (Decks::PlayerData{{"deck_0", "Deck 2|,,"}, {"deck_1", "Deck 3|,,"}}));

  profile.ownedCards = {"wall", "mend", "spark", "storm"};
  decks.GenereteNoobieDecks();
  // The first three owned cards are taken in the order they are owned, and storm is left over.
  EXPECT_EQ(profile.stored["deck_0"], "Deck 1|wall,mend,spark");
  EXPECT_EQ(LoadoutSelector::SelectedDeck(), decks.GetDeck(0));
  EXPECT_EQ(Prefs::GetString(" DeckLoadout"), "0");
}

// A deck the player never named is stored under its number whatever the language, and called by it in the
// language of the moment; a name the player gave stays as it was written.
TEST_F(Loadouts, ADeckThePlayerNeverNamedIsCalledByItsNumberInTheLanguageOfTheMoment) {
  profile.ownedCards = {"wall", "mend", "spark"};
  Localization::SetLanguage("Spanish");
  decks.GenereteNoobieDecks();
  EXPECT_EQ(profile.stored["deck_2"], "Deck 3|,,");
  decks.SetName("1", "Mazo de hielo");
  Localization::SetLanguage("English");
  // Builds the list anew at every call, so the same decks can be read again after the language has
  // changed.
  const auto names = [this] {
    std::vector<std::string> shown;
    for (const auto& deck : decks.All()) shown.push_back(deck->ShownName());
    return shown;
  };
  EXPECT_THAT(names(), ElementsAre("Deck 1", "Mazo de hielo", "Deck 3"));
  Localization::SetLanguage("Spanish");
  EXPECT_THAT(names(), ElementsAre("Mazo 1", "Mazo de hielo", "Mazo 3"));
  Localization::SetLanguage("English");
  // Near misses of the stored form. Only the exact word followed by a plain number counts as never
  // named, so these are shown as typed.
  for (const char* typed : {"Deck", "Deck 2b", "deck 2", "Deck -2"})
    EXPECT_EQ(Deck({}, typed).ShownName(), typed);
}

TEST_F(Loadouts, GuardiansFillThreeSlotsOnceEach) {
  for (const char* id : {"archer_1", "archer_2", "wisp"}) EXPECT_TRUE(LoadoutSelector::AddGuardian(Unit(id)));
  EXPECT_FALSE(LoadoutSelector::AddGuardian(Unit("statue")));
  LoadoutSelector::RemoveGuardian("archer_2");
  // A position outside the row is ignored and must not disturb the other slots.
  LoadoutSelector::RemoveGuardian(-1);
  // There is a free slot, but wisp is still in the last one and may not be chosen twice.
  EXPECT_FALSE(LoadoutSelector::AddGuardian(Unit("wisp")));
  EXPECT_EQ(LoadoutSelector::GetNextAvailableGuardianPosition(), 1);
  // The gap in the middle is not written, so the saved text does not tell which slot was empty.
  EXPECT_EQ(Prefs::GetString(" GuardianLoadout"), "archer_1,wisp");
  EXPECT_FALSE(LoadoutSelector::GetPlayerLoadoutData().SelectedCards);
}

TEST_F(Loadouts, EachPlayerFindsWhatIsLeftOfTheirLoadoutAgain) {
  decks.SetDecks(Decks::PlayerData{{"deck_0", "A|mend"}, {"deck_1", "B|wall,,spark"}});
  // Makes a1 the player under whom the following choices are saved.
  Restore("a1", {});
  LoadoutSelector::SetHeroUnit(Unit("knight"));
  LoadoutSelector::AddGuardian(Unit("archer_1"));
  LoadoutSelector::AddGuardian(Unit("wisp"));
  LoadoutSelector::AddSkin("gilded");
  LoadoutSelector::AddSkin("royal");
  LoadoutSelector::SetDeck(decks.GetDeck(1));

  Restore("b2", {"archer_1", "wisp"});
  // Nothing was saved for b2, so there is no hero and the first deck is used, although this player
  // owns the same guardians.
  EXPECT_EQ(LoadoutSelector::GetHeroId(), "");
  EXPECT_THAT(LoadoutSelector::GetCardIds(), ElementsAre("mend"));

  // Only wisp is still owned, so archer_1 is dropped and gilded, a skin of its line, goes with it.
  // The hero is still knight, so royal stays. In the encoded text the empty slot between wall and
  // spark is closed up.
  Restore("a1", {"wisp"});
  EXPECT_EQ(LoadoutSelector::GetPlayerLoadoutData().ToEncoded(),
            "a1,0,0,0,0,Ada,knight,face,Undefined~wisp!wall,spark!royal");

  // The chosen deck no longer exists, so the selection falls back on the first. The skin list now
  // has an entry but not royal, which removes that one as well.
  decks.Remove("1");
  Restore("a1", {"wisp"}, {"gilded"});
  EXPECT_THAT(LoadoutSelector::GetCardIds(), ElementsAre("mend"));
  EXPECT_THAT(LoadoutSelector::GetSkinIds(), IsEmpty());
}

TEST_F(Loadouts, AHerosSkinLeavesWithIt) {
  LoadoutSelector::SetHeroUnit(Unit("knight"));
  LoadoutSelector::AddSkin("royal");
  // Choosing the same hero again is no change and must not drop the skin.
  LoadoutSelector::SetHeroUnit(Unit("knight"));
  EXPECT_TRUE(LoadoutSelector::IsSelected(ItemType::HeroSkin, "royal"));
  LoadoutSelector::SetHeroUnit(Unit("statue"));
  EXPECT_EQ(Prefs::GetString(" SkinLoadout"), "");
  EXPECT_EQ(Prefs::GetString(" HeroLoadout"), "statue");
}

}  // namespace
}  // namespace vorrak
