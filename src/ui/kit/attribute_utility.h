// How the screens show each kind of unit and card attribute.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/data/names.h"
#include "engine/math.h"

namespace vorrak {

enum class AttributeType;

struct AttributeSettings {
  static void Describe(Type<AttributeSettings>& type);

  AttributeType attribute{};
  Color textcolor;
  // A term.
  Term attributeName;
  Sprite icon;
};

class AttributeConfig : public Asset {
 public:
  static void Describe(Type<AttributeConfig>& type);

  std::vector<AttributeSettings> attributeSettings;
};

// The one AttributeConfig of the run, installed at start-up.
class AttributeUtility {
 public:
  static void SetConfig(std::shared_ptr<const AttributeConfig> config);
  // The first row for that attribute. Nothing before a config is set; callers then keep their defaults.
  static const AttributeSettings* GetSettings(AttributeType attribute);
};

}  // namespace vorrak
