/*
 * Buys, opens and claims things in the lobby as a player would, then compares three views of the
 * result: what the screen shows, what the client has cached and what the backend holds. The Stores
 * fixture puts money into the backend, has the client read it and enters the lobby; its helpers
 * read each of those views and tap through the reveal of a booster. Failures are armed in the
 * backend just before the click that meets them, and a test then checks that money and items are
 * where they were. Several tests end by reading everything afresh, to show that the cache and the
 * backend agree.
 */
#include "client/lobby_visit.h"
#include "content/content_manager.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "net/backend/server_operations.h"
#include "services/data/cloud_data_store.h"
#include "services/player/wallet.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "services/store/item_store.h"
#include "tools/driver/screen_search.h"

namespace vorrak {
namespace {

// Every card that a booster can hold.
constexpr std::string_view kCards[] = {
    "card_meteor",  "card_wildfire",     "card_mending_rain", "card_war_cry",
    "card_sunder",  "card_frost_field",  "card_shockwave",    "card_arc_storm",
    "card_aegis",   "card_gravity_well", "card_regrowth",     "card_wither",
    "card_madness", "card_rail_strike",  "card_reinforce",    "card_second_wind"};

// A player in the lobby who has the given money in the backend, with the catalogue and their data read as
// the title screen reads them.
class Stores : public testing::Test {
 protected:
  // Puts the money into the backend first, then registers the reward and store services, and only
  // then fetches, so that the first data the lobby shows already holds the amounts. Anything a
  // test wants the lobby to start with, such as a granted item or a language, has to be set before
  // this call.
  void Enter(int standard, int premium) {
    for (auto [code, amount] : {std::pair{"VP", standard}, {"GP", premium}}) {
      // A zero amount sends no request, so that currency simply stays at what a new player has.
      if (amount > 0) visit.backend.Ask(backend::AddCurrency{visit.login.playerId, code, amount});
    }
    visit.Do([&] {
      GameObject& playerData = Service::CloudData()->Host();
      Service::SwapService(playerData.GetComponent<UserRewards>());
      // The store is added to the object that already carries the player's cloud data, and
      // registered under its interface, which is how the pages ask for it.
      store = playerData.AddComponent<ItemStore>();
      Service::SwapService<IItemStore>(Handle<IItemStore>(&*store));
    });
    visit.Refetch();
    visit.EnterLobby();
  }

  // As the top bar shows it, once its count has settled.
  void ExpectShown(Currency currency, int amount) {
    const std::string counter = currency == Currency::Premium ? "Top Bar/Row/Premium Currency/Label"
                                                              : "Top Bar/Row/Standard Currency/Label";
    // Waits instead of reading once, since the counter runs towards a new amount and shows values
    // in between.
    player.WaitUntil("the top bar shows the amount",
                     [&] { return player.TextOf(counter) == std::to_string(amount); });
  }

  int Wallet(Currency currency) {
    // The client's cached amount. It can differ from the backend's balance until the next fetch,
    // and some tests bring about exactly that difference.
    return visit.Do([&] { return Service::Wallet()->GetAmountForCurrency(currency); });
  }

  int CardsOwned() {
    int total = 0;
    // Adds up copies, not different cards: a booster with the same card twice counts both. This
    // asks the backend, while CachedCards makes the same sum from the client's inventory.
    for (std::string_view card : kCards) total += visit.backend.Uses(visit.login.playerId, std::string(card));
    return total;
  }

  // The visit stops short of the lobby, because Enter still has to put the money and the services
  // in place.
  LobbyVisit visit{"ada", {.entersLobby = false}};
  // A reference into the visit, so it must stay declared after it.
  PlayerDriver& player = visit.player;
  Handle<ItemStore> store;

  // Taps through the booster show until it ends and `page` is back; a card that came twice is shown once.
  void WatchShow(int cards, const std::string& page = "Booster Store Page/Header") {
    // `cards` is an upper bound on the taps. A booster of eight in which one card came twice ends
    // after seven, when the stage is gone and the loop stops. `page` must be hidden during the
    // show and back after it.
    player.WaitFor("Card Reveal", 10);
    EXPECT_FALSE(player.Sees(page));
    bool sawTheLast = false;
    for (int tap = 0; tap < cards && player.Sees("Booster Stage"); ++tap) {
      player.Wait(3);
      // The hint under the pack says what the tap does: after the last card it ends the show.
      const bool isLast = player.TextOf("Booster Stage/Sequence/Cards Left/Count") == "0";
      // Remembers that the count reached zero at some tap. The loop also ends when the stage
      // vanishes, so without this a show that broke off halfway would go unnoticed.
      sawTheLast = sawTheLast || isLast;
      EXPECT_EQ(player.TextOf("Booster Stage/Sequence/Hint"),
                isLast ? "Tap the pack to finish" : "Tap the pack for the next card")
          << "tap " << tap;
      player.Click("Booster Stage/Sequence");
    }
    EXPECT_TRUE(sawTheLast);
    player.WaitUntilGone("Booster Stage", 5);
    player.WaitFor(page);
  }

