#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "presentation/resolution_manager.h"

namespace vorrak {

// Downloads the pictures that announce a feature. A bundle is a JSON object of SVG texts, and is kept in the
// data folder under its address and version.
class FeatureFetcher : public Component {
 public:
  // True when that screen's bundle is kept already. Only an iPhone or a developer's run loads it.
  bool Fetch(AspectRatio screen, Callback<std::vector<Sprite>> finished);
  void ClearCache();

 private:
  Task Download(std::string address, int version, Callback<std::vector<Sprite>> finished);
};

}  // namespace vorrak
