#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"

namespace vorrak {

class Image;
class Text;

// One player's loadout, ready to be shown.
struct MatchLoadingData {
  std::string name;
  int slot = 0;
  int level = 0;
  Sprite badge;
  int rating = 0;
  std::string deckname;
  Sprite hero;
  std::vector<Sprite> guardians;
  std::vector<Sprite> cards;
  Sprite portrait;
};

// A player's hero, guardians and cards, or an empty place that waits for a player.
class PlayerLoadoutView : public Component {
 public:
  static void Describe(Type<PlayerLoadoutView>& type);

  void SetPlayerInfo(const std::string& name, int level, int rating, Sprite badge);
  void SetDeckName(const std::string& name);
  void SetLoadinObjectStatus(bool isShown);
  void SetHero(Sprite hero);
  void SetGuardians(std::span<const Sprite> guardians) { Fill(guardianImgs, guardians); }
  void SetCards(std::span<const Sprite> cards) { Fill(cardImgs, cards); }
  // Back to the authored pictures, but for the cards.
  void Empty();

 private:
  void Awake() override { GrabDefaultImages(); }
  void GrabDefaultImages();
  void Fill(const std::vector<Handle<Image>>& slots, std::span<const Sprite> sprites);

  Handle<Text> nameTxt;
  Handle<Image> heroImg;
  Sprite emptySprite;
  Handle<Text> lvlTxt;
  Handle<Text> ratingTxt;
  Handle<Image> badgeImg;
  std::vector<Handle<Image>> guardianImgs;
  std::vector<Handle<Image>> cardImgs;
  Handle<GameObject> loadingObject;
  Handle<Text> deckName;

  Sprite emptyBadge;
  Sprite emptyHero;
  Sprite emptyGuardian;
  bool defaultsSet = false;
};

}  // namespace vorrak
