#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "ui/collection_store/skills/skill_models.h"

namespace vorrak {

class Image;
class SkillButtonView;
class Text;

struct HeroInformationViewModel {
  std::string name;
  std::string id;
  Sprite roleImg;
  std::string role;
  float maxPwr = 0;
  float minPwr = 0;
  float maxHp = 0;
  float minHp = 0;
  float def = 0;
  std::string range;
  std::string description;
  std::vector<SkillButtonModel> skillModels;
};

// The stats, story, role and skill buttons of the hero on show.
class HeroInformationView : public Component {
 public:
  static void Describe(Type<HeroInformationView>& type);

  void Set(const HeroInformationViewModel* model);
  void SetId(std::string newId) { id = std::move(newId); }
  void SetName(std::string name);
  void SetRoleImage(Sprite sprite);
  void SetHp(float min, float max);
  void SetDmg(float min, float max);
  void SetDef(float def);
  void SetRng(std::string range);
  // Shows the localised role of the hero on show.
  void SetRole();
  void SetDescription(std::string description);
  void SetSkills(const std::vector<SkillButtonModel>& models);
  const std::string& Id() const { return id; }

  // The hero shown, the skill, and the place of its button in the row.
  Event<std::string, std::string, int> SkillButtonPressed;
  Event<> OnEnabled;

 private:
  void Awake() override;
  void OnEnable() override { OnEnabled.Raise(); }

  Handle<Text> heroName;
  Handle<Text> HP;
  Handle<Text> Dmg;
  Handle<Text> Def;
  Handle<Text> Rng;
  Handle<Text> Role;
  Handle<Text> Description;
  Handle<Image> roleImage;
  std::vector<Handle<SkillButtonView>> Skills;
  std::string id;
};

}  // namespace vorrak
