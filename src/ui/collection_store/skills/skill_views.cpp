/*
 * Copies the models of the skill pages into the widgets that a scene provides. Each Set takes a
 * pointer and returns on null, leaving what was shown before. The number of rows, labels and slots
 * is fixed by the view, so every list is matched against it by index; depending on the view, a
 * longer list is cut off or refused whole, and spare places are hidden or left alone. Nothing here
 * keeps a model after Set returns.
 */
#include "ui/collection_store/skills/skill_views.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {
namespace {

// Adds a colour to the two-argument helper. Calls without a colour are written vorrak::ShowText to
// name the one in the enclosing namespace.
void ShowText(const Handle<Text>& label, std::string text, Color color) {
  if (!label) return;
  label->SetText(std::move(text));
  label->SetColor(color);
}

void SetShownWidget(const Handle<Text>& label, bool shown) {
  if (label) label->Host().SetActive(shown);
}

// Values arrive from the documents with their quotes at times.
std::string Unquoted(std::string value) {
  // Each end is handled by itself, so "12" and 12" both give 12, and inner quotes stay. The second
  // emptiness test is needed for a value that is a single quote: it is empty by then, and back()
  // on an empty string is undefined.
  if (!value.empty() && value.front() == '"') value.erase(0, 1);
  if (!value.empty() && value.back() == '"') value.pop_back();
  return value;
}

}  // namespace

VORRAK_TYPE(SkillButtonView);
VORRAK_TYPE(SkillAbilitiesView);
VORRAK_TYPE(PassiveAbilitiesView);
VORRAK_TYPE(SkillView);

void SkillButtonView::Describe(Type<SkillButtonView>& type) {
  type.Field("skillImage", &SkillButtonView::skillImage)
      .Field("typeImage", &SkillButtonView::typeImage)
      .Field("skillName", &SkillButtonView::skillName)
      .Method("SkillButtonPressed", &SkillButtonView::SkillButtonPressed);
}

void SkillButtonView::Set(const SkillButtonModel* model) {
  if (!model) return;
  SetId(model->ID);
  SetTypeImage(model->typeImage);
  // The type picture is set even when empty, but a missing skill picture leaves the earlier one in
  // place, which shows when a button is reused for another skill.
  if (model->skillImage) SetSkillImage(model->skillImage);
  SetName(model->Name);
}

void SkillButtonView::SetTypeImage(Sprite sprite) {
  ShowSprite(typeImage, std::move(sprite));
}

void SkillButtonView::SetSkillImage(Sprite sprite) {
  ShowSprite(skillImage, std::move(sprite));
}

void SkillButtonView::SetName(std::string name) {
  vorrak::ShowText(skillName, std::move(name));
}

void SkillButtonView::SkillButtonPressed() {
  // Passes the button's id along, so one listener can serve many buttons.
  OnSkillButtonPressed.Raise(id);
}

void SkillRowView::Describe(Type<SkillRowView>& type) {
  type.Field("attributeIcon", &SkillRowView::attributeIcon)
      .Field("attributeName", &SkillRowView::attributeName)
      .Field("attributeStats", &SkillRowView::attributeStats)
      .Field("obj", &SkillRowView::obj);
}

// Switches every widget of the row as well as obj, as the widgets need not be children of it. It
// can be const because only the widgets change, not the handles.
void SkillRowView::SetActive(bool active) const {
  if (attributeIcon) attributeIcon->Host().SetActive(active);
  SetShownWidget(attributeName, active);
  for (const Handle<Text>& stat : attributeStats) SetShownWidget(stat, active);
  SetShown(obj, active);
}

void SkillAbilitiesView::Describe(Type<SkillAbilitiesView>& type) {
  type.Field("skillName", &SkillAbilitiesView::skillName)
      .Field("skillImage", &SkillAbilitiesView::skillImage)
      .Field("skillType", &SkillAbilitiesView::skillType)
      .Field("skillDescription", &SkillAbilitiesView::skillDescription)
      .Field("rows", &SkillAbilitiesView::rows);
}

void SkillAbilitiesView::Set(const SkillAbilitiesModel* model) {
  if (!model) return;
  SetName(model->skillName);
  // As on the button, a model without a picture keeps the one already shown.
  if (model->skillImage) SetSkillImage(model->skillImage);
  SetSkillType(model->skillType);
  SetDescription(model->skillDescription);
  SetRows(&model->rows);
}

void SkillAbilitiesView::SetName(std::string name) {
  vorrak::ShowText(skillName, std::move(name));
}

void SkillAbilitiesView::SetSkillImage(Sprite sprite) {
  ShowSprite(skillImage, std::move(sprite));
}

void SkillAbilitiesView::SetSkillType(Sprite sprite) {
  ShowSprite(skillType, std::move(sprite));
}

void SkillAbilitiesView::SetDescription(std::string description) {
  vorrak::ShowText(skillDescription, std::move(description));
}

void SkillAbilitiesView::SetRows(const std::vector<SkillRowModel>* models) {
  // More models than rows are refused as a whole: the rows keep their former content instead of
  // showing a part of the skill.
  if (!models || rows.empty() || models->size() > rows.size()) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SkillRowView& row = rows[i];
    // With 5 rows and 3 models, rows 3 and 4 are hidden.
    if (i >= models->size()) {
      row.SetActive(false);
      continue;
    }
    const SkillRowModel& model = (*models)[i];
    ShowSprite(row.attributeIcon, model.attributeImage);
    ShowText(row.attributeName, model.attributeName, model.color);
    // Each column decides the whole row, so a row short of values ends hidden.
    for (std::size_t j = 0; j < row.attributeStats.size(); ++j) {
      const bool has = j < model.attributeValues.size();
      // The last column has the final say: with 3 columns and 2 values the calls are true, true,
      // false, and the row is hidden. With 4 values all are true, and the fourth value is not
      // shown. A row that was hidden earlier is brought back here too.
      row.SetActive(has);
      if (has) vorrak::ShowText(row.attributeStats[j], Unquoted(model.attributeValues[j]));
    }
  }
}

