/*
 * Draws posed meshes lit at their vertices, one draw call to a figure. The two public passes take
 * the same kind of list and split it by IsSolid, so a list given to both has each figure drawn
 * exactly once. Both set the shared state in Begin, then hand their figures to Draw, which sends
 * the pose and the look and draws the buffer that BufferOf keeps for the mesh. Blending mixes with
 * what the target already holds, so the solid pass has to run first.
 */
#include "device/scene/model_pass.h"

#include <GLES3/gl3.h>

#include <glm/gtc/matrix_access.hpp>

namespace vorrak {
namespace {

// A bone comes as three rows, so the vector stands left of the matrix, and the normal's w of 0
// leaves out the translation. The w of a light's place picks its kind: 0 shines along a direction,
// 1 from a point, 2 in a cone. Light from a place fades to nothing at a distance of 1 /
// lightShapes.x: with 0.1 it reaches 10 units, and at 5 the factor is (1 - 0.25) squared, about
// 0.56. Additive figures end with an alpha of 0.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 paint;
layout(location = 3) in uint bone;
uniform vec4 boneRows[3 * MAX_BONES];
uniform vec4 lightDirections[4], lightColors[4], lightPlaces[4], lightShapes[4];
uniform vec4 ambient, ambientBelow, rim;
uniform vec4 tint, glow;
// Unlit, additive and hologram as 0 or 1, and the hologram's exponent.
uniform vec4 mode;
out vec4 color;

void main() {
  int row = 3 * int(bone);
  mat3x4 pose = mat3x4(boneRows[row], boneRows[row + 1], boneRows[row + 2]);
  vec3 point = vec4(position, 1.0) * pose;
  vec3 facing = normalize(vec4(normal, 0.0) * pose);
  float edge = clamp(1.0 - dot(facing, normalize(eye.xyz - point)), 0.001, 1.0);

  vec3 light = mix(ambientBelow.rgb, ambient.rgb, facing.y * 0.5 + 0.5);
  for (int i = 0; i < 4; ++i) {
    vec3 towards = lightDirections[i].xyz;
    float reach = 1.0;
    if (lightPlaces[i].w > 0.5) {
      vec3 offset = lightPlaces[i].xyz - point;
      float away = length(offset);
      towards = offset / max(away, 0.0001);
      float fade = clamp(1.0 - away * away * lightShapes[i].x * lightShapes[i].x, 0.0, 1.0);
      reach = fade * fade;
      if (lightPlaces[i].w > 1.5) {
        reach *= smoothstep(lightShapes[i].y, lightShapes[i].z, dot(towards, lightDirections[i].xyz));
      }
    }
    light += lightColors[i].rgb * reach * max(dot(facing, towards), 0.0);
  }
  vec3 lit = paint.rgb * light + rim.rgb * (rim.a * edge * edge * edge * (1.0 - 0.85 * abs(facing.y)));
  // What shines keeps a trace of the light, so that its facets still show.
  vec3 shining = paint.rgb * mix(mix(vec3(1.08), light, 0.3), vec3(1.0), mode.x);
  vec3 surface = mix(lit, shining, max(paint.a, mode.x));
  surface = mix(surface, vec3(0.16 + 0.6 * pow(edge, mode.w) + 0.25 * paint.a), mode.z);
  surface = surface * tint.rgb + glow.rgb * glow.a;

  float fog = Fog(point) * (1.0 - 0.4 * paint.a);
  float cover = 1.0 - mode.y;
  color = Grade(vec4(mix(surface, fogColor.rgb * cover, fog), cover) * tint.a);
  gl_Position = viewProjection * vec4(point, 1.0);
})";

constexpr std::string_view kFragmentShader = R"(
in vec4 color;
out vec4 pixel;

void main() {
  pixel = color;
})";

}  // namespace

// MAX_BONES has to be defined ahead of the shader, which sizes boneRows by it. Draw sizes its
// array by the same constant.
ModelPass::ModelPass()
    : program(fmt::format("#define MAX_BONES {}\n{}{}", Mesh::kMaxBones, Viewpoint::kShaderPrelude,
                          kVertexShader),
              kFragmentShader) {}

