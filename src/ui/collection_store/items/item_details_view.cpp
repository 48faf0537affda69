/*
 * Copies item records into the widgets of two panels: a detail sheet and a list of abilities. The
 * sheet writes its fields one to one from an ItemDeets. The ability panel first hides its groups,
 * picks one by the number of abilities, fills that group's views in order and shows it last. Both
 * panels are filled afresh by each Set and keep no copy of the record.
 */
#include "ui/collection_store/items/item_details_view.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {
namespace {

// A layout may leave a slider out; its value is then dropped.
void ShowValue(const Handle<Slider>& slider, float value) {
  if (slider) slider->SetValue(value);
}

}  // namespace

VORRAK_TYPE(ItemDetailsView);
VORRAK_TYPE(ItemAbilitiesView);

void ItemDetailsView::Describe(Type<ItemDetailsView>& type) {
  type.Field("nameTxt", &ItemDetailsView::nameTxt)
      .Field("descriptionTxt", &ItemDetailsView::descriptionTxt)
      .Field("baseAttackSlider", &ItemDetailsView::baseAttackSlider)
      .Field("baseDefenseSlider", &ItemDetailsView::baseDefenseSlider)
      .Field("baseSupportSlider", &ItemDetailsView::baseSupportSlider)
      .Field("maxAttackSlider", &ItemDetailsView::maxAttackSlider)
      .Field("maxDefenseSlider", &ItemDetailsView::maxDefenseSlider)
      .Field("maxSupportSlider", &ItemDetailsView::maxSupportSlider)
      .Field("recommendedUseTxt", &ItemDetailsView::recommendedUseTxt)
      .Field("roleTxt", &ItemDetailsView::roleTxt)
      .Field("cooldownTxt", &ItemDetailsView::cooldownTxt)
      .Field("unitIconImg", &ItemDetailsView::unitIconImg)
      .Field("costTxt", &ItemDetailsView::costTxt)
      .Field("plasmaCharges", &ItemDetailsView::plasmaCharges)
      .Field("rangeTxt", &ItemDetailsView::rangeTxt)
      .Field("gridSpaceTxt", &ItemDetailsView::gridSpaceTxt);
}

void ItemDetailsView::Set(const ItemDeets& deets) {
  Log::Message("{}", deets.id);
  ShowText(nameTxt, deets.name);
  ShowText(descriptionTxt, deets.description);
  ShowValue(baseAttackSlider, deets.baseAttack);
  ShowValue(baseDefenseSlider, deets.baseDefense);
  ShowValue(baseSupportSlider, deets.baseSupport);
  ShowValue(maxAttackSlider, deets.maxAttack);
  ShowValue(maxDefenseSlider, deets.maxDefense);
  ShowValue(maxSupportSlider, deets.maxSupport);
  ShowText(roleTxt, deets.role);
  ShowText(cooldownTxt, deets.cooldown);
  ShowSprite(unitIconImg, deets.icon);
  ShowNumber(costTxt, deets.cost);
  ShowNumber(plasmaCharges, deets.plasmaCost);
  ShowNumber(rangeTxt, deets.range);
  ShowText(recommendedUseTxt, deets.recommendation);
  // A footprint is one cell or a square of four.
  ShowText(gridSpaceTxt, deets.gridSpace == 1 ? "1" : "4");
}

void ItemAbilitiesView::AbilityView::Describe(Type<AbilityView>& type) {
  type.Field("nameTxt", &AbilityView::nameTxt)
      .Field("descriptionTxt", &AbilityView::descriptionTxt)
      .Field("mainIconImg", &AbilityView::mainIconImg)
      .Field("secondIconImg", &AbilityView::secondIconImg);
}

void ItemAbilitiesView::AbilityGroup::Describe(Type<AbilityGroup>& type) {
  type.Field("views", &AbilityGroup::views).Field("parent", &AbilityGroup::parent);
}

void ItemAbilitiesView::Describe(Type<ItemAbilitiesView>& type) {
  type.Field("abilityGroups", &ItemAbilitiesView::abilityGroups);
}

void ItemAbilitiesView::Set(const std::vector<Ability>& abilities) {
  // Returns before the groups are hidden, so an empty list leaves the previous item's abilities on
  // show.
  if (abilities.empty()) return;
  for (const AbilityGroup& group : abilityGroups) SetShown(group.parent, false);
  const int count = static_cast<int>(abilities.size());
  const AbilityGroup* chosen = nullptr;
  // The number of groups, not the size of the largest, decides the overflow case. With groups of
  // 1, 2 and 3 views, 5 abilities exceed the 3 groups and take the last one, which shows the first
  // 3 of them; 2 abilities look for the group with exactly 2 views.
  if (!abilityGroups.empty() && static_cast<int>(abilityGroups.size()) < count) {
    chosen = &abilityGroups.back();
  } else {
    for (const AbilityGroup& group : abilityGroups)
      if (group.Total() == count) {
        chosen = &group;
        break;
      }
  }
  // No group has the exact size, or there are none at all. The groups were hidden above, so the
  // panel stays blank.
  if (!chosen) return;
  // Both bounds are needed: the overflow case has more abilities than views, and a large last
  // group can have more views than abilities.
  for (int i = 0; i < chosen->Total() && i < count; ++i) {
    const AbilityView& view = chosen->views[static_cast<std::size_t>(i)];
    const Ability& ability = abilities[static_cast<std::size_t>(i)];
    ShowText(view.nameTxt, ability.name);
    ShowText(view.descriptionTxt, ability.description);
    ShowSprite(view.mainIconImg, ability.mainIcon);
    if (view.secondIconImg) {
      // The views are reused, so the second icon is switched both ways; otherwise one hidden for
      // an earlier ability would stay hidden for this one.
      view.secondIconImg->Host().SetActive(static_cast<bool>(ability.secondIcon));
      if (ability.secondIcon) ShowSprite(view.secondIconImg, ability.secondIcon);
    }
  }
  SetShown(chosen->parent, true);
}

}  // namespace vorrak
