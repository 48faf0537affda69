/*
 * Shows one tier's picture by hiding them all and then activating the chosen one.
 */
#include "ui/kit/tier_images.h"

#include "engine/engine.h"
#include "engine/ui/image.h"

namespace vorrak {

VORRAK_TYPE(TierImages);

void TierImages::Describe(Type<TierImages>& type) {
  type.Field("activeImgs", &TierImages::activeImgs)
      .Field("glowImgs", &TierImages::glowImgs)
      .Field("disabledImgs", &TierImages::disabledImgs);
}

void TierImages::ShowTier(int tier) {
  HideAll();
  // Tier 0 becomes 1 and gives index 0; tier 7 becomes 4 and gives index 3.
  const std::size_t index = std::clamp(tier, 1, kTiers) - 1;
  // The scene may list fewer than four pictures or leave a slot empty; such a tier shows none.
  if (index < activeImgs.size() && activeImgs[index]) activeImgs[index]->Host().SetActive(true);
}

void TierImages::HideAll() {
  for (const Handle<Image>& image : activeImgs) {
    if (image) image->Host().SetActive(false);
  }
}

}  // namespace vorrak
