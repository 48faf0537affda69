#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "ui/collection_store/skills/skill_models.h"

namespace vorrak {

class Image;
class SkillView;
class Text;

struct GuardianInformationModel {
  std::string guardianName;
  int cost = 0;
  float hp = 0;
  float def = 0;
  float range = 0;
  std::string role;
  int gridSize = 0;
  Sprite roleImg;
  // Absent for a guardian without unit data, whose skills are not known.
  std::optional<std::vector<SkillViewModel>> skills;
};

// The numbers and skills of the guardian, or the tier of it, on show.
class GuardianInformationView : public Component {
 public:
  static void Describe(Type<GuardianInformationView>& type);

  void Set(const GuardianInformationModel* model);
  void SetName(std::string name);
  void SetCost(int cost);
  void SetHp(float hp);
  void SetRange(float range);
  void SetDef(float def);
  void SetGridSize(int gridSize);
  void SetRole(std::string role);
  void SetRoleImage(Sprite sprite);
  // One view a skill; the rest are hidden. Without a list the views keep what they show.
  void SetSkills(const std::optional<std::vector<SkillViewModel>>& skills);

  Event<> Enabled;

 private:
  void OnEnable() override { Enabled.Raise(); }

  Handle<Text> guardianName;
  Handle<Text> cost;
  Handle<Text> hp;
  Handle<Text> Def;
  Handle<Text> Range;
  Handle<Text> role;
  Handle<Text> gridSize;
  std::vector<Handle<SkillView>> skillView;
  Handle<Image> roleImage;
};

}  // namespace vorrak
