#pragma once

#include <string>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class RectTransform;

// The large view of the unit or skin on show, named `folderName` + id + `keywordIdentifier`. With a picture
// at `itemSpawnpoint` it shows the picture rendered from the model; otherwise it places a copy of the model
// template there, which the player turns by dragging across the view. The copy takes the spawn point's layer,
// so that each stage's camera and lights see only the model of their own page.
class Item3dView : public Component {
 public:
  static void Describe(Type<Item3dView>& type);

  // Keeps what it shows when the id is the same in any letter case, or when there is no such item.
  void Set(const std::string& assetId);
  void DestroyCurrent();
  const std::string& Id() const { return id; }
  Handle<GameObject> Model() const { return itemGO; }

 private:
  void Start() override;
  void Update() override;
  bool ShowsPicture() const;
  bool Exists(const std::string& name) const;

  // Degrees a frame.
  float RotationSpeed = 2;
  Handle<GameObject> itemSpawnpoint;
  std::string folderName;
  std::string keywordIdentifier;
  // Raised once a new model stands at the spawn point, for fitting lights and the like to it.
  SceneEvent modelShown;

  bool isBeingDragged = false;
  Vec2 direction;
  Handle<GameObject> itemGO;
  Handle<RectTransform> recTransform;
  std::string id;
};

}  // namespace vorrak
