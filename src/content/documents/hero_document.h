#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/heroes/hero_info.h"
#include "engine/data/value.h"

namespace vorrak {

class HeroicSkillSet;

// The downloaded stat growth and descriptions of the heroes; docs/content-documents.md gives the form.
class HeroDocument {
 public:
  // Throws DataError for anything but a JSON object.
  explicit HeroDocument(Value json);

  bool IsHero(const std::string& assetID) const { return root.Find(assetID + "_info") != nullptr; }
  // In the order of their levels. A fault is logged and gives none.
  std::vector<HeroicUnitUpgradeStats> ReadLevels(std::string_view assetID) const;
  // Throws DataError when an entry is missing or does not fit the hero's skill trees.
  HeroInfo ReadInfo(const std::string& assetID, const HeroicSkillSet& skillSet) const;

 private:
  Value root;
};

}  // namespace vorrak
