/*
 * Turns the authored map of effects into a flat list whose outputs refer to their followers by
 * index. ReadFrom drops null entries first, so that positions are final, then reads each effect
 * into an AuthoredEffect. Only when all are read does it settle `IsMain` and `Target`, because
 * their defaults depend on whether some effect names this one as a follower. Unknown follower
 * names, unclear actions and doubled triggers are reported on the value concerned.
 */
#include "skills/effects/skill_effect.h"

#include <algorithm>

#include "engine/engine.h"
#include "skills/effects/unit_mod.h"

namespace vorrak {
namespace {

// In the order of EffectTypes and of OutputEvents.
constexpr std::array kActionKeys = {"damage",   "heal",  "mod",       "sound",
                                    "particle", "force", "cooldowns", "spawn"};
// The position of a key here is its index into OutputData::followers, so the count must match
// kEventCount: AttachToProjectiles is 5, plus 1 makes 6.
constexpr std::array kOutputKeys = {"onCast", "onCritical", "onHit", "onMiss", "onKill", "onProjectile"};

// An effect as it is written, with the choices that follow from the rest of the list left open.
struct AuthoredEffect : SkillEffect {
  // Type is qualified because the inherited member `Type` hides the template of that name.
  static void Describe(vorrak::Type<AuthoredEffect>& type) {
    type.Field("action", &AuthoredEffect::action)
        .Field("main", &AuthoredEffect::isMain)
        .Field("target", &AuthoredEffect::target)
        .Field("faction", &AuthoredEffect::Faction)
        .Field("area", &AuthoredEffect::AoeTargeting)
        .Field("trigger", &AuthoredEffect::Trigger)
        .Field("damage", &AuthoredEffect::DamageAction)
        .Field("heal", &AuthoredEffect::HealingAction)
        .Field("mod", &AuthoredEffect::Mod)
        .Field("sound", &AuthoredEffect::SoundGroup)
        .Field("particle", &AuthoredEffect::SpawnParticle)
        .Field("force", &AuthoredEffect::ApplyForce)
        .Field("cooldowns", &AuthoredEffect::ModifyCooldowns)
        .Field("spawn", &AuthoredEffect::SpawnUnit)
        .Field("blockOnHit", &AuthoredEffect::blockOnHit);
  }

  // Empty means not authored, which the plain fields of SkillEffect could not tell apart from a
  // default.
  std::optional<EffectTypes> action;
  std::optional<bool> isMain;
  std::optional<SkillEffectTargetType> target;
  bool blockOnHit = false;
};

// Finds the action from the records that are present. A single record speaks for itself; with
// several, `action` must pick one of them. Given both `damage` and `heal`, stating Heal yields
// Heal and stating nothing fails, as does stating an action whose record is absent.
EffectTypes ActionOf(const Value& effect, std::optional<EffectTypes> stated) {
  std::vector<EffectTypes> given;
  for (std::size_t i = 0; i < kActionKeys.size(); ++i) {
    if (!effect[kActionKeys[i]].IsNull()) given.push_back(static_cast<EffectTypes>(i));
  }
  if (stated && std::ranges::count(given, *stated)) return *stated;
  if (stated || given.size() != 1) {
    effect.Fail(fmt::format("an effect needs one of: {}", fmt::join(kActionKeys, ", ")));
  }
  // Relies on Fail not returning: exactly one entry is left here.
  return given.front();
}

// A null member counts as absent. `delay` counts like the rest, so a delay of 1 with a chance of
// 50 makes two and is refused.
void CheckOneTrigger(const Value& trigger) {
  const auto isGiven = [](const Value::Member& member) { return !member.value.IsNull(); };
  if (std::ranges::count_if(trigger.Members(), isGiven) > 1) trigger.Fail("an effect has only one trigger");
}

// `effects` must be the list without null entries, since the positions found here become indices
// into the finished list.
std::vector<int> IndicesOf(const Value& names, const std::vector<Value::Member>& effects) {
  std::vector<int> indices;
  for (const Value& name : names.Items()) {
    const auto found = std::ranges::find(effects, name.AsString(), &Value::Member::key);
    if (found == effects.end()) name.Fail(fmt::format("there is no effect '{}'", name.AsString()));
    indices.push_back(static_cast<int>(found - effects.begin()));
  }
  // unique removes only neighbouring duplicates, hence the sort. Names found at 2, 0, 2 become 0,
  // 2, so the authored order of followers is not kept.
  std::ranges::sort(indices);
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

AuthoredEffect ReadEffect(const Value::Member& member, const std::vector<Value::Member>& all,
                          Reader& reader) {
  AuthoredEffect effect;
  Value fields = member.value;
  // Output keys hold names that need the whole list to resolve, and Describe has no fields for
  // them. They are read here and taken out before ReadValue gets the rest.
  for (std::size_t event = 0; event < kOutputKeys.size(); ++event) {
    effect.Output.followers[event] = IndicesOf(fields[kOutputKeys[event]], all);
    fields.Erase(kOutputKeys[event]);
  }
  ReadValue(effect, fields, reader);
  CheckOneTrigger(fields["trigger"]);
  effect.Name = member.key;
  effect.Type = ActionOf(member.value, effect.action);
  effect.Output.BlockOnHitWhenCritical = effect.blockOnHit;
  return effect;
}

// An effect that names itself in its own outputs counts as a follower too.
bool IsFollower(int index, const std::vector<AuthoredEffect>& effects) {
  return std::ranges::any_of(effects, [index](const SkillEffect& effect) {
    return std::ranges::any_of(effect.Output.followers, [index](const auto& followers) {
      return std::ranges::count(followers, index);
    });
  });
}

}  // namespace

void SkillEffectList::ReadFrom(const Value& value, Reader& reader) {
  std::vector<Value::Member> members = value.Members();
  // This must precede the reading, which stores positions in this list. If the second of three
  // effects is null, the third gets index 1, and an output that still names the second fails as
  // unknown.
  std::erase_if(members, [](const Value::Member& member) { return member.value.IsNull(); });
  std::vector<AuthoredEffect> authored;
  for (const Value::Member& member : members) authored.push_back(ReadEffect(member, members, reader));

  // The list has to start empty, because size() serves below as the index of the effect about to
  // be added.
  clear();
  for (const AuthoredEffect& written : authored) {
    const bool isFollower = IsFollower(static_cast<int>(size()), authored);
    // Copies only the SkillEffect part; the optional choices stay in `written` and are resolved
    // next.
    SkillEffect& effect = emplace_back(written);
    // An authored `main` wins even for a follower, which then runs at every cast and as an output
    // as well.
    effect.IsMain = written.isMain.value_or(!isFollower);
    // Uses the `IsMain` just settled. A follower, or a main effect with a collision trigger,
    // defaults to the target it is handed; other main effects default to the main target.
    const bool isHandedTarget = !effect.IsMain || effect.Trigger.CollisionTrigger;
    effect.Target = written.target.value_or(isHandedTarget ? SkillEffectTargetType::TargetFromInput
                                                           : SkillEffectTargetType::TargetMain);
  }
}

void EffectsContainer::Describe(Type<EffectsContainer>& type) {
  type.Field("effects", &EffectsContainer::Effects);
}

// Takes a sound only where it is the effect's action, not where it is authored beside another one.
// Repeated sounds stay in the list.
std::vector<Sound> EffectsContainer::GetAllSounds() const {
  std::vector<Sound> sounds;
  for (const SkillEffect& effect : Effects) {
    if (effect.Type == EffectTypes::PlaySound && effect.SoundGroup) sounds.push_back(effect.SoundGroup);
  }
  return sounds;
}

}  // namespace vorrak
