/*
 * Shows one model or picture at a time and lets a drag spin the model. Set checks that the asset
 * exists before it changes anything, then either swaps the sprite or replaces the instance in
 * itemGO. Start hooks the drag gesture, whose handlers only record a direction and a flag; Update
 * reads both and does the turning. The remembered id ties Set to DestroyCurrent: an unchanged id
 * makes Set return early, and a cleared one lets the same asset be shown again.
 */
#include "ui/collection_store/items/item_3d_view.h"

#include <algorithm>
#include <cctype>

#include "core/log.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "presentation/input/gestures.h"

namespace vorrak {
namespace {

// How far sideways a drag must point before it turns the model, as a part of its length.
constexpr float kTurnThreshold = 0.2f;

// Walks the whole subtree, so that no child of the model keeps its template's layer.
void PutOnLayer(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (int i = 0; i < object.ChildCount(); ++i) PutOnLayer(object.Child(i), layer);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // tolower is undefined for negative values, which a plain char can hold, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

VORRAK_TYPE(Item3dView);

void Item3dView::Describe(Type<Item3dView>& type) {
  type.Field("RotationSpeed", &Item3dView::RotationSpeed)
      .Field("itemSpawnpoint", &Item3dView::itemSpawnpoint)
      .Field("folderName", &Item3dView::folderName)
      .Field("keywordIdentifier", &Item3dView::keywordIdentifier)
      .Field("modelShown", &Item3dView::modelShown);
}

void Item3dView::Start() {
  recTransform = GetComponent<RectTransform>();
  const Handle<DragGesture> drag = FindComponent<DragGesture>();
  if (!drag) return;
  drag->DragStarted.Add(*this, [this](const DragGestureArgs& args) {
    if (!recTransform || !recTransform->ContainsScreenPoint(args.startPosition)) return;
    // The direction is taken once, at the start of the drag, so the model keeps turning the same
    // way until the drag ends.
    direction = args.directionFromStartPosition;
    isBeingDragged = true;
  });
  drag->DragEnded.Add(*this, [this](Vec2) { isBeingDragged = false; });
}

bool Item3dView::ShowsPicture() const {
  return itemSpawnpoint && itemSpawnpoint->GetComponent<Image>();
}

bool Item3dView::Exists(const std::string& name) const {
  if (!ShowsPicture()) return Assets::Exists(name);
  return Assets::Exists("pictures/" + name) || Assets::Exists("pictures/" + name, ".svg");
}

void Item3dView::Set(const std::string& assetId) {
  if (!id.empty() && SameIgnoringCase(id, assetId)) return;
  const std::string name = folderName + assetId + keywordIdentifier;
  if (assetId.empty() || !Exists(name)) {
    Log::Warning("Item not found {}", assetId);
    return;
  }
  id = assetId;
  if (!itemSpawnpoint) return;
  if (ShowsPicture()) {
    itemSpawnpoint->GetComponent<Image>()->SetSprite({name});
    itemSpawnpoint->SetActive(true);
    return;
  }
  // Put away at once, so that whatever looks for the model from now on finds the new one.
  if (itemGO) {
    itemGO->SetActive(false);
    itemGO->Destroy();
  }
  itemGO = Instantiate(Template(name), {.parent = itemSpawnpoint,
                                        .position = itemSpawnpoint->Position(),
                                        .rotation = itemSpawnpoint->Rotation()});
  PutOnLayer(*itemGO, itemSpawnpoint->Layer());
  // Raised for models only; the picture branch returns before it.
  modelShown.Raise();
}

void Item3dView::DestroyCurrent() {
  if (id.empty()) return;
  id.clear();
  if (itemGO) {
    itemGO->SetActive(false);
    itemGO->Destroy();
    itemGO = nullptr;
  }
  if (ShowsPicture()) itemSpawnpoint->SetActive(false);
}

void Item3dView::Update() {
  if (!isBeingDragged || !itemGO) return;
  // With an unrotated view and RotationSpeed 2, a direction.x of 0.5 turns the model by 2 degrees
  // in this frame and -0.5 by -2, while 0.2 or less either way leaves it still.
  if (std::abs(direction.x) <= kTurnThreshold) return;
  const Vec3 own = ToEuler(Host().LocalRotation());
  const float turn = direction.x > 0 ? RotationSpeed : -RotationSpeed;
  itemGO->SetLocalRotation(itemGO->LocalRotation() * FromEuler({own.x, own.y + turn, own.z}));
}

}  // namespace vorrak
