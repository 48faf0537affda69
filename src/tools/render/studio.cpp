#include "tools/render/studio.h"

#include "engine/animation/animator.h"
#include "engine/draw/camera.h"
#include "engine/draw/lighting.h"
#include "engine/draw/model.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

constexpr double kFrame = 1.0 / 30;
constexpr std::string_view kPictures = "pictures/";
constexpr std::string_view kMeshes = "models/";
constexpr std::string_view kScenes = "scenes/";
constexpr Bounds kWithoutModels{{0, 1, 0}, Vec3(8)};

void MakeSubject(const std::string& asset, GameObject& stage) {
  if (asset.starts_with(kPictures)) {
    stage.FindDescendant("Picture")->SetActive(true);
    stage.GetComponentInChildren<Image>()->sprite = {asset.substr(kPictures.size())};
  } else if (asset.starts_with(kScenes)) {
    Scenes::LoadAdditive(asset.substr(kScenes.size()));
  } else if (asset.starts_with(kMeshes)) {
    GameObject::Create("Model").AddComponent<Model>().SetMesh(Assets::Load<Mesh>(asset));
  } else {
    Instantiate(Template(asset));
  }
}

Bounds BoundsOfModels() {
  Vec3 lowest(kInfinity);
  Vec3 highest(-kInfinity);
  for (const Handle<Model>& model : FindComponents<Model>()) {
    lowest = glm::min(lowest, model->WorldBounds().Min());
    highest = glm::max(highest, model->WorldBounds().Max());
  }
  return IsFinite(lowest) ? Bounds{(lowest + highest) / 2.0f, highest - lowest} : kWithoutModels;
}

void Aim(Camera& camera, const ShotOptions& options) {
  const Bounds bounds = BoundsOfModels();
  const float span = options.span.value_or(glm::length(bounds.size) * 0.95f);
  const float distance = span / 2 / std::tan(glm::radians(camera.fieldOfView / 2));
  camera.Host().SetRotation(FromEuler({options.pitch, 180 + options.yaw, 0}));
  camera.Host().SetPosition(options.focus.value_or(bounds.center) - camera.Host().Forward() * distance);
}

// The stage gives way to whatever the subject brings of its own.
void ClearStage(GameObject& stage, const ShotOptions& options) {
  const Handle<Camera> camera = stage.GetComponentInChildren<Camera>();
  Aim(*camera, options);
  if (std::ranges::count(Camera::Live(), false, &Camera::isPreview) > 1) camera->Host().SetActive(false);
  if (Atmosphere::Live().size() > 1) stage.FindChild("Sky")->SetActive(false);
  if (!camera->Host().IsActive() || BoundsOfModels().Min().y < -1) stage.FindChild("Floor")->SetActive(false);
}

}  // namespace

std::vector<gl::Bitmap> Studio::Shoot(const std::string& asset, const ShotOptions& options) {
  for (const Handle<GameObject>& root : Scenes::Roots()) {
    if (root) root->DestroyNow();
  }
  GameObject& stage = Instantiate(Template("tools/studio"));
  if (options.isLabelled) stage.GetComponentInChildren<Text>()->SetText(asset.substr(asset.rfind('/') + 1));
  MakeSubject(asset, stage);
  World::Current().Step(0);
  ClearStage(stage, options);
  for (const Handle<Animator>& animator : FindComponents<Animator>()) {
    animator->SetBool(options.state, true);
    animator->SetFloat(options.state, 1);
    animator->Play(options.state);
  }

  std::vector<gl::Bitmap> pictures;
  double elapsed = 0;
  for (const float time : options.times) {
    for (; elapsed + kFrame / 2 < time; elapsed += kFrame) World::Current().Step(kFrame);
    pictures.push_back(device.Capture());
  }
  return pictures;
}

gl::Bitmap ContactSheet(const std::vector<gl::Bitmap>& pictures, int columns) {
  constexpr int kPixelBytes = 4;
  const glm::ivec2 cell = pictures.at(0).size;
  const int count = static_cast<int>(pictures.size());
  gl::Bitmap sheet{.size = cell * glm::ivec2(columns, (count + columns - 1) / columns)};
  sheet.pixels.resize(static_cast<std::size_t>(sheet.size.x) * sheet.size.y * kPixelBytes);
  for (int i = 0; i < count; ++i) {
    const glm::ivec2 corner = cell * glm::ivec2(i % columns, i / columns);
    for (int row = 0; row < cell.y; ++row) {
      std::copy_n(&pictures[i].pixels[row * cell.x * kPixelBytes], cell.x * kPixelBytes,
                  &sheet.pixels[((corner.y + row) * sheet.size.x + corner.x) * kPixelBytes]);
    }
  }
  return sheet;
}

}  // namespace vorrak
