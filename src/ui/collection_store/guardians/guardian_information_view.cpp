/*
 * Shows one guardian's figures, role and skills by passing each part of a model to its own setter,
 * which formats the value and writes it to a widget. Set refreshes everything at once, and the
 * setters can also be called singly to change one entry. Nothing from the model is stored in the
 * view's own fields, so a changed model has to be passed in again.
 */
#include "ui/collection_store/guardians/guardian_information_view.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/collection_store/skills/skill_views.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(GuardianInformationView);

void GuardianInformationView::Describe(Type<GuardianInformationView>& type) {
  type.Field("guardianName", &GuardianInformationView::guardianName)
      .Field("cost", &GuardianInformationView::cost)
      .Field("hp", &GuardianInformationView::hp)
      .Field("Def", &GuardianInformationView::Def)
      .Field("Range", &GuardianInformationView::Range)
      .Field("role", &GuardianInformationView::role)
      .Field("gridSize", &GuardianInformationView::gridSize)
      .Field("skillView", &GuardianInformationView::skillView)
      .Field("roleImage", &GuardianInformationView::roleImage);
}

void GuardianInformationView::Set(const GuardianInformationModel* model) {
  // A null model leaves the previous guardian's values on show rather than blanking them.
  if (!model) return;
  SetName(model->guardianName);
  SetCost(model->cost);
  SetHp(model->hp);
  SetRange(model->range);
  SetDef(model->def);
  SetGridSize(model->gridSize);
  SetRole(model->role);
  SetRoleImage(model->roleImg);
  SetSkills(model->skills);
}

void GuardianInformationView::SetName(std::string name) {
  ShowText(guardianName, std::move(name));
}

void GuardianInformationView::SetCost(int value) {
  ShowNumber(cost, value);
}

void GuardianInformationView::SetHp(float value) {
  // The plain "{}" format writes the shortest digits that give back the same float, so 12.5 stays
  // 12.5 with no padding.
  ShowText(hp, fmt::format("{}", value));
}

// In whole metres, as the skill lines and the hero sheet give a reach. A blow at close quarters, shorter than
// a metre, reads as a melee hero's does.
void GuardianInformationView::SetRange(float value) {
  // Typed as float because std::max needs both arguments to be of one type. A reach of 0.4 is
  // raised to 1 here.
  constexpr float kMeleeReachMetres = 1;
  ShowText(Range, fmt::format("{}m", std::max(kMeleeReachMetres, value)));
}

void GuardianInformationView::SetDef(float value) {
  ShowText(Def, fmt::format("{}", value));
}

void GuardianInformationView::SetGridSize(int value) {
  ShowNumber(gridSize, value);
}

void GuardianInformationView::SetRole(std::string value) {
  ShowText(role, std::move(value));
}

void GuardianInformationView::SetRoleImage(Sprite sprite) {
  ShowSprite(roleImage, std::move(sprite));
}

void GuardianInformationView::SetSkills(const std::optional<std::vector<SkillViewModel>>& skills) {
  // An absent list differs from an empty one: absent changes nothing, while empty goes on to hide
  // every skill view.
  if (!skills) return;
  for (std::size_t i = 0; i < skillView.size(); ++i) {
    if (!skillView[i]) continue;
    // With 3 views and 2 skills, views 0 and 1 are filled and shown and view 2 is hidden. Skills
    // beyond the last view are not shown.
    const bool has = i < skills->size();
    if (has) skillView[i]->Set(&(*skills)[i]);
    skillView[i]->Host().SetActive(has);
  }
}

}  // namespace vorrak
