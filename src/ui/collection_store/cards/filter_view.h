#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/event.h"
#include "engine/math.h"
#include "presentation/resolution_manager.h"

namespace vorrak {

class GridLayout;
class Image;
class Text;
enum class CardType;

// A card type's picture. Scenes may keep such a table.
struct SpriteByCardType {
  static void Describe(Type<SpriteByCardType>& type);

  Sprite img;
  CardType type{};
};

// The button that cycles the deck page's card-type filter: the card types in order, then all cards.
class FilterView : public Component {
 public:
  static void Describe(Type<FilterView>& type);

  static constexpr int kAllCards = 5;

  void FilterButtonPressed();
  // Without raising the event.
  void SetCurrent(int index);
  void SetText(std::string text);
  int Current() const { return current; }

  Event<int> OnFilterButtonClicked;

 private:
  void ShowSprite();

  Handle<Image> filterButton;
  Handle<Text> currentText;
  std::vector<Sprite> filterSprites;
  int current = kAllCards;
  int max = kAllCards;
};

struct AspectRatioItems {
  static void Describe(Type<AspectRatioItems>& type);

  AspectRatio ratio{};
  int itemCount = 0;
};

// How many cards a page of the deck page holds on each shape of screen.
class ItemsPerAspectRatio : public Component {
 public:
  static void Describe(Type<ItemsPerAspectRatio>& type);

  // 0 when the table has no row for it.
  int GetItemCountForRatio(AspectRatio ratio) const;
  int GetItemCountForCurrentRatio() const {
    return GetItemCountForRatio(ResolutionManager::CurrentAspectRatio());
  }

 private:
  std::vector<AspectRatioItems> aspectRatioItems;
};

struct SpacingByAspectRatio {
  static void Describe(Type<SpacingByAspectRatio>& type);

  AspectRatio ratio{};
  Vec2 cellsize{};
  Vec2 spacing{};
};

// Sets a grid's spacing, and its cells when the row gives them, for the shape of the screen.
class SpacingByRatio : public Component {
 public:
  static void Describe(Type<SpacingByRatio>& type);

 private:
  void Awake() override;

  Handle<GridLayout> layoutGroup;
  std::vector<SpacingByAspectRatio> spacingByRatio;
};

}  // namespace vorrak
