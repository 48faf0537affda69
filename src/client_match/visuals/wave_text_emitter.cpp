/*
 * Shows a line of wave text for four seconds, fading it by a curve and then destroying it. Both
 * kinds of text run through the same routine, which calls a placement function once a frame and
 * hides the letters when that function returns false. Wave end text drifts up from a point in the
 * world or stays still at the lane-lost point. Wave start text is pinned to a point of the
 * camera's view when a view distance is set, and is pushed down below unit bodies, their bars and
 * the named panels.
 */
#include "client_match/visuals/wave_text_emitter.h"

#include <algorithm>
#include <limits>

#include "client_match/visuals/unit_health_bars.h"
#include "engine/draw/camera.h"
#include "engine/draw/screen.h"
#include "engine/draw/world_text.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

namespace vorrak {
namespace {

constexpr float kLifeSeconds = 4;
// Per second, so over the four seconds of life the text climbs by one whole kUp.
constexpr Vec3 kRise = kUp / 4.0f;
// Between the letters and a bar, in pixels.
constexpr float kGap = 6;
// Each step goes under one more bar.
constexpr int kMostSteps = 6;
// Of the letters' height, from their middle up and down: capitals and what hangs under the line.
constexpr float kHalfHeightShare = 0.6f;

// Where the letters lie on the screen, from their height and their width as they are laid out.
Rect LettersOnScreen(const WorldText& text, const Camera& camera) {
  const float size = text.fontSize * text.unitsPerPoint * text.Host().WorldScale().y;
  const TextStyle style{
      .font = text.isHeading ? Font::Heading : Font::Bold, .wraps = false, .overflows = true};
  // The layout is measured at the style's own size, so dividing by that size and multiplying by
  // the world size gives the width in world units.
  const float width = LayOutText(text.text, style, Vec2()).size.x / style.size * size;
  const Vec3 across = camera.Host().Right() * (width / 2);
  const Vec3 up = camera.Host().Up() * (kHalfHeightShare * size);
  // Starts inside out, so that the first corner sets both ends.
  Rect shown{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const Vec3& corner : {across + up, across - up, -across + up, -across - up}) {
    const Vec2 point(camera.WorldToScreenPoint(text.Position() + corner));
    shown = {glm::min(shown.min, point), glm::max(shown.max, point)};
  }
  return shown;
}

}  // namespace

VORRAK_TYPE(WaveTextEmitter);

void WaveTextEmitter::Describe(Type<WaveTextEmitter>& type) {
  type.Field("textPrefab", &WaveTextEmitter::textPrefab)
      .Field("fadeCurve", &WaveTextEmitter::fadeCurve)
      .Field("viewportPoint", &WaveTextEmitter::viewportPoint)
      .Field("viewportRise", &WaveTextEmitter::viewportRise)
      .Field("viewDistance", &WaveTextEmitter::viewDistance)
      .Field("leastViewportHeight", &WaveTextEmitter::leastViewportHeight)
      .Field("keepClearOf", &WaveTextEmitter::keepClearOf);
}

void WaveTextEmitter::Start() {
  constructionGrid = FindObject("PlayerLanes/PlayerLaneGameComponents/UnitCreationSpace");
  laneLostTransformHook = FindObject("PlayerLanes/PlayerLaneGameComponents/null_position_forWaveLost_txt");
}

// Reads the grid without a check, so Start must have found it first.
Vec3 WaveTextEmitter::AheadOfGrid(float distance, float drop) const {
  return constructionGrid->Position() + constructionGrid->Up() * distance - kUp * drop;
}

void WaveTextEmitter::EmitWaveStartText(const std::string& text) {
  StartRoutine(ShowWaveStart(text));
}

// Takes the text by value because the routine outlives the call that started it.
Task WaveTextEmitter::ShowWaveStart(std::string text) {
  co_await NextFrame();
  if (viewDistance <= 0 || !Camera::Main()) {
    co_await Show(std::move(text), AheadOfGrid(10, 0.5f), kRise);
    co_return;
  }
  co_await Show(std::move(text), [this](GameObject&, WorldText& letters, float life) {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return true;
    const Vec2 point = viewportPoint + Vec2(0, viewportRise * life);
    // The letters go to their unshifted point first, because their box is measured from where they
    // stand; each frame's search thus starts afresh.
    letters.Host().SetPosition(camera->ViewportToWorldPoint(Vec3(point, viewDistance)));
    const std::optional<float> height = HeightClearOfUnits(letters, *camera, point.y);
    if (height)
      letters.Host().SetPosition(camera->ViewportToWorldPoint(Vec3(point.x, *height, viewDistance)));
    return height.has_value();
  });
}

void WaveTextEmitter::FindBands() {
  bands.resize(keepClearOf.size());
  for (std::size_t i = 0; i < keepClearOf.size(); ++i) {
    // Only empty handles are looked up again, so a panel that appears later is still found.
    if (!bands[i]) bands[i] = FindObject(keepClearOf[i]);
  }
}

std::optional<float> WaveTextEmitter::HeightClearOfUnits(const WorldText& letters, const Camera& camera,
                                                         float from) {
  if (!bars) bars = FindComponent<UnitHealthBarsContoller>();
  FindBands();
  covered.clear();
  if (bars) bars->AddShownUnits(covered, camera);
  for (const Handle<GameObject>& band : bands) {
    if (!band || !band->IsActive()) continue;
    const Handle<CanvasGroup> seen = band->GetComponentInParent<CanvasGroup>();
    // A panel without a canvas group above it counts as seen.
    if (!seen || seen->alpha > 0) covered.push_back(RectTransform::Of(*band).ScreenRect());
  }
  const float pixels = static_cast<float>(std::max(Screen::Height(), 1));
  float height = from;
  // Screen pixels run up from the bottom.
  Rect shown = LettersOnScreen(letters, camera);
  for (int step = 0; step <= kMostSteps; ++step) {
    const Rect grown{shown.min - Vec2(kGap), shown.max + Vec2(kGap)};
    const auto touched =
        std::ranges::find_if(covered, [&](const Rect& bar) { return !grown.Intersection(bar).IsEmpty(); });
    if (touched == covered.end()) return height;
    // Brings the top of the letters to kGap below the box. With the top at 620 and the box's
    // bottom at 600, down is 26 pixels, or about 0.024 of a screen 1080 high.
    const float down = shown.max.y - (touched->min.y - kGap);
    height -= down / pixels;
    if (height < leastViewportHeight) return std::nullopt;
    shown = {shown.min - Vec2(0, down), shown.max - Vec2(0, down)};
  }
  // Six moves at most can end in a clear place; after a seventh the text is hidden for this frame.
  return std::nullopt;
}

void WaveTextEmitter::EmitWaveEndText(const std::string& text, bool laneLostPoint) {
  // The zero velocity keeps the lane-lost text where it is.
  StartRoutine(laneLostPoint ? Show(text, laneLostTransformHook->Position(), {})
                             : Show(text, AheadOfGrid(20, 1), kRise));
}

Task WaveTextEmitter::Show(std::string text, Vec3 position, Vec3 velocity) {
  return Show(std::move(text), [position, velocity](GameObject& object, WorldText&, float life) {
    object.SetPosition(position + velocity * (life * kLifeSeconds));
    return true;
  });
}

Task WaveTextEmitter::Show(std::string text, Placement place) {
  const Handle<GameObject> object = Instantiate(textPrefab, {.parent = Host()});
  const Handle<WorldText> label = object->GetComponentInChildren<WorldText>();
  label->text = std::move(text);
  for (float elapsed = 0; elapsed < kLifeSeconds; elapsed += Time::Delta()) {
    // Once the bars have taken their places for the frame.
    co_await EndOfFrame();
    const bool isShown = place(*object, *label, elapsed / kLifeSeconds);
    // A hidden text keeps ageing, so it may come back later at the alpha its age calls for.
    label->color.a = isShown ? fadeCurve.Evaluate(elapsed / kLifeSeconds) : 0;
    co_await NextFrame();
  }
  object->Destroy();
}

}  // namespace vorrak