  int CachedCards() {
    return visit.Do([] {
      int total = 0;
      for (std::string_view card : kCards) {
        // A card that the player does not own has no inventory item at all, and so adds nothing.
        if (auto item = Service::CloudData()->FindInventoryItem(card)) total += item->remainingUses;
      }
      return total;
    });
  }
  // An offer of `price` premium currency: one short of it, Buy cannot be pressed; with enough but a backend
  // that fails the purchase, the player is told and keeps the money.
  void ExpectTooLittleOrAFailingBackendToLoseNothing(int price, const std::string& offer) {
    // Expects the purchase window to be open already and the player to hold `price` minus one.
    // With a price of 40 and 39 in the wallet, the row for what is left reads -1. On return the
    // player holds exactly `price`, both in the backend and in the client.
    player.WaitFor("Purchase Window");
    EXPECT_FALSE(player.CanClick("Purchase Window/Panel/Buttons/Buy"));
    EXPECT_EQ(player.TextOf("Purchase Window/Panel/Price Lines/After Row/Amount"), "-1") << "what is missing";
    EXPECT_EQ(player.TextOf("Purchase Window/Panel/Shortfall"),
              "You need 1 more Gloam points for this. Rewards and level-ups bring more.")
        << "the disabled button has its reason";
    player.Click("Purchase Window/Panel/Buttons/Cancel");

    visit.backend.Ask(backend::AddCurrency{visit.login.playerId, "GP", 1});
    visit.Refetch();
    // Armed after the fetch, right before the purchase that is meant to fail. The missing unit has
    // arrived by now, so Buy can be pressed and the request really reaches the backend.
    visit.backend.Fail("purchase", TestBackend::Fault::ServerError);
    player.Click(offer);
    EXPECT_FALSE(player.Sees("Purchase Window/Panel/Shortfall"));
    player.Click("Purchase Window/Panel/Buttons/Buy");
    player.WaitForText("nothing was charged");
    // The money is checked in three places, since a purchase that failed could still have been
    // taken off the client's wallet or its counter.
    EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "GP"), price);
    EXPECT_EQ(Wallet(Currency::Premium), price);
    ExpectShown(Currency::Premium, price);
  }
};

TEST_F(Stores, TheStoreAndItsWindowNameWhatIsOnSaleInThePlayersLanguage) {
  // Comes before Enter, so that the store is built with the language already chosen.
  visit.Do([] { Localization::SetLanguage("Spanish"); });
  Enter(0, 50);
  player.Click("Store Button");
  player.Click("Gold/Actions/Buy");
  player.WaitFor("Purchase Window");
  EXPECT_EQ(player.TextOf("Purchase Window/Panel/Item/Item Text/Item Name"), "Sobre de oro");
  player.Click("Purchase Window/Panel/Buttons/Cancel");
  player.Click("Credits Link");
  player.WaitFor("Credit Store Page");
  EXPECT_TRUE(player.SeesText("Bolsa de créditos"));
  // The English name must be gone as well: finding the Spanish one alone would not rule out a
  // second label left untranslated.
  EXPECT_FALSE(player.SeesText("Pouch of Credits"));
}

TEST_F(Stores, ABoughtBoosterIsPaidForRevealedCardByCardAndKept) {
  // The gold booster costs 40, which leaves 10 of the 50. It holds eight cards, and repeated ones
  // count as copies.
  Enter(0, 50);
  player.Click("Store Button");
  player.WaitFor("Booster Store Page");
  player.Click("Gold/Actions/Buy");
  player.WaitFor("Purchase Window");
  GameObject& picture = player.WaitFor("Purchase Window/Panel/Item/Item Picture");
  EXPECT_EQ(visit.Do([&] { return picture.GetComponent<Image>()->sprite.name; }), "boosters/booster_gold")
      << "the window shows the pack on sale";
  EXPECT_EQ(visit.Do([&] { return picture.GetComponent<Image>()->color; }), Color()) << "in its own colours";
  player.Click("Purchase Window/Panel/Buttons/Buy");
  WatchShow(8);
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "GP"), 10);
  EXPECT_EQ(CardsOwned(), 8);
  EXPECT_EQ(Wallet(Currency::Premium), 10);
  ExpectShown(Currency::Premium, 10);

  // Reads the player's data afresh, so the amounts below come from the backend and not from what
  // the purchase wrote into the cache. Eight cached cards, not sixteen, show that the grant was
  // not counted twice.
  visit.ReadAsARestartedClient();
  EXPECT_EQ(Wallet(Currency::Premium), 10);
  EXPECT_EQ(CachedCards(), 8);
}

