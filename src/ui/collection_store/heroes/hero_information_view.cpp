/*
 * Writes a hero's model into the page's text, image and skill widgets, and reports presses on the
 * skill buttons together with the hero they belong to. Set fills everything in one pass and stores
 * the hero's id, which the role text and later button presses read.
 */
#include "ui/collection_store/heroes/hero_information_view.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "ui/collection_store/skills/skill_views.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(HeroInformationView);

void HeroInformationView::Describe(Type<HeroInformationView>& type) {
  type.Field("heroName", &HeroInformationView::heroName)
      .Field("HP", &HeroInformationView::HP)
      .Field("Dmg", &HeroInformationView::Dmg)
      .Field("Def", &HeroInformationView::Def)
      .Field("Rng", &HeroInformationView::Rng)
      .Field("Role", &HeroInformationView::Role)
      .Field("Description", &HeroInformationView::Description)
      .Field("roleImage", &HeroInformationView::roleImage)
      .Field("Skills", &HeroInformationView::Skills);
}

// The position is captured by value, while id is read at the moment of the press, so one
// subscription serves every hero shown later. Null entries are skipped but still count: in a row
// of button, null, button, the last reports position 2, matching the index SetSkills uses.
void HeroInformationView::Awake() {
  for (int position = 0; position < std::ssize(Skills); ++position)
    if (const Handle<SkillButtonView>& button = Skills[position])
      button->OnSkillButtonPressed.Add(*this, [this, position](const std::string& skillId) {
        SkillButtonPressed.Raise(id, skillId, position);
      });
}

// A null model leaves the view as it was. SetId has to run before SetRole, which builds its text
// key from the stored id.
void HeroInformationView::Set(const HeroInformationViewModel* model) {
  if (!model) return;
  SetId(model->id);
  SetName(model->name);
  SetRoleImage(model->roleImg);
  SetHp(model->minHp, model->maxHp);
  SetDmg(model->minPwr, model->maxPwr);
  SetDef(model->def);
  SetDescription(model->description);
  SetRng(model->range);
  SetRole();
  SetSkills(model->skillModels);
}

void HeroInformationView::SetName(std::string name) {
  ShowText(heroName, std::move(name));
}

void HeroInformationView::SetRoleImage(Sprite sprite) {
  ShowSprite(roleImage, std::move(sprite));
}

// Both ends are always written, so 12.5 and 20.5 give "12.5 - 20.5".
void HeroInformationView::SetHp(float min, float max) {
  ShowText(HP, fmt::format("{} - {}", min, max));
}

void HeroInformationView::SetDmg(float min, float max) {
  ShowText(Dmg, fmt::format("{} - {}", min, max));
}

void HeroInformationView::SetDef(float def) {
  ShowText(Def, fmt::format("{}", def));
}

void HeroInformationView::SetRng(std::string range) {
  ShowText(Rng, std::move(range));
}

// The text depends on the id alone, not on the model's role: an id of "abc" looks up
// "HeroInfo/abc_role".
void HeroInformationView::SetRole() {
  ShowText(Role, Localization::Get("HeroInfo/" + id + "_role"));
}

void HeroInformationView::SetDescription(std::string description) {
  ShowText(Description, std::move(description));
}

// Pairs buttons and models by index and stops at the shorter list. With five buttons and four
// models the fifth button is not touched and keeps what it had.
void HeroInformationView::SetSkills(const std::vector<SkillButtonModel>& models) {
  for (std::size_t i = 0; i < Skills.size() && i < models.size(); ++i)
    if (Skills[i]) Skills[i]->Set(&models[i]);
}

}  // namespace vorrak
