/*
 * Feeds made-up player records through the login and cache of a ServiceRig and checks what
 * UserData derives from them: name, counts, level, owned items and decks. Record builds the
 * answer, LogIn delivers it, and the tests then read the one UserData that the rig's services
 * hold. Later cache updates and Clear act on that same object, so a test's steps build on one
 * another. Starter decks go through the profile, which counts the saves.
 */
#include "services/player/user_data.h"

#include <gtest/gtest.h>

#include "services/service_rig.h"

namespace vorrak {
namespace {

using Names = std::vector<std::string>;

struct UserDataTest : ::testing::Test {
  // The global profile pointer is set in the constructor body, when the profile member already
  // exists, and before a test logs in, because making starter decks saves through it.
  UserDataTest() { InstanceOf<IPlayerProfile>() = &profile; }

  // Builds the combined answer for one fixed id, so that successive logins in a test stand for the
  // same player with changed data.
  static CombinedUserData Record(std::string name, TextMap data, std::vector<InventoryItem> inventory = {}) {
    return {.id = "player-1",
            .displayName = std::move(name),
            .inventory = std::move(inventory),
            .data = std::move(data)};
  }

  ServiceRig rig;
  StarterDeckProfile profile;
  UserData& user = *rig.services.GetComponent<UserData>();
};

TEST_F(UserDataTest, TakesNameCountsAndExperienceFromTheCombinedData) {
  // Blanks the account first, so that the name and id checked below can only have come from the
  // record.
  rig.account.Become("", "");
  rig.LogIn(Record("Ada", {{"TotalPlayed", "12"}, {"XP", "150"}}));
  EXPECT_EQ(rig.account.DisplayName(), "Ada");
  EXPECT_EQ(rig.account.ID(), "player-1");
  EXPECT_EQ(user.Username(), "Ada");
  EXPECT_TRUE(user.HasUsername());
  EXPECT_EQ(user.TotalPlayed(), 12);
  EXPECT_EQ(user.XP(), 150);
  // 150 experience covers the 100 for level 1 but not the 300 needed in total to pass level 2.
  EXPECT_EQ(user.Level(), 2) << "passing level 1 takes 100, level 2 a further 200";

  // The two fields fail differently: XP is missing here and falls back to 0, while the unreadable
  // TotalPlayed leaves the earlier 12 standing.
  rig.LogIn(Record("", {{"TotalPlayed", "many"}}));
  EXPECT_EQ(user.Username(), "");
  EXPECT_FALSE(user.HasUsername());
  EXPECT_TRUE(rig.account.DisplayName().starts_with("Guest")) << "a nameless player is shown as a guest";
  EXPECT_EQ(user.TotalPlayed(), 12) << "a count that is not a number is absent, and keeps its value";
  EXPECT_EQ(user.XP(), 0);
  EXPECT_EQ(user.Level(), 1);
}

TEST_F(UserDataTest, AFailedFetchLeavesTheProfile) {
  rig.LogIn(Record("Ada", {{"XP", "150"}}));
  // Without a combined record the fetcher has nothing to deliver, so this update stands for a
  // failed fetch after a good one.
  rig.fetcher.combined.reset();
  rig.cache.UpdateCombinedData();
  EXPECT_EQ(user.Username(), "Ada");
  EXPECT_EQ(user.XP(), 150);
}

TEST_F(UserDataTest, IsNewUntilTheStarterBundleIsOwned) {
  rig.LogIn(Record("Ada", {}, {ServiceRig::Item("warden", "Guardian")}));
  EXPECT_TRUE(rig.account.IsNew());

  rig.LogIn(Record("Ada", {}, {ServiceRig::Item("noobie_items", "StarterBundle")}));
  EXPECT_FALSE(rig.account.IsNew());
}

TEST_F(UserDataTest, ListsTheOwnedItemsOfEachExactClassInTheSameLists) {
  // The reference is taken before the login and read after two rebuilds, so the list must be
  // refilled in place; replacing the object would leave holders with a dead reference.
  const Names& guardians = user.OwnedGuardians;
  rig.LogIn(Record("Ada", {},
                   {ServiceRig::Item("warden", "Guardian"), ServiceRig::Item("kora", "Hero"),
                    ServiceRig::Item("sentry", "guardian"), ServiceRig::Item("face_02", "Portrait"),
                    ServiceRig::Item("kora_red", "HeroSkin"), ServiceRig::Item("bolt", "Card", 3)}));

  EXPECT_EQ(guardians, Names{"warden"}) << "class names are compared exactly";
  EXPECT_EQ(user.OwnedHeroes, Names{"kora"});
  EXPECT_EQ(user.OwnedPortraits, Names{"face_02"});
  EXPECT_EQ(user.OwnedHeroSkins, Names{"kora_red"});
  EXPECT_EQ(user.OwnedCardIds(), Names{"bolt"});
  ASSERT_EQ(user.OwnedCards.size(), 1u);
  EXPECT_EQ(user.OwnedCards.front()->remainingUses, 3);
  ASSERT_EQ(user.GuardiansInInventory.size(), 1u);
  EXPECT_EQ(user.HeroesInInventory.size(), 1u);

  // The update carries only bastion, yet warden stays in the list, so an inventory update adds to
  // what is owned.
  rig.cache.UpdateInventory(std::vector{ServiceRig::Item("bastion", "Guardian")});
  EXPECT_EQ(guardians, (Names{"warden", "bastion"})) << "a screen holding the list sees the rebuild";
}

TEST_F(UserDataTest, AddsANewPossessionOnceAheadOfTheInventory) {
  rig.LogIn(Record("Ada", {}, {ServiceRig::Item("kora", "Hero"), ServiceRig::Item("bolt", "Card")}));

  // kora is already owned and must not appear twice; vex is new and goes to the end.
  user.UpdateOwnedItems(ServiceRig::Item("kora", "Hero"), ItemType::Hero);
  user.UpdateOwnedItems(ServiceRig::Item("vex", "Hero"), ItemType::Hero);
  EXPECT_EQ(user.OwnedHeroes, (Names{"kora", "vex"}));

  user.UpdateOwnedItems(ServiceRig::Item("bolt", "Card"), ItemType::Card);
  user.UpdateOwnedItems(ServiceRig::Item("storm", "Card"), ItemType::Card);
  // Again the owned card is skipped and the new one added: bolt and storm make two.
  EXPECT_EQ(user.OwnedCards.size(), 2u);
  EXPECT_EQ(user.OwnedCardIds(), Names{"bolt"}) << "the card ids wait for the inventory";

  // A reward has no list of its own here, so the sum stays at the two heroes, kora and vex.
  user.UpdateOwnedItems(ServiceRig::Item("crate", "Reward"), ItemType::Reward);
  EXPECT_EQ(user.OwnedHeroes.size() + user.OwnedGuardians.size() + user.OwnedPortraits.size(), 2u);
}

TEST_F(UserDataTest, MakesStarterDecksOnlyForAPlayerWithoutStoredDecks) {
  // The only stored key is deck_3, yet the deck lands at index 0: gaps in the key numbers don't
  // leave gaps in the list. The value has no bar, and the whole of it serves as the name.
  rig.LogIn(Record("Ada", {{"deck_3", "Rush"}}, {ServiceRig::Item("noobie_items", "StarterBundle")}));
  ASSERT_EQ(user.Decks.Length(), 1);
  EXPECT_EQ(user.Decks.GetDeck(0)->DeckName(), "Rush");
  EXPECT_EQ(profile.saves, 0);

  // Removes the deck from the first login, so the second one starts with none and the starter
  // decks are due.
  user.Clear();
  rig.LogIn(Record("Ada", {}, {ServiceRig::Item("noobie_items", "StarterBundle")}));
  EXPECT_EQ(user.Decks.Length(), 3) << "a filled deck and two empty ones";
  EXPECT_EQ(profile.saves, 1);
}

TEST_F(UserDataTest, ForgetsThePlayerOnLeaving) {
  rig.LogIn(Record("Ada", {{"TotalPlayed", "12"}, {"XP", "150"}, {"deck_0", "Rush"}},
                   {ServiceRig::Item("warden", "Guardian"), ServiceRig::Item("bolt", "Card")}));
  user.Clear();

  EXPECT_EQ(user.TotalPlayed(), 0);
  EXPECT_EQ(user.XP(), 0);
  EXPECT_TRUE(user.OwnedGuardians.empty());
  EXPECT_TRUE(user.OwnedCards.empty());
  EXPECT_EQ(user.Decks.Length(), 0);
}

}  // namespace
}  // namespace vorrak