// The pack's glow and art are those of the pack being opened, and each card brings the effects of its own
// rarity alone; nothing of the show stays lit once it has ended.
TEST_F(Stores, TheShowLightsThePackOpenedAndEachCardInTheColoursOfItsRarity) {
  constexpr std::string_view kRarities[] = {"Common", "Uncommon", "Rare"};
  constexpr std::string_view kEffects[] = {"Burst", "Flare", "Motes"};
  // Switched on, whether or not a brief effect has already faded.
  const auto isOn = [&](std::string_view path) {
    return visit.Do([&] {
      // The show may already be gone, and then nothing counts as on. That lets the checks after
      // the end use the same helper as those during the show.
      const Handle<GameObject> show = FindObject("Booster Show");
      const Handle<GameObject> effect = show ? show->FindChild(path) : nullptr;
      return effect && effect->IsActive();
    });
  };
  // How many of the three effects of a rarity are on, from 0 to 3. The shown rarity must have all
  // three and the others none, so one effect missing or one too many fails.
  const auto lit = [&](std::string_view rarity) {
    int shown = 0;
    for (std::string_view effect : kEffects)
      shown += isOn(fmt::format("Card Effects/{} {}", rarity, effect)) ? 1 : 0;
    return shown;
  };
  // Compares without regard to case, so the label may be set in capitals. The casts are needed
  // because tolower is undefined for negative values, which a plain char can have.
  const auto sameWord = [](std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
  };
  Enter(0, 50);
  player.Click("Store Button");
  player.Click("Gold/Actions/Buy");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitFor("Card Reveal", 10);
  GameObject& art = player.WaitFor("Booster Stage/Sequence/Pack/Body/Art");
  EXPECT_EQ(visit.Do([&] { return art.GetComponent<Image>()->sprite.name; }), "boosters/booster_gold");
  for (int card = 0; card < 8 && player.Sees("Booster Stage"); ++card) {
    player.WaitFor("Card Reveal", 5);
    player.Wait(0.5);
    EXPECT_TRUE(isOn("Pack Glows/Gold Glow")) << "card " << card;
    EXPECT_FALSE(isOn("Pack Glows/Bronze Glow")) << "card " << card;
    // The word is written out bit by bit, so a text read too early would match no rarity. Waiting
    // for a full match also keeps the check below from comparing with half a word.
    player.WaitUntil("the card's rarity is spelt out", [&] {
      return std::ranges::any_of(
          kRarities, [&](std::string_view r) { return sameWord(player.TextOf("Card Reveal/Rarity"), r); });
    });
    const std::string shownRarity = player.TextOf("Card Reveal/Rarity");
    for (std::string_view rarity : kRarities) {
      EXPECT_EQ(lit(rarity), sameWord(shownRarity, rarity) ? 3 : 0)
          << "card " << card << " shows " << shownRarity;
    }
    player.Click("Booster Stage/Sequence");
    // Lets the show move on, or close after the last card, before the loop looks for the stage
    // again.
    player.Wait(0.5);
  }
  player.WaitUntilGone("Booster Stage", 5);
  for (std::string_view rarity : kRarities) EXPECT_EQ(lit(rarity), 0) << rarity;
  EXPECT_FALSE(isOn("Pack Glows/Gold Glow"));
}

TEST_F(Stores, ABoosterWhoseShowCannotBeLoadedStillGivesItsCardsAndTheLobbyBack) {
  // Replaces the show's asset with an object that has none of its parts. It is provided before the
  // lobby is entered, and so before the show can be loaded.
  visit.Do([] { Assets::Provide("ui/lobby/booster_show", "children: [{name: Not A Show}]"); });
  Enter(0, 50);
  player.Click("Store Button");
  player.Click("Gold/Actions/Buy");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitForText("their reveal could not be shown", 10);
  // The error has to have been logged, and taking it also removes it from the log.
  EXPECT_TRUE(visit.world.TakeError("Animation Prefab Is Null"));
  EXPECT_FALSE(player.Sees("Booster Stage"));
  // The cards were granted and paid for before the show was to begin, so its failure changes
  // neither: eight cards and 50 - 40 = 10 premium.
  EXPECT_EQ(CardsOwned(), 8);
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "GP"), 10);
  player.Click("Dialog Window/Panel/Buttons/Continue");
  player.WaitUntilGone("Dialog Window", 5);
  player.WaitFor("Booster Store Page/Header", 5);
  EXPECT_TRUE(player.Sees("Top Bar"));
  EXPECT_FALSE(player.Sees("Loading Window"));
}

// The bronze booster holds four cards and costs nothing while its timer is up. Opening it uses up
// its container, and the tile then offers Buy in place of Open.
TEST_F(Stores, TheFreeBoosterOpensThroughTheLobbyAndCountsDown) {
  Enter(0, 0);
  player.Click("Store Button");
  player.Click("Bronze/Actions/Open");
  WatchShow(4);
  EXPECT_EQ(CardsOwned(), 4);
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, "booster_bronze_container"), 0);
  player.WaitFor("Bronze/Actions/Buy");
  visit.ReadAsARestartedClient();
  EXPECT_EQ(CachedCards(), 4);
}

