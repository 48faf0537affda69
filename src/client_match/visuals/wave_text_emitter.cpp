#include "client_match/visuals/wave_text_emitter.h"

#include "engine/draw/camera.h"
#include "engine/draw/world_text.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr float kLifeSeconds = 4;
constexpr Vec3 kRise = kUp / 4.0f;

}  // namespace

VORRAK_TYPE(WaveTextEmitter);

void WaveTextEmitter::Describe(Type<WaveTextEmitter>& type) {
  type.Field("textPrefab", &WaveTextEmitter::textPrefab)
      .Field("fadeCurve", &WaveTextEmitter::fadeCurve)
      .Field("viewportPoint", &WaveTextEmitter::viewportPoint)
      .Field("viewportRise", &WaveTextEmitter::viewportRise)
      .Field("viewDistance", &WaveTextEmitter::viewDistance);
}

void WaveTextEmitter::Start() {
  constructionGrid = FindObject("PlayerLanes/PlayerLaneGameComponents/UnitCreationSpace");
  laneLostTransformHook = FindObject("PlayerLanes/PlayerLaneGameComponents/null_position_forWaveLost_txt");
}

Vec3 WaveTextEmitter::AheadOfGrid(float distance, float drop) const {
  return constructionGrid->Position() + constructionGrid->Up() * distance - kUp * drop;
}

void WaveTextEmitter::EmitWaveStartText(const std::string& text) {
  StartRoutine(ShowWaveStart(text));
}

Task WaveTextEmitter::ShowWaveStart(std::string text) {
  co_await NextFrame();
  if (viewDistance <= 0 || !Camera::Main()) {
    co_await Show(std::move(text), AheadOfGrid(10, 0.5f), kRise);
    co_return;
  }
  co_await Show(std::move(text), [this](GameObject&, GameObject& letters, float life) {
    if (const Handle<Camera> camera = Camera::Main()) {
      const Vec2 point = viewportPoint + Vec2(0, viewportRise * life);
      letters.SetPosition(camera->ViewportToWorldPoint(Vec3(point, viewDistance)));
    }
  });
}

void WaveTextEmitter::EmitWaveEndText(const std::string& text, bool laneLostPoint) {
  StartRoutine(laneLostPoint ? Show(text, laneLostTransformHook->Position(), {})
                             : Show(text, AheadOfGrid(20, 1), kRise));
}

Task WaveTextEmitter::Show(std::string text, Vec3 position, Vec3 velocity) {
  return Show(std::move(text), [position, velocity](GameObject& object, GameObject&, float life) {
    object.SetPosition(position + velocity * (life * kLifeSeconds));
  });
}

Task WaveTextEmitter::Show(std::string text, Placement place) {
  const Handle<GameObject> object = Instantiate(textPrefab, {.parent = Host()});
  const Handle<WorldText> label = object->GetComponentInChildren<WorldText>();
  label->text = std::move(text);
  for (float elapsed = 0; elapsed < kLifeSeconds; elapsed += Time::Delta()) {
    place(*object, label->Host(), elapsed / kLifeSeconds);
    label->color.a = fadeCurve.Evaluate(elapsed / kLifeSeconds);
    co_await NextFrame();
  }
  object->Destroy();
}

}  // namespace vorrak
