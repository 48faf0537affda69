/*
 * Plays a hand of cards from pick to effect: the view reports a pick, the controller selects the
 * card and switches the gesture tracker to card placement, and PositionAcquired then plays it
 * through the card handler, whose CardExecuted event fills `played`. The tests work at both ends,
 * tapping as a player does and calling the view or the controller directly where a tap would be
 * stopped earlier. A pick needs the combat phase and, after it, OpenInput.
 */
#include "client_match/hud/card_picker.h"

#include "engine/assets.h"
#include "engine/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"
#include "match_hud.h"
#include "presentation/input/match_gesture_tracker.h"
#include "services/match/match_statistics.h"
#include "skills/cards/card_group.h"
#include "skills/cards/card_skill.h"
#include "skills/cards/card_skills_client_handler.h"

namespace vorrak {
namespace {

class CardHand : public MatchHud {
 protected:
  CardHand() {
    Record().AssignTeamAndLaneID(0, TEAM_ID::TeamA);
    // Five charges pay for any one card of Deal(3) and for three plays at a cost of one, so plasma
    // stops no play unless a test lowers it.
    Record().SetPlasma(5);
    cardHandler.CardExecuted.Add(logic, [this](const std::string& id) { played.push_back(id); });
  }

  // Cards named c1, c2 and so on, each costing its number in plasma charges unless it says otherwise.
  std::unique_ptr<CardPickerController> Deal(int count, int cost = 0) {
    std::vector<std::shared_ptr<CardSkill>> deck;
    for (int i = 1; i <= count; ++i) {
      auto card = std::make_shared<CardSkill>();
      card->name = card->id = fmt::format("c{}", i);
      card->Configuration.PlasmaCharges = cost > 0 ? cost : i;
      deck.push_back(std::move(card));
    }
    return std::make_unique<CardPickerController>(View(), cardHandler, gestures, Logic(), statistics, deck);
  }

  // The combat phase, once its charge delay has passed.
  void StartTheFight() {
    // Entering the phase brings up the hand, but picks are put back until OpenInput, so both calls
    // are needed before a test can select a card.
    Enter(MatchPhase::Combat);
    Logic().OpenInput();
  }

  CardPickerView& View() { return *hand.GetComponent<CardPickerView>(); }
  bool Shows(std::string_view path) { return hand.FindChild(path)->IsActive(); }
  std::string HandIds(const CardPickerController& cards) {
    std::string ids;
    for (const auto& card : cards.Hand()) ids += card ? card->id : "-";
    return ids;
  }

