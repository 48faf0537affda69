#include "client_match/visuals/floating_numbers_manager.h"

#include <algorithm>

#include "client_match/visuals/unit_health_bars.h"
#include "engine/draw/camera.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/world_text.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace vorrak {
namespace {

// The template raises its text again, by as much as suits the units.
constexpr float kDrop = 2.7f;
constexpr float kDepthStep = 0.5f;
constexpr float kGoldLift = 1;
constexpr float kEvadeLift = 2;
constexpr float kPlainFontSize = 4;
constexpr float kLoudFontSize = 5;
// Between the middles of two texts one over the other, as a share of their letters' height: the letters, what
// hangs below the line, their outline and a gap.
constexpr float kLineHeight = 1.6f;
// How many lines a number may rise over its place to find room: critical hits, which are laid out first, go
// higher; a plain one that finds none so soon is left out, so that a crowd's numbers never pile into a tower.
constexpr int kMostLoudLifts = 4;
constexpr int kMostPlainLifts = 1;
// With more numbers than this alive, a new plain one lives that much shorter, down to the least share.
constexpr int kCalmCount = 8;
constexpr float kLeastLifeShare = 0.4f;
// Between a number's letters and a hero, its name or another number, in pixels.
constexpr float kGap = 4;
// Hits of one kind this near each other, in world units, and this soon after the first, in seconds, show as
// one number.
constexpr float kSameSpot = 0.5f;
constexpr double kJoinSeconds = 0.35;
// How far beyond the view, as shares of its width and height, a label's place may lie and its letters, lifted
// clear of others, still show: further off, on another lane, it is left hidden without being laid out.
constexpr float kViewMargin = 1;

Quat ViewRotation() {
  return Camera::Main() ? Camera::Main()->Host().Rotation() : Quat();
}

}  // namespace

VORRAK_TYPE(FloatingNumbersCanvas);
VORRAK_TYPE(WorldTextLabel);
VORRAK_TYPE(FloatingNumbersManager);

void FloatingNumbersCanvas::Describe(Type<FloatingNumbersCanvas>& type) {
  type.Field("ceiling", &FloatingNumbersCanvas::ceiling)
      .Field("keepClearOf", &FloatingNumbersCanvas::keepClearOf);
}

void WorldTextLabel::Describe(Type<WorldTextLabel>&) {}

void WorldTextLabel::Awake() {
  label = GetComponent<Text>();
  rect = GetComponent<RectTransform>();
}

void WorldTextLabel::Follow(WorldText& text) {
  source = text;
  text.isDrawnInWorld = false;
}

void WorldTextLabel::LateUpdate() {
  const Handle<Camera> camera = Camera::Main();
  const Handle<GameObject> canvas = Host().Parent();
  const auto isNearTheView = [&] {
    const Vec3 view = camera->WorldToViewportPoint(source->Position());
    return view.z > 0 && view.x > -kViewMargin && view.x < 1 + kViewMargin && view.y > -kViewMargin &&
           view.y < 1 + kViewMargin;
  };
  const bool isShown =
      source && source->Host().IsActive() && source->color.a > 0 && camera && canvas && isNearTheView();
  label->color = isShown ? source->color : Color{0, 0, 0, 0};
  if (!isShown) return;
  if (label->GetText() != source->text) label->SetText(source->text);
  label->font = source->isHeading ? Font::Heading : Font::Bold;
  // The world fades the outline faster than the letters.
  label->shadow = source->glowColor.WithAlpha(source->glowColor.a * source->color.a * source->color.a);
  const Vec3 at = source->Position();
  const float size = source->fontSize * source->unitsPerPoint * source->Host().WorldScale().y;
  const float pixels = glm::distance(Vec2(camera->WorldToScreenPoint(at)),
                                     Vec2(camera->WorldToScreenPoint(at + camera->Host().Up() * size)));
  label->size = pixels / Canvas::Scale();
  rect->offset = CanvasExtensions::WorldToCanvas(*canvas->GetComponent<RectTransform>(), at, camera.Get());
}