TEST_F(Stores, TheBottomBarOpensTheFreeBoosterAndThenCountsDownToTheNext) {
  Enter(0, 0);
  // Ready and the timer exclude each other: the first shows while a booster can be opened, the
  // second while the next one is awaited.
  player.WaitFor("Bottom Bar/Free Booster/Ready");
  EXPECT_FALSE(player.Sees("Bottom Bar/Free Booster/Timer"));
  player.Click("Bottom Bar/Free Booster");
  player.WaitFor("Card Reveal", 10);
  for (int tap = 0; tap < 4 && player.Sees("Booster Stage"); ++tap) {
    player.Wait(3);
    player.Click("Booster Stage/Sequence");
  }
  player.WaitUntilGone("Booster Stage", 5);
  EXPECT_EQ(CardsOwned(), 4);
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, "booster_bronze_container"), 0);
  player.WaitFor("Bottom Bar/Free Booster/Timer");
  EXPECT_FALSE(player.Sees("Bottom Bar/Free Booster/Ready"));
  // The next one is due a whole reset period after this one.
  EXPECT_TRUE(player.SeesText("Free in 7 h")) << "eight hours between free boosters";
  EXPECT_FALSE(player.Sees("Loading Window"));

  // A second press while the timer runs. The card count stays at four, so the press has granted
  // nothing.
  player.Click("Bottom Bar/Free Booster");
  player.Wait(2);
  EXPECT_FALSE(player.Sees("Loading Window")) << "nothing to open leaves no busy screen up";
  EXPECT_FALSE(player.Sees("Booster Stage"));
  EXPECT_EQ(CardsOwned(), 4);
}

TEST_F(Stores, AFreeBoosterTheLobbyRefusesEndsTheBusyScreenWithAMessage) {
  Enter(0, 0);
  // Taken on another device since this client read its timers: the lobby refuses.
  const DateTime now = visit.Do([] { return Time::UtcNow(); });
  // Written to the backend only and not fetched, so the client goes on offering the booster and
  // the refusal has to come from the lobby.
  visit.backend.Ask(backend::UpdatePlayerData{.playerId = visit.login.playerId,
                                              .data = {{"LastFreeBooster", DateText(now)}}});
  // Presses a button that opens the free booster and expects a dialog, with neither the busy
  // screen nor the show left up. It closes the dialog and waits until it is gone, so that it
  // cannot be in the way of the next press.
  const auto pressAndExpectRefusal = [&](const std::string& button) {
    player.Click(button);
    player.WaitForText("The booster could not be opened", 10);
    EXPECT_FALSE(player.Sees("Loading Window")) << button;
    EXPECT_FALSE(player.Sees("Booster Stage")) << button;
    player.Click("Dialog Window/Panel/Buttons/Continue");
    player.WaitUntilGone("Dialog Window", 5);
  };
  player.Click("Store Button");
  player.WaitFor("Booster Store Page");
  pressAndExpectRefusal("Bronze/Actions/Open");
  player.Click("Booster Store Page/Header/Back");
  player.WaitUntilGone("Booster Store Page", 5);
  // The same refusal by the other way in. The store page is closed first, so that the bar is free
  // to be clicked.
  pressAndExpectRefusal("Bottom Bar/Free Booster");
  EXPECT_EQ(CardsOwned(), 0);
}

// Granted by the lobby but not opened by the backend, the free booster waits among the player's packs.
TEST_F(Stores, AFreeBoosterTheBackendCannotOpenStaysToBeOpenedLater) {
  Enter(0, 0);
  // One fault only: the first opening meets it and the second goes through.
  visit.backend.Fail("unlock-container", TestBackend::Fault::ServerError, 1);
  player.Click("Store Button");
  player.WaitFor("Booster Store Page");
  player.Click("Bronze/Actions/Open");
  player.WaitForText("The booster could not be opened", 10);
  EXPECT_FALSE(player.Sees("Loading Window"));
  EXPECT_FALSE(player.Sees("Booster Stage"));
  // The container has been granted and not used up, which is why the next press can open it
  // without another grant.
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, "booster_bronze_container"), 1);
  EXPECT_EQ(CardsOwned(), 0);
  player.Click("Dialog Window/Panel/Buttons/Continue");
  player.WaitUntilGone("Dialog Window", 5);

  player.Click("Bronze/Actions/Open");
  WatchShow(4);
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, "booster_bronze_container"), 0);
  EXPECT_EQ(CardsOwned(), 4);
}