void AttributeView::Describe(Type<AttributeView>& type) {
  type.Field("name", &AttributeView::name)
      .Field("statTxt", &AttributeView::statTxt)
      .Field("img", &AttributeView::img);
}

// The colour goes to the name alone; the value keeps the colour of its label.
void AttributeView::Set(const BasicStat* stat) const {
  if (!stat) return;
  ShowText(name, stat->statName, stat->color);
  vorrak::ShowText(statTxt, stat->stat);
  ShowSprite(img, stat->typeImg);
}

void PassiveAbilitiesView::Describe(Type<PassiveAbilitiesView>& type) {
  type.Field("hp", &PassiveAbilitiesView::hp)
      .Field("skillImage", &PassiveAbilitiesView::skillImage)
      .Field("skillType", &PassiveAbilitiesView::skillType)
      .Field("dmg", &PassiveAbilitiesView::dmg)
      .Field("levelBonuses", &PassiveAbilitiesView::levelBonuses)
      .Field("attributes", &PassiveAbilitiesView::attributes)
      .Field("skillName", &PassiveAbilitiesView::skillName)
      .Field("skillDescription", &PassiveAbilitiesView::skillDescription);
}

void PassiveAbilitiesView::Set(const PassiveAbilitiesModel* model) {
  if (!model) return;
  SetSkillStatModels(model->skillStatModels);
  SetLevelBonuses(model->levelBonuses);
  vorrak::ShowText(skillName, model->name);
  vorrak::ShowText(skillDescription, model->description);
  SetAttributes(model->basicStats);
  ShowSprite(skillImage, model->skillImage);
  ShowSprite(skillType, model->skillType);
}

// Entry i fills label i of both columns. The bounds are checked apart because hp and dmg may
// differ in length, and labels past the last model keep their text.
void PassiveAbilitiesView::SetSkillStatModels(const std::vector<SkillStatModel>& models) {
  for (std::size_t i = 0; i < models.size(); ++i) {
    if (i < hp.size()) vorrak::ShowText(hp[i], models[i].hp);
    if (i < dmg.size()) vorrak::ShowText(dmg[i], models[i].dmg);
  }
}

void PassiveAbilitiesView::SetLevelBonuses(const std::vector<std::string>& bonuses) {
  // Stops at the shorter of the two lists: 12 bonuses on 10 labels show the first 10.
  for (std::size_t i = 0; i < bonuses.size() && i < levelBonuses.size(); ++i)
    vorrak::ShowText(levelBonuses[i], bonuses[i]);
}

void PassiveAbilitiesView::SetAttributes(const std::vector<BasicStat>& stats) {
  // Unlike the bonuses, stats that do not fit are not cut off: none is shown, and the slots stay
  // as they were, as they do for an empty list.
  if (stats.empty() || stats.size() > attributes.size()) return;
  for (std::size_t i = 0; i < stats.size(); ++i) attributes[i].Set(&stats[i]);
}

void SkillAttributeView::Describe(Type<SkillAttributeView>& type) {
  type.Field("displayText", &SkillAttributeView::displayText)
      .Field("icon", &SkillAttributeView::icon)
      .Field("value", &SkillAttributeView::value)
      .Field("partent", &SkillAttributeView::partent);
}

// Fills the slot without showing it; SkillView::Set decides on that through SetActive.
void SkillAttributeView::Set(const SkillAttributeViewModel* model) const {
  if (!model) return;
  vorrak::ShowText(value, model->value);
  ShowText(displayText, model->displayName, model->color);
  ShowSprite(icon, model->icon);
}

// Switches the one object partent, not the text and icon widgets one by one as SkillRowView does.
void SkillAttributeView::SetActive(bool state) const {
  SetShown(partent, state);
}

void SkillView::Describe(Type<SkillView>& type) {
  type.Field("abilityName", &SkillView::abilityName)
      .Field("description", &SkillView::description)
      .Field("skillAttributes", &SkillView::skillAttributes);
}

void SkillView::Set(const SkillViewModel* model) {
  if (!model) return;
  // The name and its description share one text; the description's own text is left as it was.
  SetName(model->name + model->description);
  // Walks the slots, not the models: with 4 slots and 2 attributes, slots 2 and 3 are hidden, and
  // attributes beyond the slots are left out.
  for (std::size_t i = 0; i < skillAttributes.size(); ++i) {
    const bool has = i < model->attributeModels.size();
    // Filled before it is switched on, so a slot does not appear with its earlier content.
    if (has) skillAttributes[i].Set(&model->attributeModels[i]);
    skillAttributes[i].SetActive(has);
  }
}

void SkillView::SetName(std::string name) {
  vorrak::ShowText(abilityName, std::move(name));
}

// Set does not call this; it writes the separate description text for a caller that wants it apart
// from the name.
void SkillView::SetDescription(std::string text) {
  vorrak::ShowText(description, std::move(text));
}

}  // namespace vorrak