std::optional<Rect> WorldTextLabel::LiftClearOf(const std::vector<Rect>& covered, float ceiling,
                                                int mostLifts) {
  if (!label || !rect || label->color.a <= 0) return std::nullopt;
  const Rect box = rect->LocalRect();
  const Vec2 half = label->Block(box.Size()).size / 2.0f;
  if (Host().Parent()) ceiling = std::min(ceiling, RectTransform::Of(*Host().Parent()).ScreenRect().max.y);
  const auto lettersNow = [&] {
    return rect->ToScreen().Apply(Rect{box.Center() - half, box.Center() + half});
  };
  rect->SetScreenPosition(rect->ScreenPosition() + Vec2(0, lifted.value_or(0)));
  if (const float over = lettersNow().max.y - ceiling; over > 0)
    rect->SetScreenPosition(rect->ScreenPosition() - Vec2(0, over + kGap));
  float liftedNow = 0;
  for (int lift = 0; lift <= mostLifts; ++lift) {
    const Rect letters = lettersNow();
    if (letters.max.y > ceiling) break;
    const Rect grown{letters.min - Vec2(kGap), letters.max + Vec2(kGap)};
    const auto touched = std::ranges::find_if(
        covered, [&](const Rect& other) { return !grown.Intersection(other).IsEmpty(); });
    if (touched == covered.end()) {
      if (!lifted) lifted = liftedNow;
      return letters;
    }
    if (lift == mostLifts) break;
    const float by = touched->max.y + kGap - letters.min.y;
    rect->SetScreenPosition(rect->ScreenPosition() + Vec2(0, by));
    liftedNow += by;
  }
  label->color.a = 0;
  return std::nullopt;
}

void FloatingNumbersManager::Describe(Type<FloatingNumbersManager>& type) {
  using Self = FloatingNumbersManager;
  type.Field("critParticleSystemPrefab", &Self::critParticleSystemPrefab)
      .Field("floatingNumberPrefab", &Self::floatingNumberPrefab)
      .Field("goldParticleSystemPrefab", &Self::goldParticleSystemPrefab)
      .Field("labelPrefab", &Self::labelPrefab)
      .Field("normalFont", &Self::normalFont)
      .Field("critFont", &Self::critFont)
      .Field("guardianDamageColor", &Self::guardianDamageColor)
      .Field("voidDamageColor", &Self::voidDamageColor)
      .Field("guardianHealingColor", &Self::guardianHealingColor)
      .Field("voidHealingColor", &Self::voidHealingColor)
      .Field("aurumColor", &Self::aurumColor)
      .Field("numberMovementVector", &Self::numberMovementVector)
      .Field("numberDuration", &Self::numberDuration)
      .Field("numberFadeCurve", &Self::numberFadeCurve)
      .Call("SpawnAurumFloatingNumberCallback", &Self::SpawnAurumFloatingNumberCallback, From::Server)
      .Call("SpawnEvadeFloatingTextCallback", &Self::SpawnEvadeFloatingTextCallback, From::Server);
}

void FloatingNumbersManager::Awake() {
  World::Current().On(FramePhase::EndOfFrame).Add(*this, &FloatingNumbersManager::LayOutLabels);
  MatchContext::Current().MatchPhaseChanged.Add(*this, &FloatingNumbersManager::OnMatchPhaseChanged);
  if (critParticleSystemPrefab) {
    critParticleSystemInstance =
        Instantiate(critParticleSystemPrefab, {.parent = Host()}).GetComponent<ParticleSystem>();
  }
  if (goldParticleSystemPrefab) {
    goldParticleSystemInstance =
        Instantiate(goldParticleSystemPrefab, {.parent = Host()}).GetComponent<ParticleSystem>();
  }
}

Color FloatingNumbersManager::HealingColor(UnitFaction faction) const {
  return faction == UnitFaction::Defender ? guardianHealingColor : voidHealingColor;
}

void FloatingNumbersManager::SpawnDamageFloatingNumber(int number, UnitFaction faction, Vec3 origin,
                                                       bool isCritical) {
  if (!showAllDamageNumbers && !isCritical) return;
  // There is no fight to strike in: a creature the server has already ended still swinging here.
  if (MatchContext::Current().phase == MatchPhase::Build) return;
  SpawnCounted(number, "", origin, faction == UnitFaction::Defender ? guardianDamageColor : voidDamageColor,
               isCritical ? Style::Critical : Style::Plain);
}

void FloatingNumbersManager::SpawnHealingFloatingNumber(int number, UnitFaction faction, Vec3 origin,
                                                        bool isCritical) {
  SpawnCounted(number, "+", origin, HealingColor(faction), isCritical ? Style::Critical : Style::Plain);
}

void FloatingNumbersManager::SpawnAurumFloatingNumberCallback(int number, Vec3 origin) {
  SpawnCounted(number, "+", origin, aurumColor, Style::Gold);
}