TEST_F(Stores, CreditsBoughtWithThePremiumCurrencyShowAtOnce) {
  // Exactly the price of the pouch, so the purchase brings the premium amount down to zero.
  Enter(0, 20);
  player.Click("Store Button");
  // A booster's offer first, whose picture the pack's offer must not keep.
  player.Click("Gold/Actions/Buy");
  player.Click("Purchase Window/Panel/Buttons/Cancel");
  player.Click("Credits Link");
  player.WaitFor("Credit Store Page");
  EXPECT_TRUE(player.SeesText("Pouch of Credits"));
  EXPECT_FALSE(player.Sees("Pouch/Bonus")) << "the pouch has no bonus to tag";
  EXPECT_FALSE(player.Sees("Pouch/Base")) << "nor a base apart from its amount";
  EXPECT_TRUE(player.Sees("Crate/Bonus"));
  EXPECT_TRUE(player.Sees("Crate/Base"));
  EXPECT_EQ(player.TextOf("Crate/Bonus/Label"), "+500");
  // The upper edge of the first shown match. Both tiles must be on screen when this is called, as
  // it takes the front of the list without a check.
  const auto top = [&](const char* query) {
    return visit.Do([&] { return FindShown(query).front().area.max.y; });
  };
  EXPECT_EQ(top("Pouch/Amount"), top("Crate/Amount")) << "tiles with and without a bonus line up";
  player.Click("Pouch");
  EXPECT_EQ(player.TextOf("Purchase Window/Panel/Item/Item Text/Item Kind"), "Credits");
  EXPECT_EQ(visit.Do([] {
    return FindObject("Purchase Window/Panel/Item/Item Picture")->GetComponent<Image>()->sprite.name;
  }),
            "currencies/StandardCurrency")
      << "the pack shows the credits it holds";
  player.Click("Purchase Window/Panel/Buttons/Buy");
  // The amount is added once the backend has answered, so the test waits for it; the checks below
  // can then read at once.
  player.WaitUntil("the credits arrive", [&] { return Wallet(Currency::Standard) == 1000; });
  EXPECT_EQ(Wallet(Currency::Premium), 0);
  ExpectShown(Currency::Standard, 1000);
  ExpectShown(Currency::Premium, 0);
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 1000);
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "GP"), 0);
  visit.ReadAsARestartedClient();
  EXPECT_EQ(Wallet(Currency::Standard), 1000);
}

// The card on show reads in full, rarity and copies, before a player is likely to tap on to the next.
TEST_F(Stores, EachRevealedCardReadsInFullWithinTwoAndAHalfSeconds) {
  Enter(0, 50);
  player.Click("Store Button");
  player.Click("Gold/Actions/Buy");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitFor("Card Reveal", 10);
  // Moves on from the first card, so that the time is measured on one brought up by a tap.
  player.Click("Booster Stage/Sequence");
  player.Wait(2.5);
  EXPECT_THAT(player.TextOf("Card Reveal/Rarity"), testing::AnyOf("Common", "Uncommon", "Rare"));
  const auto copies = [&] {
    return visit.Do([] {
      return FindObject("Card Reveal")->FindDescendant("Progress")->GetComponent<Slider>()->GetValue();
    });
  };
  // Read twice, a second apart: a value above zero shows that the bar has begun to fill, and an
  // equal one later that it had already stopped.
  const float filled = copies();
  EXPECT_GT(filled, 0) << "the bar shows the copies";
  player.Wait(1);
  EXPECT_EQ(copies(), filled) << "and has finished filling";
}

// From the moment a card's count of copies shows, at every frame of the reveal, its bar is filled as far as
// the count says.
TEST_F(Stores, TheCopiesBarOfARevealedCardAlwaysShowsWhatItsCountSays) {
  Enter(0, 50);
  player.Click("Store Button");
  player.Click("Gold/Actions/Buy");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitFor("Card Reveal", 10);
  // Counts the frames that were really compared. If the label were missing or written in another
  // form, every frame would be skipped and the test would pass without having checked anything;
  // the last expectation rules that out.
  int counted = 0;
  for (int card = 0; card < 2; ++card) {
    player.Click("Booster Stage/Sequence");
    for (int frame = 0; frame < 150; ++frame) {
      const auto [words, value] = visit.Do([] {
        const Handle<GameObject> panel = FindObject("Card Reveal");
        // No panel on this frame gives an empty text, which the parsing below rejects, so the
        // frame is skipped rather than failed.
        if (!panel) return std::pair{std::string(), 0.0f};
        const Handle<GameObject> bar = panel->FindDescendant("Progress");
        return std::pair{bar->FindChild("Label")->GetComponent<Text>()->GetText(),
                         bar->GetComponent<Slider>()->GetValue()};
      });
      int held = 0;
      int needed = 0;
      // Both numbers must be read, and `needed` must be above zero because it is divided by. Until
      // the count is on show, the text does not parse and the frame does not count.
      if (std::sscanf(words.c_str(), "%d / %d", &held, &needed) == 2 && needed > 0) {
        ++counted;
        // The bar may be off by half a copy and a hundredth more. At "2 / 10" it must stand at
        // 0.2, give or take 0.06; at "12 / 10" the target is held at 1, as a bar cannot be more
        // than full.
        EXPECT_NEAR(value, std::min(1.0f, static_cast<float>(held) / needed), 0.5f / needed + 0.01f)
            << "\"" << words << "\" at frame " << frame << " of card " << card;
      }
      // One frame at a time, since a bar that lags behind its label for a single frame would slip
      // through a longer wait.
      player.Frames(1);
    }
  }
  EXPECT_GT(counted, 0);
}

