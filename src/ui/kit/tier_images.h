#pragma once

#include <vector>

#include "engine/component.h"

namespace vorrak {

class Image;

// One picture for each of the four tiers, of which one is shown. The glowing and disabled pictures are the
// scene's to show.
class TierImages : public Component {
 public:
  static constexpr int kTiers = 4;

  static void Describe(Type<TierImages>& type);

  // Counted from 1. Any other number shows the nearest tier.
  void ShowTier(int tier);
  void HideAll();

 private:
  std::vector<Handle<Image>> activeImgs;
  std::vector<Handle<Image>> glowImgs;
  std::vector<Handle<Image>> disabledImgs;
};

}  // namespace vorrak