int ModelPass::DrawSolid(const Viewpoint& view, std::span<const PosedMesh> figures) {
  // Only this pass drops the buffers of meshes that are gone. The keys are weak, so a buffer does
  // not keep its mesh alive.
  std::erase_if(buffers, [](const auto& entry) { return entry.first.expired(); });
  Begin(view);
  // QuadBatch::Flush leaves depth writes off, so they are turned on again here.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  int calls = 0;
  for (const PosedMesh& figure : figures) {
    if (figure.IsSolid()) calls += Draw(figure);
  }
  return calls;
}

int ModelPass::DrawTranslucent(const Viewpoint& view, std::span<const PosedMesh> figures) {
  Begin(view);
  glEnable(GL_BLEND);
  int calls = 0;
  // Walks the list backwards, so that figures sorted from near to far blend from far to near.
  for (auto figure = figures.rbegin(); figure != figures.rend(); ++figure) {
    if (figure->IsSolid()) continue;
    // Additive figures write no depth, so they do not hide what is drawn behind them later. The
    // other translucent ones do.
    glDepthMask(figure->shading != Shading::Additive);
    calls += Draw(*figure);
  }
  return calls;
}

void ModelPass::Begin(const Viewpoint& view) const {
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  view.Apply(program);
  program.Set("lightDirections", view.lightDirections);
  program.Set("lightColors", view.lightColors);
  program.Set("lightPlaces", view.lightPlaces);
  program.Set("lightShapes", view.lightShapes);
  program.Set("ambient", view.atmosphere.ambient.ToVec4());
  program.Set("ambientBelow", view.atmosphere.ambientBelow.ToVec4());
  program.Set("rim", view.atmosphere.rim.ToVec4());
}

// The last row of a bone's matrix is not sent, being 0, 0, 0, 1 for any affine pose. Two bones
// fill rows 0 to 5, and only the filled rows are uploaded. A pose must not hold more than
// kMaxBones bones.
int ModelPass::Draw(const PosedMesh& figure) {
  std::array<Vec4, 3 * Mesh::kMaxBones> rows;
  std::size_t count = 0;
  for (const Mat4& bone : figure.pose) {
    for (int row = 0; row < 3; ++row) rows[count++] = glm::row(bone, row);
  }
  program.Set("boneRows", std::span(rows).first(count));
  program.Set("tint", figure.tint);
  program.Set("glow", figure.glow);
  // Relies on the order of the Shading values. Lit gives zeros for the three switches, Additive
  // gives 1, 1, 0.
  program.Set("mode", Vec4(figure.shading != Shading::Lit, figure.shading >= Shading::Additive,
                           figure.shading == Shading::Hologram, std::max(figure.fresnelExp, 0.0f)));
  return BufferOf(figure.mesh).Draw();
}

const gl::VertexBuffer& ModelPass::BufferOf(const std::shared_ptr<Mesh>& mesh) {
  using Kind = gl::Attribute::Kind;
  using Vertex = Geometry::Vertex;
  // Follows the shader's inputs at locations 0 to 3 in order and type, so the two have to change
  // together.
  const std::initializer_list<gl::Attribute> attributes{{Kind::Float, 3, offsetof(Vertex, position)},
                                                        {Kind::Float, 3, offsetof(Vertex, normal)},
                                                        {Kind::UnitByte, 4, offsetof(Vertex, color)},
                                                        {Kind::Unsigned, 1, offsetof(Vertex, bone)}};
  const auto [entry, isNew] = buffers.try_emplace(mesh, sizeof(Vertex), attributes);
  // Geometry is uploaded once, when its mesh is first drawn. Later changes to the same mesh do not
  // reach the buffer.
  if (isNew) entry->second.Upload(mesh->GetGeometry().vertices, mesh->GetGeometry().indices);
  return entry->second;
}

}  // namespace vorrak