TEST_F(Stores, CreditsWithTooLittlePremiumOrAFailingBackendLoseNothing) {
  // One short of the pouch's price of 20, as the helper below requires.
  Enter(0, 19);
  player.Click("Store Button");
  player.Click("Credits Link");
  player.WaitFor("Credit Store Page");
  player.Click("Pouch");
  ExpectTooLittleOrAFailingBackendToLoseNothing(20, "Pouch");
  // The helper looks at the premium currency only. These two make sure that the failed purchase
  // has not handed out the credits either.
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 0);
  EXPECT_EQ(Wallet(Currency::Standard), 0);
}

TEST_F(Stores, TooLittleMoneyOrAFailingBackendLosesNothing) {
  // One short of the gold booster's price of 40.
  Enter(0, 39);
  player.Click("Store Button");
  player.Click("Gold/Actions/Buy");
  ExpectTooLittleOrAFailingBackendToLoseNothing(40, "Gold/Actions/Buy");
  EXPECT_EQ(CardsOwned(), 0);
}

TEST_F(Stores, AClaimTheBackendFailsEndsTheBusyScreenKeepsTheRewardAndMayBeTriedAgain) {
  // Granted before Enter, so the first fetch already brings the container in as a waiting reward.
  visit.backend.Ask(backend::GrantItem{visit.login.playerId, "booster_bronze_container"});
  Enter(0, 0);
  // A single fault, armed once the lobby is up: the first claim meets it, and the second one goes
  // through.
  visit.backend.Fail("unlock-container", TestBackend::Fault::ServerError, 1);
  const std::string row = "Reward Center Page/Body/Waiting/List/Content/booster_bronze_container";
  player.Click("Bottom Bar/Rewards");
  player.WaitFor("Reward Center Page");
  player.Click(row);
  // The container holds one bronze booster, shown with its pack.
  EXPECT_EQ(player.TextOf("Reward Center Page/Body/Contents/Single/1/Amount"), "1");
  EXPECT_EQ(visit.Do([] {
    return FindObject("Reward Center Page/Body/Contents/Single/1/Icon")->GetComponent<Image>()->sprite.name;
  }),
            "boosters/booster_bronze");
  player.Click("Claim Button");
  player.WaitFor("Dialog Window", 10);
  // In the player's words, not the backend's.
  EXPECT_TRUE(player.SeesText("The reward could not be opened. It is still yours"));
  EXPECT_FALSE(player.Sees("Loading Window"));
  // Still there after the failed claim, which is what the dialog has just told the player.
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, "booster_bronze_container"), 1);
  player.Click("Dialog Window/Panel/Buttons/Continue");
  player.WaitUntilGone("Dialog Window");

  // Claimed, the booster's cards are revealed one by one, as an opened pack's are, and the page comes back.
  player.Click(row);
  player.Click("Claim Button");
  // The claim starts from the reward page, so this is the page that must be hidden during the show
  // and come back after it.
  WatchShow(4, "Reward Center Page/Body");
  player.WaitFor("Nothing Waiting");
  EXPECT_FALSE(player.Sees("Claim Button")) << "the last reward claimed";
  EXPECT_FALSE(player.Sees("Loading Window"));
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, "booster_bronze_container"), 0);
  EXPECT_EQ(CardsOwned(), 4);
  EXPECT_EQ(CachedCards(), 4) << "each copy counted once";
}

TEST_F(Stores, AResupplyCrateWonTodayOpensFromTheBottomBarAndRevealsWhatItHeld) {
  // Granted before the lobby is entered, so the bottom bar finds the crate ready when it is first
  // shown.
  visit.backend.Ask(backend::GrantItem{visit.login.playerId, "resupply_crate"});
  Enter(0, 0);
  player.WaitFor("Bottom Bar/Crate/Ready");
  EXPECT_EQ(player.TextOf("Bottom Bar/Crate/Ready/Count/Label"), "1");
  player.Click("Bottom Bar/Crate");
  player.WaitFor("Crate Reveal/Reward/Accept", 10);
  // Each card drawn is shown in turn, then the lobby comes back.
  for (int shown = 0; shown < 4 && player.Sees("Crate Reveal/Reward/Accept"); ++shown) {
    // The crate gives two cards here, while the loop allows four taps. It stops by itself once the
    // button is gone, and the bound keeps a reveal that does not end from looping for good.
    player.Click("Crate Reveal/Reward/Accept");
    player.Wait(1.5);
  }
  player.WaitUntilGone("Crate Reveal", 10);
  player.WaitFor("Play Button");
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, "resupply_crate"), 0);
  EXPECT_EQ(CardsOwned(), 2);
  // The player came in with nothing, so the 150 credits are all from the crate, as are the two
  // cards.
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 150);
  player.WaitUntil("the wallet shows the credits", [&] { return Wallet(Currency::Standard) == 150; });
  ExpectShown(Currency::Standard, 150);
  EXPECT_FALSE(player.Sees("Bottom Bar/Crate/Ready"));
  visit.ReadAsARestartedClient();
  EXPECT_EQ(Wallet(Currency::Standard), 150);
  EXPECT_EQ(CachedCards(), 2);
}

