/*
 * Draws cameras, previews and single-model pictures by turning live scene objects into GL passes.
 * For a camera, Draw builds a Viewpoint, has Gather sort the visible models and fill the shared
 * quad batch, then clears and draws solids, sky, translucent models and quads in that order. Paint
 * takes a shorter path for one mesh, with its own target and batch. The public drawing calls set
 * the overlay state again before they return.
 */
#include "device/scene/scene_renderer.h"

#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>

#include "device/scene/model_pass.h"
#include "device/scene/quad_gatherer.h"
#include "device/scene/sky_pass.h"
#include "engine/draw/model.h"
#include "engine/draw/model_picture.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/trail.h"
#include "engine/draw/world_text.h"
#include "engine/logging.h"

namespace vorrak {
namespace {

// How far limbs may reach beyond the rest pose, as a factor.
constexpr float kPoseAllowance = 1.5f;
constexpr float kPictureFieldOfView = 22;
constexpr float kPictureMargin = 1.18f;

void Clear(std::optional<Color> color) {
  gl::UseOverlayState();
  // glClear obeys the scissor box and the depth mask. The sky pass leaves depth writing off, so
  // without these resets the next camera could keep old depths.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // The colour is premultiplied: red at half alpha, (1, 0, 0, 0.5), clears to (0.5, 0, 0, 0.5).
  if (color) glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
  glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

// Nothing for a model that the view does not see.
std::optional<PosedMesh> Pose(const Model& model, const Viewpoint& view) {
  const Material* material = model.SharedMaterial().get();
  if (!material || !model.GetMesh()) return std::nullopt;
  Bounds box = model.WorldBounds();
  // A limb can swing any way, so the box becomes a cube sized by its diagonal: (1, 2, 2) has
  // length 3 and grows to 4.5 on each axis.
  if (model.Bones().size() > 1) box.size = Vec3(glm::length(box.size) * kPoseAllowance);
  const Vec4 tint = material->color.ToVec4() * model.color.ToVec4();
  if (tint.a <= 0 || !view.frustum.Touches(box)) return std::nullopt;

  PosedMesh figure{model.GetMesh(),
                   {},
                   material->shading,
                   tint,
                   material->glowColor.ToVec4(),
                   material->fresnelExp,
                   glm::distance(box.center, view.eye)};
  for (const Handle<GameObject>& bone : model.Bones()) {
    // What hangs on a bone that is switched off shrinks to nothing.
    figure.pose.push_back(bone && bone->IsActive() ? bone->WorldMatrix() : Mat4(0));
  }
  return figure;
}

// The middle of what a picture shows, and its height.
std::pair<Vec3, float> Frame(const ModelPicture& picture, Quat rotation) {
  const Mesh& mesh = *picture.mesh;
  if (const auto bone = mesh.FindBone(picture.focus)) {
    return {Vec3(mesh.Bones()[*bone].restPose[3]) + picture.offset * mesh.Scale(),
            picture.span * mesh.Scale()};
  }
  const Mat4 toView = glm::mat4_cast(glm::inverse(rotation));
  Vec3 lowest(kInfinity);
  Vec3 highest(-kInfinity);
  for (const Vec3& vertex : mesh.Vertices()) {
    const Vec3 seen = toView * Vec4(vertex, 1);
    lowest = glm::min(lowest, seen);
    highest = glm::max(highest, seen);
  }
  const Vec3 extent = highest - lowest;
  // The larger need wins. An extent 4 wide and 1 high in a 200 by 100 picture needs a height of
  // max(1, 4 * 100 / 200) = 2, or 2.36 with the margin.
  return {rotation * (lowest + highest) / 2.0f,
          std::max(extent.y, extent.x * picture.size.y / picture.size.x) * kPictureMargin};
}

template <class T, class Visit>
void ForEachSeen(const Viewpoint& view, Visit visit) {
  for (const T* thing : T::Live()) {
    if (view.mask.Has(thing->Host().Layer())) Guarded("Drawing", [&] { visit(*thing); });
  }
}

}  // namespace

struct SceneRenderer::Passes {
  int Draw(Camera& camera, glm::ivec2 size, std::optional<Color> clearColor);
  // Nearest first.
  std::vector<PosedMesh> Gather(const Viewpoint& view);