  // These initialise in the order written: the handler and the tracker are components of `rig`, so
  // it has to stand above them.
  GameObject& logic = *FindObject("Logic");
  GameObject& rig = world.Build(
      "{NetworkView: {id: 7}, CardSkillsClientHandler: {}, TapGesture: {}, DragGesture: {}, "
      "MatchGestureTracker: {tap: ., drag: .}}");
  CardSkillsClientHandler& cardHandler = *rig.GetComponent<CardSkillsClientHandler>();
  MatchGestureTracker& gestures = *rig.GetComponent<MatchGestureTracker>();
  MatchStatistics statistics;
  GameObject& hand = Panel("ui/match/card_hand");
  std::vector<std::string> played;
};

TEST_F(CardHand, ShowsOnlyInCombatAndOnlyWorksWhileTheHeroIsInTheWatchedLane) {
  const auto cards = Deal(3);
  EXPECT_FALSE(player.Sees("Card 1"));
  StartTheFight();
  player.WaitFor("Card 1");
  EXPECT_FALSE(player.CanClick("Card 2")) << "the hand takes taps only once it has settled";
  player.Wait(0.6);
  EXPECT_TRUE(player.CanClick("Card 2"));
  const auto looksPlayable = [&](int card) {
    return hand.FindChild(fmt::format("Hand/Card {}", card))->GetComponent<Button>()->IsInteractable();
  };
  // The view goes to lane 2 while the player holds lane 0; the hand rests until the event comes
  // again with true.
  Logic().FinishedLaneTransition.Raise(2, false);
  EXPECT_FALSE(player.CanClick("Card 2"));
  // Greyed as a control that takes no tap.
  for (int card = 1; card <= 3; ++card)
    EXPECT_FALSE(looksPlayable(card)) << "card " << card << " looks playable";
  // The view often goes to another lane by itself: why the cards rest comes once the player reaches for
  // them, for a while, above the cards, which stay in sight.
  player.Wait(1);
  EXPECT_FALSE(player.Sees("Elsewhere/Note/Label"));
  player.Click("Elsewhere");
  player.WaitFor("Elsewhere/Note/Label");
  EXPECT_FALSE(Shows("Hand/Card 1/Body/Picked")) << "the tap picks no card";
  const Rect note = hand.FindChild("Hand/Elsewhere/Note")->GetComponent<RectTransform>()->ScreenRect();
  for (int card = 1; card <= 3; ++card) {
    const Rect shown =
        hand.FindChild(fmt::format("Hand/Card {}", card))->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(note.Intersection(shown).IsEmpty()) << "the note covers card " << card;
  }
  EXPECT_LE(hand.FindChild("Hand/Elsewhere")->GetComponent<Image>()->color.a, 0.5f) << "the cards are hidden";
  // Long enough for a player who looks once in ten seconds.
  player.Wait(10);
  EXPECT_TRUE(player.Sees("Elsewhere/Note/Label")) << "the reason went before a look could see it";
  // The note has been up for at least 10 seconds here and must be gone after 2.5 more, which
  // brackets its lifetime from both sides.
  player.Wait(2.5);
  EXPECT_FALSE(player.Sees("Elsewhere/Note/Label")) << "the reason stays for good";
  Logic().FinishedLaneTransition.Raise(0, true);
  EXPECT_TRUE(player.CanClick("Card 2"));
  for (int card = 1; card <= 3; ++card)
    EXPECT_TRUE(looksPlayable(card)) << "card " << card << " stays greyed";
  player.Click("Card 1");
  Enter(MatchPhase::Build);
  player.WaitUntilGone("Card 1");
  EXPECT_FALSE(Shows("Hand/Card 1/Body/Picked")) << "a pick ends with the combat";
}

TEST_F(CardHand, PlaysAPickedCardWhereThePlayerTapsAndDealsTheSlotAgainAtOnce) {
  const auto cards = Deal(3);
  EXPECT_TRUE(cards->Deck().empty());
  StartTheFight();
  player.Click("Card 2");
  EXPECT_TRUE(Shows("Hand/Card 2/Body/Picked"));
  EXPECT_EQ(gestures.CurrentState(), InputState::CardPlacement);
  // Held before the play, because the play deals the slot again; the comparison below is of
  // pointers, so the very same card must come back.
  const std::shared_ptr<CardData> picked = cards->Hand()[1];
  ASSERT_EQ(cards->SelectedCard(), picked);

  cards->PositionAcquired({4, 0, 12});
  EXPECT_EQ(played, std::vector{picked->id});
  EXPECT_EQ(statistics.GetCardUsage(), 1);
  EXPECT_EQ(cards->Hand()[1], picked) << "a deck of three deals the played card straight back";
  EXPECT_EQ(cards->SelectedCard(), nullptr);
  EXPECT_EQ(gestures.CurrentState(), InputState::HeroMovement);
  EXPECT_FALSE(Shows("Hand/Card 2/Body/Picked"));
}

TEST_F(CardHand, ReshufflesThePlayedCardsOnceTheDrawPileRunsOut) {
  const auto cards = Deal(5, 1);
  EXPECT_EQ(cards->Deck().size(), 2);
  StartTheFight();
  // The hand takes three of the five cards and leaves two to draw. The first two plays use those
  // up; the third finds the pile empty, so the three played cards go back into it and one is
  // dealt, which leaves two again and an empty graveyard.
  for (int play = 0; play < 3; ++play) {
    player.Click("Card 1");
    cards->PositionAcquired({});
  }
  EXPECT_EQ(played.size(), 3);
  EXPECT_EQ(cards->Deck().size(), 2);
  EXPECT_TRUE(cards->Graveyard().empty());
  std::string all = HandIds(*cards);
  for (const auto& card : cards->Deck()) all += card->id;
  // Digits sort before letters, so c1 to c5 give 12345ccccc; a lost or doubled card would change
  // the string.
  std::ranges::sort(all);
  EXPECT_EQ(all, "12345ccccc") << "every card is in the hand or the draw pile";
}

TEST_F(CardHand, GreysWhatThePlayerCannotAffordAndRefusesToPlayIt) {
  // Just under the price of c3, so rounding up to 3 would let it through; exactly 3 is enough
  // further down.
  Record().SetPlasma(2.9f);
  const auto cards = Deal(3);
  StartTheFight();
  // The slot of c3 is looked up rather than assumed; `dear` counts from zero, the names of the
  // cards from one.
  const int dear = static_cast<int>(
      std::ranges::find(cards->Hand(), "c3", [](const auto& c) { return c->id; }) - cards->Hand().begin());
  const std::string path = fmt::format("Hand/Card {}/Body/Blocker", dear + 1);
  EXPECT_TRUE(Shows(path));
  player.Click(fmt::format("Card {}", dear + 1));
  EXPECT_EQ(cards->SelectedCard(), nullptr) << "the blocker takes the click";

  // Goes past the blocker straight to the view, so that the refusal has to come from the check
  // made when the card is played.
  View().OnCardPick(dear);
  cards->PositionAcquired({});
  EXPECT_TRUE(world.HasLogged("Not enough plasma for card use."));
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(cards->Hand()[dear]->id, "c3");

  Record().SetPlasma(3);
  EXPECT_FALSE(Shows(path));
}

TEST_F(CardHand, FramesEachCardByItsRarityAndKeepsTheFrameOfARarityWithoutOne) {
  const Image& frame = *hand.FindChild("Hand/Card 1/Body/Frame")->GetComponent<Image>();
  // All cases use one slot, so each starts with the frame the case before it left: rarity 7
  // follows Common and must leave that frame in place.
  for (const auto& [rarity, sprite] : {std::pair{CardRarity::Rare, "match/card_frame_rare"},
                                       std::pair{CardRarity::Common, "match/card_frame_common"},
                                       std::pair{static_cast<CardRarity>(7), "match/card_frame_common"}}) {
    View().SetCard({.id = "c1", .rarity = rarity}, 0);
    EXPECT_EQ(frame.sprite.name, sprite);
  }
}

// A card in the hand tells what it does in full, in every language: none of them ends in an ellipsis.
TEST_F(CardHand, EveryCardTellsWhatItDoesWithoutBeingCutInEveryLanguage) {
  const GameObject& shown = *hand.FindChild("Hand/Card 1/Body/Description");
  const Text& text = *shown.GetComponent<Text>();
  int checked = 0;
  std::vector<std::string> cut;
  for (const std::string& language : Localization::Languages()) {
    Localization::SetLanguage(language);
    for (const auto& [term, texts] : Assets::Document("terms/cards").Members()) {
      if (!term.ends_with("_description")) continue;
      View().SetCard({.id = "c1", .description = Localization::Get(term)}, 0);
      world.StepFrames();
      ++checked;
      if (text.Block(shown.GetComponent<RectTransform>()->ActualSize()).isCut)
        cut.push_back(fmt::format("{} ({})", text.GetText(), language));
    }
  }
  // Guards against an empty pass: with no language or no matching term the list of cut texts would
  // be empty too.
  EXPECT_GT(checked, 20);
  EXPECT_TRUE(cut.empty()) << fmt::format("{}", fmt::join(cut, "; "));
}

// The hand shows as the combat phase begins, while the waves gather: a card tapped then is put back down and
// waits for a tap once the fight has started, rather than going off at the first tap of the fight.
TEST_F(CardHand, ArmsNoCardBeforeTheFightStarts) {
  const auto cards = Deal(3);
  Enter(MatchPhase::Combat);
  player.WaitFor("Card 2");
  // Waits until the hand has settled, or the tap would be refused for that reason and prove
  // nothing about the fight.
  player.Wait(0.6);
  player.Click("Card 2");
  player.Frames(2);
  EXPECT_EQ(cards->SelectedCard(), nullptr);
  EXPECT_NE(gestures.CurrentState(), InputState::CardPlacement);
  EXPECT_FALSE(Shows("Hand/Card 2/Body/Picked")) << "the card looks picked";
  cards->PositionAcquired({4, 0, 12});
  EXPECT_TRUE(played.empty());

  Logic().OpenInput();
  // One click must be enough: a toggle still on from the early tap would be switched off by it and
  // pick nothing.
  player.Click("Card 2");
  EXPECT_EQ(cards->SelectedCard(), cards->Hand()[1]) << "the card's toggle was left out of step";
  EXPECT_TRUE(Shows("Hand/Card 2/Body/Picked"));
}

TEST_F(CardHand, IgnoresAPickOutsideCombat) {
  const auto cards = Deal(3);
  Enter(MatchPhase::Build);
  // Calls the view directly, since the hand is out of sight in this phase and cannot be tapped.
  View().OnCardPick(0);
  EXPECT_EQ(cards->SelectedCard(), nullptr);
  cards->PositionAcquired({});
  EXPECT_TRUE(played.empty());
}

}  // namespace
}  // namespace vorrak
