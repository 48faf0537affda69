/*
 * Cycles through a list of pictures with a row of thumbnails marking the current one. Each slide
 * puts the next picture in the second holder and raises an event; once the animation finishes, the
 * first holder takes that picture over. One index serves both pictures and thumbnails, so the two
 * lists must stay equally long.
 */
#include "ui/kit/feature_view.h"

#include "engine/engine.h"
#include "engine/ui/image.h"

namespace vorrak {

VORRAK_TYPE(FeatureView);

void FeatureView::Describe(Type<FeatureView>& type) {
  type.Field("slideTime", &FeatureView::slideTime)
      .Field("thumbnailPadding", &FeatureView::thumbnailPadding)
      .Field("highlight", &FeatureView::highlight)
      .Field("startThumb", &FeatureView::startThumb)
      .Field("flowDirection", &FeatureView::flowDirection)
      .Field("holder1", &FeatureView::holder1)
      .Field("holder2", &FeatureView::holder2)
      .Field("images", &FeatureView::images)
      .Field("SlideNext", &FeatureView::SlideNext)
      .Method("OnAnimationFinish", &FeatureView::OnAnimationFinish)
      .Method("Pause", &FeatureView::Pause)
      .Method("Unpause", &FeatureView::Unpause);
}

void FeatureView::SetImages(const std::vector<Sprite>& pictures) {
  if (pictures.empty()) return;
  images = pictures;
  sliderCount = 0;
  slideTimeElapsed = 0;
  startThumb->Host().SetActive(true);
  CreateThumbnails();
  // Has to follow CreateThumbnails, which records the plain sprite from this thumbnail and paints
  // the whole row with it.
  startThumb->SetSprite(highlight);
  if (waitForImages && canSlide) {
    Slide();
  } else {
    holder1->SetSprite(images.front());
  }
}

void FeatureView::OnAnimationFinish() {
  if (!images.empty()) holder1->SetSprite(holder2->sprite);
}

void FeatureView::Unpause() {
  if (images.empty()) return;
  canSlide = true;
  // Update keeps adding time while sliding is off, so without this reset a slide could follow at
  // once.
  slideTimeElapsed = 0;
  holder1->SetSprite(images[sliderCount]);
}

void FeatureView::Start() {
  // Pictures set before Start have already built the row and are not set up again.
  if (thumbs.empty()) SetImages(images);
}

void FeatureView::Update() {
  if (images.empty()) return;
  if (canSlide && slideTimeElapsed >= slideTime) {
    slideTimeElapsed = 0;
    Slide();
  } else {
    slideTimeElapsed += Time::Delta();
  }
}

void FeatureView::CreateThumbnails() {
  // Only the first call sees the scene's own sprite and place; later ones would read a thumbnail
  // already shifted and repainted.
  if (thumbs.empty()) {
    unhighlight = startThumb->sprite;
    startThumbHome = startThumb->GetRect().offset;
  }
  // Starts at 1 because the first entry is the scene's thumbnail, which the copies are made from.
  for (std::size_t i = 1; i < thumbs.size(); ++i) thumbs[i]->Host().Destroy();
  thumbs = {startThumb};

  const int count = static_cast<int>(images.size());
  // Four pictures centred give a shift of 2, so the thumbnails stand at -2, -1, 0 and 1 paddings
  // from the start. Flowing left they stand at -4 to -1.
  const int shift = flowDirection == FlowDirection::Left     ? count
                    : flowDirection == FlowDirection::Center ? count / 2
                                                             : 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      GameObject& copy = Instantiate(startThumb->Host(), {.parent = startThumb->Host().Parent()});
      copy.SetLocalScale(Vec3(1));
      thumbs.push_back(copy.GetComponent<Image>());
    }
    thumbs[i]->SetSprite(unhighlight);
    thumbs[i]->GetRect().offset = startThumbHome + Vec2(static_cast<float>(i - shift) * thumbnailPadding, 0);
  }
}

void FeatureView::Slide() {
  thumbs[sliderCount]->SetSprite(unhighlight);
  // Wraps from the last picture to the first: with three, 2 leads to 0. Callers rule out an empty
  // list, which would make this a division by zero.
  sliderCount = (sliderCount + 1) % images.size();
  thumbs[sliderCount]->SetSprite(highlight);
  SlideNext.Raise();
  holder2->SetSprite(images[sliderCount]);
}

}  // namespace vorrak