TEST_F(Stores, TheCrateBarFillsWithTodaysWinsTowardsTheDaysTargetAndSaysWhichWinsCount) {
  const std::string today = visit.Do([] { return DateText(Time::UtcNow()); });
  // The count goes together with the date of the last win, which is taken from the client's own
  // clock so that the win falls on its present day.
  visit.backend.Ask(backend::UpdatePlayerData{.playerId = visit.login.playerId,
                                              .data = {{"DailyWinCount", "1"}, {"LastDailyWin", today}}});
  Enter(0, 0);
  player.WaitFor("Bottom Bar/Crate/Progress/Bar");
  // One win of the three that a crate takes.
  EXPECT_FLOAT_EQ(visit.Do([] {
    return FindObject("Bottom Bar/Crate/Progress/Bar")->GetComponent<Slider>()->GetValue();
  }),
                  1.0f / 3);
  EXPECT_EQ(player.TextOf("Bottom Bar/Crate/Progress/Bar/Label"), "1 / 3") << "and says so";
  // Only team matches count, which the crate tells in the player's language.
  visit.Do([] { Localization::SetLanguage("Spanish"); });
  player.Click("Bottom Bar/Crate");
  player.WaitForText(
      "Gana partidas de 2 contra 2 o 3 contra 3 hoy para llenar la barra y conseguir una caja de "
      "suministros.",
      5);
  visit.Do([] { Localization::SetLanguage("English"); });
}

// The guardian that these tests buy and its price in standard currency. The price is compared with
// the one on the page's button, so a change in the content shows up there first.
constexpr auto kSoldGuardian = "guardian_reaver_1";
constexpr int kGuardianPrice = 800;

// Opens the page from the lobby and picks the guardian. Waiting for the buy button makes this
// usable only while the guardian is not owned.
void ShowSoldGuardian(PlayerDriver& player) {
  player.Click("Guardians");
  player.WaitFor("Guardians Page");
  player.Click(std::string("Guardian Button ") + kSoldGuardian);
  player.WaitFor("Buy Guardian Button");
}

class CollectionPurchases : public Stores {
 protected:
  // As the page shows it when it is opened again.
  bool GuardianOwnedOnScreen() {
    // Leaves the page and comes back, so that the answer does not rest on what the purchase
    // changed in place. The page must be open when this is called, and it is open again afterwards
    // with the guardian chosen.
    player.Click("Guardians Page/Header/Back");
    player.WaitUntilGone("Guardians Page", 5);
    player.Click("Guardians");
    player.WaitFor("Guardians Page");
    player.Click(std::string("Guardian Button ") + kSoldGuardian);
    player.Wait(0.3);
    // Owned means that both signs of the sale are missing, the lock and the buy button. The short
    // wait before it gives the page time to put them up.
    return !player.Sees(std::string("Guardian Button ") + kSoldGuardian + "/Locked") &&
           !player.Sees("Buy Guardian Button");
  }
  bool GuardianCached() {
    return visit.Do([] { return Service::CloudData()->FindInventoryItem(kSoldGuardian) != nullptr; });
  }
};

TEST_F(CollectionPurchases, TheWindowNamesAGuardianOnSaleInThePlayersLanguage) {
  // As the first play's choice of language leaves it.
  visit.Do([] {
    Localization::SetLanguage("Spanish");
    // Units are read before the language is chosen and keep the names of that moment, so switching
    // alone would leave the guardian's name in the old language.
    ContentManager::RebuildContentTexts();
  });
  Enter(1000, 0);
  player.Click("Guardians Button");
  player.Click(std::string("Guardian Button ") + kSoldGuardian);
  player.Click("Buy Guardian Button");
  player.WaitFor("Purchase Window");
  EXPECT_EQ(player.TextOf("Purchase Window/Panel/Item/Item Text/Item Name"), "Segador");
}

TEST_F(CollectionPurchases, AGuardianBoughtOnItsPageIsOwnedThereInTheBackendAndAfterAFreshFetch) {
  Enter(1000, 0);
  ShowSoldGuardian(player);
  EXPECT_EQ(player.TextOf("Buy Guardian Button/Price"), std::to_string(kGuardianPrice));
  EXPECT_TRUE(player.Sees(std::string("Guardian Button ") + kSoldGuardian + "/Locked"));

  player.Click("Buy Guardian Button");
  player.WaitFor("Purchase Window");
  EXPECT_TRUE(player.SeesText("Reaver"));
  // What would be left of the 1000 credits after paying 800.
  EXPECT_EQ(player.TextOf("Purchase Window/Panel/Price Lines/After Row/Amount"), "200");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  // The button goes away once the purchase is through, so its disappearance is the signal that the
  // amounts below can be read.
  player.WaitUntilGone("Buy Guardian Button", 5);

  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 1000 - kGuardianPrice);
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, kSoldGuardian), 1);
  EXPECT_EQ(Wallet(Currency::Standard), 1000 - kGuardianPrice);
  EXPECT_FALSE(player.Sees(std::string("Guardian Button ") + kSoldGuardian + "/Locked"));
  EXPECT_FALSE(player.CanClick("Add Guardian Button")) << "the three slots are still full";

  visit.ReadAsARestartedClient();
  EXPECT_EQ(Wallet(Currency::Standard), 1000 - kGuardianPrice);
  EXPECT_TRUE(GuardianCached());
  EXPECT_TRUE(GuardianOwnedOnScreen());

  // Bought, it goes into the loadout like any guardian of the player's.
  player.Click("Guardian Slots/1");
  // This button was out of reach while all three slots were full. Clicking a slot first is what
  // makes it usable.
  player.Click("Add Guardian Button");
  EXPECT_TRUE(visit.Do([] { return LoadoutSelector::IsSelected(ItemType::Guardian, kSoldGuardian); }));
}

