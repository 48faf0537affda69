/*
 * Keeps one attribute configuration per world and looks up its rows by attribute, so a config has
 * to be set before a lookup can find anything.
 */
#include "ui/kit/attribute_utility.h"

#include <algorithm>

#include "engine/engine.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

struct InstalledConfig {
  std::shared_ptr<const AttributeConfig> config;
};

}  // namespace

VORRAK_TYPE(AttributeConfig);

void AttributeSettings::Describe(Type<AttributeSettings>& type) {
  type.Field("attribute", &AttributeSettings::attribute)
      .Field("textcolor", &AttributeSettings::textcolor)
      .Field("attributeName", &AttributeSettings::attributeName)
      .Field("icon", &AttributeSettings::icon);
}

void AttributeConfig::Describe(Type<AttributeConfig>& type) {
  type.Field("attributeSettings", &AttributeConfig::attributeSettings);
}

void AttributeUtility::SetConfig(std::shared_ptr<const AttributeConfig> config) {
  PerWorld<InstalledConfig>().config = std::move(config);
}

// The pointer leads into the installed config's own list and is good only while that config lives.
// An attribute without a row gives null, just as a missing config does, so callers check for one
// case.
const AttributeSettings* AttributeUtility::GetSettings(AttributeType attribute) {
  const std::shared_ptr<const AttributeConfig>& config = PerWorld<InstalledConfig>().config;
  if (!config) return nullptr;
  const auto found = std::ranges::find(config->attributeSettings, attribute, &AttributeSettings::attribute);
  return found == config->attributeSettings.end() ? nullptr : &*found;
}

}  // namespace vorrak
