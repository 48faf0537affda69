/*
 * Writes a player's loadout into its widgets and can turn it back into an empty place. The
 * authored pictures serve as the empty look, so each method that replaces one calls
 * GrabDefaultImages first to keep a copy.
 */
#include "ui/social_account/match_flow/player_loadout_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(PlayerLoadoutView);

void PlayerLoadoutView::Describe(Type<PlayerLoadoutView>& type) {
  type.Field("nameTxt", &PlayerLoadoutView::nameTxt)
      .Field("heroImg", &PlayerLoadoutView::heroImg)
      .Field("emptySprite", &PlayerLoadoutView::emptySprite)
      .Field("lvlTxt", &PlayerLoadoutView::lvlTxt)
      .Field("ratingTxt", &PlayerLoadoutView::ratingTxt)
      .Field("badgeImg", &PlayerLoadoutView::badgeImg)
      .Field("guardianImgs", &PlayerLoadoutView::guardianImgs)
      .Field("cardImgs", &PlayerLoadoutView::cardImgs)
      .Field("loadingObject", &PlayerLoadoutView::loadingObject)
      .Field("deckName", &PlayerLoadoutView::deckName);
}

// Also called by the setters, since a hidden page may be filled before it has woken.
void PlayerLoadoutView::GrabDefaultImages() {
  // Only the first call reads the widgets. A later one would take a player's pictures for the
  // authored ones.
  if (std::exchange(defaultsSet, true)) return;
  if (badgeImg) emptyBadge = badgeImg->sprite;
  if (heroImg) emptyHero = heroImg->sprite;
  // The first slot's picture stands for all the guardian slots when they are emptied.
  if (!guardianImgs.empty()) emptyGuardian = guardianImgs.front()->sprite;
}

void PlayerLoadoutView::SetPlayerInfo(const std::string& name, int level, int rating, Sprite badge) {
  GrabDefaultImages();
  ShowText(nameTxt, name);
  ShowNumber(lvlTxt, level);
  ShowSprite(badgeImg, std::move(badge));
  ShowNumber(ratingTxt, rating);
}

void PlayerLoadoutView::SetDeckName(const std::string& name) {
  ShowText(deckName, name);
}

void PlayerLoadoutView::SetLoadinObjectStatus(bool isShown) {
  SetShown(loadingObject, isShown);
}

void PlayerLoadoutView::SetHero(Sprite hero) {
  GrabDefaultImages();
  ShowSprite(heroImg, std::move(hero));
}

// Every slot is written, so nothing of an earlier loadout remains: with five slots and three
// sprites the last two get emptySprite. Sprites beyond the last slot are ignored.
void PlayerLoadoutView::Fill(const std::vector<Handle<Image>>& slots, std::span<const Sprite> sprites) {
  GrabDefaultImages();
  for (std::size_t i = 0; i < slots.size(); ++i)
    ShowSprite(slots[i], i < sprites.size() ? sprites[i] : emptySprite);
}

// The deck name is left as it is, like the cards. The loading object is switched on and stays so
// until SetLoadinObjectStatus(false) is called, as the other setters do not touch it.
void PlayerLoadoutView::Empty() {
  GrabDefaultImages();
  for (const Handle<Text>& label : {nameTxt, lvlTxt, ratingTxt}) ShowText(label, "");
  ShowSprite(badgeImg, emptyBadge);
  ShowSprite(heroImg, emptyHero);
  for (const Handle<Image>& guardian : guardianImgs) ShowSprite(guardian, emptyGuardian);
  SetLoadinObjectStatus(true);
}

}  // namespace vorrak