void FloatingNumbersManager::SpawnEvadeFloatingTextCallback(UnitFaction faction, Vec3 origin) {
  if (MatchContext::Current().phase == MatchPhase::Build) return;
  // A unit that dodges again while its word still shows has nothing new to say.
  if (JoinableNumber(origin, HealingColor(faction), Style::Evade)) return;
  SpawnNumber(Localization::Get("Match/dodge"), origin, HealingColor(faction), Style::Evade);
}

void FloatingNumbersManager::SpawnCounted(int amount, std::string_view sign, Vec3 origin, Color color,
                                          Style style) {
  if (FloatingNumbersInfo* shown = JoinableNumber(origin, color, style)) {
    shown->amount += amount;
    shown->textMesh->text = fmt::format("{}{}", sign, shown->amount);
    return;
  }
  SpawnNumber(fmt::format("{}{}", sign, amount), origin, color, style).amount = amount;
}

FloatingNumbersManager::FloatingNumbersInfo* FloatingNumbersManager::JoinableNumber(Vec3 origin, Color color,
                                                                                    Style style) {
  if (!critParticleSystemInstance) style = Style::Plain;
  const double now = Time::Now();
  for (FloatingNumbersInfo& info : numberInstances) {
    if (info.lifeTimeLeft > 0 && info.style == style &&
        info.textMesh->color.WithAlpha(1) == color.WithAlpha(1) && now <= info.joinsUntil &&
        glm::distance(info.origin, origin) < kSameSpot)
      return &info;
  }
  return nullptr;
}

FloatingNumbersManager::FloatingNumbersInfo& FloatingNumbersManager::SpawnNumber(std::string text,
                                                                                 Vec3 origin, Color color,
                                                                                 Style style) {
  // Without their sparks, loud numbers look like plain ones.
  if (!critParticleSystemInstance) style = Style::Plain;
  const int alive = AliveCount();
  FloatingNumbersInfo& info = GetFloatingNumberInstance();
  info.lifeTime = numberDuration;
  if (style != Style::Critical && alive > kCalmCount)
    info.lifeTime *= std::max(kLeastLifeShare, static_cast<float>(kCalmCount) / static_cast<float>(alive));
  info.lifeTimeLeft = info.lifeTime;
  info.origin = origin;
  info.joinsUntil = Time::Now() + kJoinSeconds;
  info.serial = ++spawns;
  info.amount = 0;
  info.movementVector = style == Style::Critical ? Vec3() : numberMovementVector;
  info.textMesh->text = std::move(text);
  if (info.label) info.label->StartAfresh();
  info.textMesh->color = color;
  info.textMesh->isHeading = (style == Style::Critical ? critFont : normalFont) == Font::Heading;
  info.textMesh->fontSize = style == Style::Plain ? kPlainFontSize : kLoudFontSize;
  info.style = style;

  GameObject& object = *info.numberInstance;
  object.SetPosition(origin - kUp * kDrop);
  if (style != Style::Plain) {
    const Vec3 deeper = ViewRotation() * kForward * kDepthStep;
    object.SetPosition(object.Position() + deeper);
    const Handle<ParticleSystem>& sparks =
        style == Style::Gold ? goldParticleSystemInstance : critParticleSystemInstance;
    if (sparks) {
      // Beyond the letters, which the template may raise above the object.
      sparks->Host().SetPosition(info.textMesh->Host().Position() + deeper);
      sparks->Emit(sparks->burst);
    }
    if (style != Style::Critical)
      object.SetPosition(object.Position() + kUp * (style == Style::Gold ? kGoldLift : kEvadeLift));
  }
  if (style == Style::Evade && !LiftClearOfOtherEvades(info)) {
    // A text made just now is active, and a free one is never looked at again until it is reused.
    info.lifeTimeLeft = 0;
    object.SetActive(false);
    return info;
  }
  object.SetActive(true);
  return info;
}

void FloatingNumbersManager::OnMatchPhaseChanged(MatchPhase phase) {
  if (phase != MatchPhase::Build) return;
  // The view leaves the fight for the grid, where the last blows' numbers would float over nothing.
  for (FloatingNumbersInfo& info : numberInstances) {
    if (info.lifeTimeLeft <= 0 || info.textMesh->color.WithAlpha(1) == aurumColor.WithAlpha(1)) continue;
    info.lifeTimeLeft = 0;
    info.numberInstance->SetActive(false);
  }
}

int FloatingNumbersManager::AliveCount() const {
  return static_cast<int>(std::ranges::count_if(
      numberInstances, [](const FloatingNumbersInfo& info) { return info.lifeTimeLeft > 0; }));
}

