/*
 * Shows a battle card being cast, with its picture, a glow and a range indicator tinted for ally
 * or enemy. StartEffect dresses the effect once and starts the routine that shrinks the indicator.
 * LateUpdate then corrects the picture's place each frame: it measures the picture in screen
 * pixels, lowers it under the ceiling of interface pieces, steps around plates, and turns the
 * pixel shift back into a move in the world.
 */
#include "client_match/visuals/battle_card_cast_feedback.h"

#include <algorithm>
#include <limits>

#include "client_match/model/prototype_logic.h"
#include "client_match/visuals/unit_health_bars.h"
#include "content/stores/card_skill_data_store.h"
#include "engine/draw/camera.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/renderer.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "skills/cards/card_skill.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {
namespace {

constexpr float kHoldSeconds = 1;
constexpr float kShrinkSeconds = 1;
// Applied per frame and not per second, so a higher frame rate shrinks the indicator faster.
constexpr float kShrinkPerFrame = 0.9f;
constexpr float kSmallestScale = 0.5f;

}  // namespace

VORRAK_TYPE(BattleCardCastFeedback);

void BattleCardCastFeedback::Describe(Type<BattleCardCastFeedback>& type) {
  type.Field("alliedColor", &BattleCardCastFeedback::alliedColor)
      .Field("enemyColor", &BattleCardCastFeedback::enemyColor)
      .Field("rangeIndicator", &BattleCardCastFeedback::rangeIndicator)
      .Field("cardQuad", &BattleCardCastFeedback::cardQuad)
      .Field("glowQuad", &BattleCardCastFeedback::glowQuad)
      .Field("ceiling", &BattleCardCastFeedback::ceiling)
      .Field("ceilingGap", &BattleCardCastFeedback::ceilingGap);
}