TEST_F(CollectionPurchases, AGuardianThePlayerCannotAffordIsNeitherChargedNorGranted) {
  // One credit short, at 799: the page still offers the guardian, but the window does not let it
  // be bought.
  Enter(kGuardianPrice - 1, 0);
  ShowSoldGuardian(player);
  player.Click("Buy Guardian Button");
  player.WaitFor("Purchase Window");
  EXPECT_FALSE(player.CanClick("Purchase Window/Panel/Buttons/Buy"));
  player.Click("Purchase Window/Panel/Buttons/Cancel");
  EXPECT_TRUE(player.CanClick("Buy Guardian Button"));

  // The wallet on screen says enough, but the money was spent elsewhere since: the backend refuses.
  visit.backend.Ask(backend::AddCurrency{visit.login.playerId, "VP", 1});
  visit.Refetch();
  // Not followed by a fetch, so the client goes on believing in 800 while the backend is back at
  // 799. Buy can be pressed, and only the backend can say no.
  visit.backend.Ask(backend::SubtractCurrency{visit.login.playerId, "VP", 1});
  player.Click("Buy Guardian Button");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitForText("nothing was charged");
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), kGuardianPrice - 1);
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, kSoldGuardian), 0);
  // The client still shows the 800 it last read: the refusal takes nothing off its wallet and does
  // not correct it either.
  EXPECT_EQ(Wallet(Currency::Standard), kGuardianPrice);
  EXPECT_FALSE(GuardianCached());
}

// Follows the money through three purchases. The hero takes 2500 of the 3000 credits and leaves
// 500, the skin takes all 30 premium, and the portrait takes 250 of the 500 and leaves 250. The
// order is fixed, because the skin can be bought only once its hero is owned.
TEST_F(CollectionPurchases, AHeroThenItsSkinThenAPortraitAreBoughtOnTheirPagesAndOwnedAtOnce) {
  constexpr auto kHero = "guardian_ember_regent";
  constexpr auto kSkin = "ember_regent_skin_frostfire";
  constexpr auto kPortrait = "face_portrait_05";
  Enter(3000, 30);
  player.Click("Heroes");
  player.WaitFor("Heroes Page");
  player.Click(std::string("Hero Button ") + kHero);
  player.WaitFor("Buy Hero Button");
  EXPECT_EQ(player.TextOf("Buy Hero Button/Price"), "2500");
  player.Click("Hero Skins/2");
  player.WaitFor("Hero Not Owned");
  // The skin keeps its price on show, but cannot be bought before its hero.
  EXPECT_TRUE(player.Sees("Buy Skin Button"));
  EXPECT_EQ(player.TextOf("Buy Skin Button/Price"), "30");
  EXPECT_FALSE(player.CanClick("Buy Skin Button")) << "a skin waits for its hero";

  player.Click("Buy Hero Button");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitFor("Choose Hero Button", 5);
  EXPECT_FALSE(player.Sees("Buy Hero Button"));
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, kHero), 1);
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 500);

  // Chosen a second time, now that the hero is owned: the same skin with the same price can be
  // bought.
  player.Click("Hero Skins/2");
  player.WaitFor("Buy Skin Button");
  EXPECT_EQ(player.TextOf("Buy Skin Button/Price"), "30");
  player.Click("Buy Skin Button");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitUntilGone("Buy Skin Button", 5);
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, kSkin), 1);
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "GP"), 0);
  EXPECT_EQ(Wallet(Currency::Premium), 0);

  player.Click("Heroes Page/Header/Back");
  player.WaitUntilGone("Heroes Page", 5);
  player.Click("Portraits Button");
  player.WaitFor("Portraits Page");
  const std::string price = std::string("Portrait Button ") + kPortrait + "/Price";
  EXPECT_EQ(player.TextOf(price), "250");
  player.Click(std::string("Portrait Button ") + kPortrait);
  player.Click("Buy Portrait Button");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  // An owned portrait shows no price, so the label going away marks the end of the purchase.
  player.WaitUntilGone(price, 5);
  EXPECT_TRUE(player.CanClick("Choose Portrait Button"));
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, kPortrait), 1);
  EXPECT_EQ(Wallet(Currency::Standard), 250);
  visit.ReadAsARestartedClient();
  EXPECT_EQ(Wallet(Currency::Standard), 250);
}

}  // namespace
}  // namespace vorrak