  // The constructor fills these two by position, so they must stay the first members.
  Pictures& pictures;
  Fonts& fonts;
  SkyPass sky;
  ModelPass models;
  QuadBatch quads;
};

std::vector<PosedMesh> SceneRenderer::Passes::Gather(const Viewpoint& view) {
  QuadGatherer gatherer(view, quads, pictures);
  std::vector<PosedMesh> figures;
  ForEachSeen<Renderer>(view, [&](const Renderer& renderer) {
    // The reference cast below throws for a Renderer that is neither Quad nor Model, so a new kind
    // needs its own branch here.
    if (const auto* quad = dynamic_cast<const Quad*>(&renderer)) return gatherer.Add(*quad);
    if (auto figure = Pose(dynamic_cast<const Model&>(renderer), view)) {
      gatherer.AddHalos(*figure);
      figures.push_back(std::move(*figure));
    }
  });
  ForEachSeen<Trail>(view, [&](const Trail& trail) { gatherer.Add(trail); });
  ForEachSeen<ParticleSystem>(view, [&](const ParticleSystem& system) { gatherer.Add(system); });
  ForEachSeen<WorldText>(view, [&](const WorldText& text) { gatherer.Add(text, fonts); });
  std::ranges::stable_sort(figures, {}, &PosedMesh::distance);
  return figures;
}

int SceneRenderer::Passes::Draw(Camera& camera, glm::ivec2 size, std::optional<Color> clearColor) {
  // Raised before the view is built, so a handler can still move the camera for this picture.
  camera.PreRender.Raise();
  const Viewpoint view = Viewpoint::Of(camera, size);
  const std::vector<PosedMesh> figures = Gather(view);
  Clear(camera.backdrop == Backdrop::Color ? camera.background : clearColor);
  int calls = models.DrawSolid(view, figures);
  // After the solids, so that the sky fills only what they left open, and before anything
  // translucent, which must blend over it.
  if (camera.backdrop == Backdrop::Sky) calls += sky.Draw(view);
  calls += models.DrawTranslucent(view, figures);
  calls += quads.Flush(view);
  camera.PostRender.Raise();
  return calls;
}

SceneRenderer::SceneRenderer(Pictures& pictures, Fonts& fonts) : passes(new Passes{pictures, fonts}) {}

SceneRenderer::~SceneRenderer() = default;

int SceneRenderer::DrawCameras(glm::ivec2 size) {
  // Render handlers may destroy a camera, so handles are kept and each is tested again before its
  // turn.
  std::vector<Handle<Camera>> cameras;
  for (Camera* camera : Camera::Live()) {
    if (!camera->isPreview) cameras.emplace_back(camera);
  }
  // Higher orders are drawn later and so on top; cameras of equal order keep their order in the
  // live list.
  std::ranges::stable_sort(cameras, {}, [](const Handle<Camera>& camera) { return camera->order; });

  glViewport(0, 0, size.x, size.y);
  Clear(Color{0, 0, 0, 1});
  int calls = 0;
  for (const Handle<Camera>& camera : cameras) {
    if (camera) calls += passes->Draw(*camera, size, std::nullopt);
  }
  gl::UseOverlayState();
  return calls;
}

int SceneRenderer::DrawPreview(Camera& camera, gl::RenderTarget& target) {
  const gl::RenderTarget::Scope scope(target);
  const int calls = passes->Draw(camera, target.Size(), Color{0, 0, 0, 0});
  gl::UseOverlayState();
  return calls;
}

gl::Bitmap SceneRenderer::Paint(const ModelPicture& picture) {
  PosedMesh figure{.mesh = picture.mesh};
  for (const Mesh::Bone& bone : picture.mesh->Bones()) figure.pose.push_back(bone.restPose);

  const float aspect = picture.size.x / picture.size.y;
  // At yaw 0 the half turn puts the eye on the model's forward side, looking back at it.
  const Quat rotation = FromEuler({picture.pitch, 180 + picture.yaw, 0});
  const auto [middle, span] = Frame(picture, rotation);
  // Half the span over the tangent of 11 degrees: a span of 2 puts the eye about 5.14 away, with
  // clip planes near 0.26 and 103.
  const float distance = span / 2 / std::tan(glm::radians(kPictureFieldOfView / 2));
  const Viewpoint view(
      middle - rotation * kForward * distance, rotation,
      glm::perspectiveLH_NO(glm::radians(kPictureFieldOfView), aspect, distance / 20, distance * 20),
      picture.size);

  gl::RenderTarget target(picture.size, true);
  {
    // A batch of its own, since a picture may be asked for while the world's quads are being gathered.
    QuadBatch quads;
    QuadGatherer gatherer(view, quads, passes->pictures);
    const gl::RenderTarget::Scope scope(target);
    Clear(picture.background);
    // Flushed before the model, so that the model covers the glow; the halos wait for the second
    // flush.
    gatherer.AddGlow(middle, span, picture.aura);
    quads.Flush(view);
    passes->models.DrawSolid(view, std::span(&figure, 1));
    gatherer.AddHalos(figure);
    quads.Flush(view);
    gl::UseOverlayState();
  }
  return target.Read();
}

}  // namespace vorrak