bool FloatingNumbersManager::LiftClearOfOtherEvades(const FloatingNumbersInfo& info) {
  const Quat view = ViewRotation();
  const Vec3 right = view * kRight;
  const Vec3 up = view * kUp;
  const WorldText& text = *info.textMesh;
  const float height = text.fontSize * text.unitsPerPoint * text.Host().WorldScale().y;
  // As the letters are laid out to be drawn.
  const auto halfWidth = [&](const WorldText& shown) {
    const TextStyle style{
        .font = shown.isHeading ? Font::Heading : Font::Bold, .wraps = false, .overflows = true};
    return 0.5f * LayOutText(shown.text, style, Vec2()).size.x / style.size * height;
  };
  for (int lift = 0;; ++lift) {
    const auto touched = std::ranges::find_if(numberInstances, [&](const FloatingNumbersInfo& other) {
      if (&other == &info || other.lifeTimeLeft <= 0 || other.style != Style::Evade) return false;
      const Vec3 apart = text.Position() - other.textMesh->Position();
      return std::abs(glm::dot(apart, right)) < halfWidth(text) + halfWidth(*other.textMesh) &&
             // A text just lifted over another stands a line over it, give or take the rounding.
             std::abs(glm::dot(apart, up)) < kLineHeight * height * 0.99f;
    });
    if (touched == numberInstances.end()) return true;
    if (lift == kMostPlainLifts) return false;
    // Just over the one it touched, along the view's up.
    const float over = glm::dot(touched->textMesh->Position() - text.Position(), up) + kLineHeight * height;
    info.numberInstance->SetPosition(info.numberInstance->Position() + up * over);
  }
}

FloatingNumbersManager::FloatingNumbersInfo& FloatingNumbersManager::GetFloatingNumberInstance() {
  for (FloatingNumbersInfo& info : numberInstances) {
    if (info.lifeTimeLeft <= 0) return info;
  }
  GameObject& object = Instantiate(floatingNumberPrefab, {.parent = Host()});
  FloatingNumbersInfo& info = numberInstances.emplace_back(
      FloatingNumbersInfo{.numberInstance = object, .textMesh = object.GetComponentInChildren<WorldText>()});
  if (labelPrefab && !labelCanvas) {
    if (const Handle<FloatingNumbersCanvas> canvas = FindComponent<FloatingNumbersCanvas>()) {
      labelCanvas = canvas->Host();
      labelCanvasMark = canvas;
    }
  }
  if (labelPrefab && labelCanvas) {
    info.label = Instantiate(labelPrefab, {.parent = labelCanvas}).GetComponent<WorldTextLabel>();
    info.label->Follow(*info.textMesh);
  }
  return info;
}

void FloatingNumbersManager::LayOutLabels() {
  if (!bars) bars = FindComponent<UnitHealthBarsContoller>();
  taken.clear();
  if (bars) bars->AddShownToKeepClear(taken);
  float ceiling = std::numeric_limits<float>::max();
  if (labelCanvasMark) {
    for (const Handle<GameObject>& panel : labelCanvasMark->keepClearOf) {
      if (panel && panel->IsActive()) taken.push_back(RectTransform::Of(*panel).ScreenRect());
    }
    if (labelCanvasMark->ceiling) ceiling = RectTransform::Of(*labelCanvasMark->ceiling).ScreenRect().min.y;
  }
  inTurn.clear();
  for (std::size_t i = 0; i < numberInstances.size(); ++i) {
    if (numberInstances[i].lifeTimeLeft > 0 && numberInstances[i].label) inTurn.push_back(i);
  }
  const auto isLoud = [this](std::size_t i) { return numberInstances[i].style == Style::Critical; };
  std::ranges::sort(inTurn, {},
                    [&](std::size_t i) { return std::pair(!isLoud(i), numberInstances[i].serial); });
  for (const std::size_t i : inTurn) {
    const int mostLifts = isLoud(i) ? kMostLoudLifts : kMostPlainLifts;
    if (const std::optional<Rect> letters = numberInstances[i].label->LiftClearOf(taken, ceiling, mostLifts))
      taken.push_back(*letters);
  }
}

void FloatingNumbersManager::Update() {
  for (FloatingNumbersInfo& info : numberInstances) {
    if (info.lifeTimeLeft <= 0) continue;
    info.lifeTimeLeft -= Time::Delta();
    GameObject& object = *info.numberInstance;
    object.SetActive(info.lifeTimeLeft > 0);
    object.SetPosition(object.Position() + info.movementVector * Time::Delta());
    info.textMesh->color.a = numberFadeCurve.Evaluate(info.lifeTimeLeft / info.lifeTime);
  }
}

}  // namespace vorrak