void BattleCardCastFeedback::LateUpdate() {
  const Handle<Camera> camera = Camera::Main();
  const Handle<Quad> card = cardQuad ? cardQuad->Host().GetComponent<Quad>() : nullptr;
  if (!camera || !card) return;
  // The animator has raised the picture for this frame.
  GameObject& sign = *card->Host().Parent();
  const Vec3 middle = card->Host().Position();
  const Vec3 up = camera->Host().Up();
  const Vec3 right = camera->Host().Right();
  // Half the height in world units: a size of 2 at scale 1.5 gives 1.5. It is also used sideways
  // below, so the picture is treated as square.
  const float half = card->size.y / 2 * card->Host().WorldScale().y;
  const Vec2 centre(camera->WorldToScreenPoint(middle));
  const Vec2 top(camera->WorldToScreenPoint(middle + up * half));
  const Vec2 across(camera->WorldToScreenPoint(middle + right * half));
  const float halfWidth = std::abs(across.x - top.x);
  const float halfHeight = top.y - centre.y;
  const float pixelsUp = Vec2(camera->WorldToScreenPoint(middle + up)).y - centre.y;
  const float pixelsAcross = Vec2(camera->WorldToScreenPoint(middle + right)).x - centre.x;
  // Keeps the divisions at the end from dividing by zero, and leaves the picture alone when it
  // projects flat or reversed.
  if (pixelsUp <= 0 || pixelsAcross <= 0 || halfHeight <= 0) return;
  // Screen pixels run up from the bottom.
  std::optional<float> lowest;
  ceilingPieces.resize(ceiling.size());
  for (std::size_t i = 0; i < ceiling.size(); ++i) {
    Handle<GameObject>& piece = ceilingPieces[i];
    // Found pieces are remembered by index, and one that is missing is looked for again on the
    // next frame.
    if (!piece) piece = FindObject(ceiling[i]);
    if (!piece || !piece->IsActive()) continue;
    const Rect rect = RectTransform::Of(*piece).ScreenRect();
    // A piece wholly to the left or right of the picture does not limit its height.
    if (rect.max.x < top.x - halfWidth || rect.min.x > top.x + halfWidth) continue;
    lowest = std::min(lowest.value_or(rect.min.y), rect.min.y);
  }
  const float ceilingY = lowest ? *lowest - ceilingGap : std::numeric_limits<float>::max();
  // Only ever downwards: with the ceiling at 890, a top at 920 gives -30 and a top at 800 gives 0.
  // Without any piece the ceiling is the largest float, so the shift is 0.
  Vec2 shift(0, std::min(0.0f, ceilingY - top.y));
  // The heroes' plates and the bosses' bars read on their own: the picture steps over or beside them, the
  // shortest way, and never under the ceiling.
  if (!bars) bars = FindComponent<UnitHealthBarsContoller>();
  plates.clear();
  if (bars) bars->AddShownPlatesOfHeroesAndBosses(plates);
  const Rect picture{Vec2(centre.x - halfWidth, top.y - 2 * halfHeight), Vec2(centre.x + halfWidth, top.y)};
  const auto moved = [&](Vec2 by) { return Rect{picture.min + by, picture.max + by}; };
  const auto isClear = [&](Vec2 by) {
    const Rect at = moved(by);
    // Half a pixel of tolerance, as a picture lowered exactly to the ceiling could otherwise fail
    // through rounding.
    if (at.max.y > ceilingY + 0.5f) return false;
    return std::ranges::all_of(plates, [&](const Rect& plate) {
      const Rect grown{plate.min - Vec2(ceilingGap), plate.max + Vec2(ceilingGap)};
      return grown.Intersection(at).IsEmpty();
    });
  };
  if (!isClear(shift)) {
    std::optional<Vec2> nearest;
    for (const Rect& plate : plates) {
      const Rect at = moved(shift);
      // Tries left of, right of and above each plate, and tests each step against all plates and
      // the ceiling. Of clear steps 40 left, 60 right and 25 up, the 25 wins. If none is clear,
      // only the ceiling's shift remains.
      for (const Vec2& by :
           {Vec2(plate.min.x - ceilingGap - at.max.x, 0), Vec2(plate.max.x + ceilingGap - at.min.x, 0),
            Vec2(0, plate.max.y + ceilingGap - at.min.y)}) {
        if (isClear(shift + by) && (!nearest || glm::length(by) < glm::length(*nearest))) nearest = by;
      }
    }
    if (nearest) shift += *nearest;
  }
  if (shift == Vec2(0)) return;
  // Divides by the pixels that one world unit covers: 50 pixels at 100 per unit move the sign by
  // 0.5. The parent is moved, since the animator drives the picture below it.
  sign.SetPosition(sign.Position() + right * (shift.x / pixelsAcross) + up * (shift.y / pixelsUp));
}

// Colours are relative to the viewer's team, not fixed per team. Without player data the viewer
// counts as team A.
void BattleCardCastFeedback::StartEffect(const CardSkill& card, LaneId caster) {
  const Player* player = PrototypeLogic::PlayerMatchData();
  const TEAM_ID ownTeam = player ? player->TeamID() : TEAM_ID::TeamA;
  Host().SetRotation(AngleAxis(ownTeam == TEAM_ID::TeamB ? 180 : 0, kUp));

  const Color color = LaneUtility::GetTeamForLane(caster) == ownTeam ? alliedColor : enemyColor;
  for (const auto& particles : Host().GetComponentsInChildren<ParticleSystem>())
    particles->startColor = color;
  glowQuad->OwnMaterial().color = color;
  rangeIndicator->OwnMaterial().color = color;
  rangeIndicator->Host().SetLocalScale(Vec3(card.Configuration.CardRange));
  cardQuad->OwnMaterial().picture = CardSkillDataStore::Instance()->GetCardSprite(card.id);
  StartRoutine(ShrinkRange());
}

Task BattleCardCastFeedback::ShrinkRange() {
  co_await Seconds(kHoldSeconds);
  const double end = Time::Real() + kShrinkSeconds;
  // Ends by size or by time, whichever comes first. The length spans all three axes, so a uniform
  // scale of 0.3 measures about 0.52 and shrinks once more, to 0.27.
  while (glm::length(rangeIndicator->Host().LocalScale()) > kSmallestScale && Time::Real() <= end) {
    rangeIndicator->Host().SetLocalScale(rangeIndicator->Host().LocalScale() * kShrinkPerFrame);
    co_await NextFrame();
  }
}

}  // namespace vorrak
