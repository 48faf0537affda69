// The widgets that describe skills and stats on the hero, guardian and deck pages. Each attribute is drawn
// in the colour, name and icon that the attribute settings give it.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "ui/collection_store/skills/skill_models.h"

namespace vorrak {

class Image;
class Text;

// One of a hero's skills; pressing it asks for the skill's details.
class SkillButtonView : public Component {
 public:
  static void Describe(Type<SkillButtonView>& type);

  void Set(const SkillButtonModel* model);
  void SetId(std::string newId) { id = std::move(newId); }
  void SetTypeImage(Sprite sprite);
  void SetSkillImage(Sprite sprite);
  void SetName(std::string name);
  void SkillButtonPressed();
  const std::string& Id() const { return id; }

  Event<std::string> OnSkillButtonPressed;

 private:
  Handle<Image> skillImage;
  Handle<Image> typeImage;
  Handle<Text> skillName;
  std::string id;
};

// One attribute line of an active skill, with a column a level.
struct SkillRowView {
  static void Describe(Type<SkillRowView>& type);
  void SetActive(bool active) const;

  Handle<Image> attributeIcon;
  Handle<Text> attributeName;
  std::vector<Handle<Text>> attributeStats;
  Handle<GameObject> obj;
};

// The details of a hero's active skill.
class SkillAbilitiesView : public Component {
 public:
  static void Describe(Type<SkillAbilitiesView>& type);

  void Set(const SkillAbilitiesModel* model);
  void SetName(std::string name);
  void SetSkillImage(Sprite sprite);
  void SetSkillType(Sprite sprite);
  void SetDescription(std::string description);
  // Leaves the rows alone when there are more models than rows.
  void SetRows(const std::vector<SkillRowModel>* models);

 private:
  Handle<Text> skillName;
  Handle<Image> skillImage;
  Handle<Image> skillType;
  Handle<Text> skillDescription;
  std::vector<SkillRowView> rows;
};

// One stat line of the passive panel.
struct AttributeView {
  static void Describe(Type<AttributeView>& type);
  void Set(const BasicStat* stat) const;

  Handle<Text> name;
  Handle<Text> statTxt;
  Handle<Image> img;
};

// The hero's passive, with its stats and bonuses at each level.
class PassiveAbilitiesView : public Component {
 public:
  static void Describe(Type<PassiveAbilitiesView>& type);

  void Set(const PassiveAbilitiesModel* model);
  void SetSkillStatModels(const std::vector<SkillStatModel>& models);
  void SetLevelBonuses(const std::vector<std::string>& bonuses);
  void SetAttributes(const std::vector<BasicStat>& stats);

 private:
  std::vector<Handle<Text>> hp;
  Handle<Image> skillImage;
  Handle<Image> skillType;
  std::vector<Handle<Text>> dmg;
  std::vector<Handle<Text>> levelBonuses;
  std::vector<AttributeView> attributes;
  Handle<Text> skillName;
  Handle<Text> skillDescription;
};

// One attribute line of a guardian's skill.
struct SkillAttributeView {
  static void Describe(Type<SkillAttributeView>& type);
  void Set(const SkillAttributeViewModel* model) const;
  void SetActive(bool state) const;

  Handle<Text> displayText;
  Handle<Image> icon;
  Handle<Text> value;
  Handle<GameObject> partent;
};

// A guardian's skill: its name and description in one text, then its attributes.
class SkillView : public Component {
 public:
  static void Describe(Type<SkillView>& type);

  void Set(const SkillViewModel* model);
  void SetName(std::string name);
  void SetDescription(std::string description);

 private:
  Handle<Text> abilityName;
  Handle<Text> description;
  std::vector<SkillAttributeView> skillAttributes;
};

}  // namespace vorrak
