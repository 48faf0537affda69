#include <ranges>
#include <set>

#include "content/content_manager.h"
#include "content/heroes/hero_info.h"
#include "content/stores/data_stores.h"
#include "engine/localization.h"
#include "skills/cards/card_group.h"
#include "skills/cards/card_skills_container.h"
#include "skills/casters/skills_container.h"
#include "skills/skill_arena.h"
#include "support/backend/test_backend.h"

namespace vorrak {
namespace {

using testing::IsEmpty;

// The game's own units and cards, with the numbers of its own documents.
class Roster : public testing::Test {
 protected:
  void SetUp() override {
    service.Attach(world);
    Localization::SetLanguage("Spanish");
    Instantiate(Template("content/sources"));
    Instantiate(Template("content/data_stores"));
    bool isLoaded = false;
    world.StartRoutine(
        ContentManager::LoadClientContent({world, [&isLoaded](bool loaded) { isLoaded = loaded; }}));
    ASSERT_TRUE(world.StepUntil([&isLoaded] { return isLoaded; }));
  }

  static std::vector<std::shared_ptr<UnitData>> Units() {
    std::vector<std::shared_ptr<UnitData>> units;
    for (const std::string& id : UnitDataStore::Instance()->GetAssetIDList()) {
      units.push_back(ContentManager::GetUnitDataByAssetID(id));
    }
    return units;
  }

  static std::vector<std::shared_ptr<Skill>> SkillsOf(const UnitData& unit) {
    std::vector<std::shared_ptr<Skill>> skills = unit.skillData;
    for (const SkillTree& tree : unit.heroSkillSet.skillTrees) {
      for (const LeveledSkill& rank : tree.skills) skills.push_back(rank.skill);
    }
    return skills;
  }

  static void ClearLane() {
    for (const Handle<UnitInfo>& unit : LaneUtility::GetUnitsInLane(0)) unit->Host().DestroyNow();
  }

  TestBackend service;
  TestWorld world{{.isServer = true}};
};

// Casts one skill or card again and again in a small crowd, until each of its effects has done something.
class Rehearsal : public Object {
 public:
  Rehearsal(SkillArena& arena, TestWorld& world, const EffectsContainer& asset) : world(world) {
    for (const SkillEffect& effect : asset.Effects) waiting.emplace(effect.Name, effect.Type);
    for (Vec3 place : {Vec3(0, 0, 2.5f), Vec3(2.2f, 0, 2.5f), Vec3(0, 0, 5)}) {
      foes.emplace_back(arena.Add(UnitFaction::Attacker, place));
    }
    ally = arena.Add(UnitFaction::Defender, {-2.2f, 0, 0});
  }

  // The names of the effects that never ran.
  std::vector<std::string> Run(EffectMediator& mediator, const std::function<void(int seed)>& cast) {
    mediator.EffectsNotifications.OnEffectOutput.Add(*this, &Rehearsal::Hear);
    for (int seed = 0; seed < kMostCasts && !waiting.empty(); ++seed) {
      for (const Handle<UnitInfo>& unit : LaneUtility::GetUnitsInLane(0)) {
        // The first cast finds its target all but dead, and the caster wounded.
        unit->SetUnitHealth(unit->Stats().RecalculateMaxHp() * (seed == 0 && unit == foes[0] ? 1e-4f : 0.4f));
      }
      cast(seed);
      static_cast<void>(world.StepUntil([this] { return waiting.empty(); }, mediator.IsPassive() ? 10 : 2.5));
    }
    const auto names = std::views::keys(waiting);
    return {names.begin(), names.end()};
  }

  UnitInfo& Foe() const {
    return **std::ranges::find_if(foes, [](const auto& foe) { return foe && foe->IsEnabled(); });
  }

  Handle<UnitInfo> ally;

 private:
  static constexpr int kMostCasts = 40;

  // Running is not enough for an action that should reach someone.
  void Hear(const OutputNotification& note) {
    const auto effect = waiting.find(note.effectId);
    if (effect == waiting.end()) return;
    using enum EffectTypes;
    const EffectTypes type = effect->second;
    const bool reportsHits = type == Damage || type == Heal || type == ApplyForce || type == SpawnUnit;
    if (!reportsHits || note.OutputType == OutputEvents::OnHit) waiting.erase(effect);
  }

  TestWorld& world;
  std::map<std::string, EffectTypes, std::less<>> waiting;
  std::vector<Handle<UnitInfo>> foes;
};

TEST_F(Roster, EveryEffectOfEverySkillRuns) {
  SkillArena arena;
  for (const auto& unit : Units()) {
    for (const std::shared_ptr<Skill>& asset : SkillsOf(*unit)) {
      UnitInfo& caster = arena.Add(UnitFaction::Defender, {});
      Rehearsal rehearsal(arena, world, *asset);
      UnitSkillContainer& skill = caster.Skills().AddSkill(asset);
      const MainTargetingData& targeting = asset->Configuration.MainTargeting;
      const auto cast = [&](int seed) {
        UnitInfo& target = targeting.Faction == TargetFaction::Ally ? *rehearsal.ally : rehearsal.Foe();
        if (skill.IsManuallyTargeted() && targeting.TargetingType.typeSelected != TargetingType::Instant) {
          caster.Skills().CastSkillAt(skill.SkillID(), target.Position(), seed);
        } else {
          caster.Skills().CastSkill(skill.SkillID(), target, seed);
        }
      };
      EXPECT_THAT(rehearsal.Run(skill, cast), IsEmpty()) << unit->assetID << " " << skill.SkillID();
      ClearLane();
    }
  }
  EXPECT_FALSE(world.HasLogged("non-unit target"));
}

TEST_F(Roster, EveryEffectOfEveryCardLevelRuns) {
  SkillArena arena;
  arena.Place("guardian_zuvodiv", UnitFaction::Defender, {0, 0, -55});
  const CardSkillDataStore& store = *CardSkillDataStore::Instance();
  for (const auto& group : store.GetSelectableCardGroups()) {
    for (int level = 0; level < 6; ++level) {
      const auto asset = store.GetCardByID(fmt::format("{}_0{}", group->cardID, level));
      ASSERT_TRUE(asset && group->GetIDForLevel(level) == asset->id) << group->cardID << " " << level;
      Rehearsal rehearsal(arena, world, *asset);
      auto& card = GameObject::Create("Card").AddComponent<CardSkillContainer>(asset);
      const auto cast = [&card](int seed) {
        card.Cast({SkillArena::kCentre + kForward, UnitFaction::Defender, 0, 0, seed});
      };
      EXPECT_THAT(rehearsal.Run(card, cast), IsEmpty()) << asset->id;
      ClearLane();
    }
  }
  EXPECT_FALSE(world.HasLogged("non-unit target"));
  EXPECT_FALSE(world.HasLogged("is not in the JSON file"));
}

// The collection shows texts and figures that the documents hold apart from the skills.
TEST_F(Roster, WhatIsShownOfAUnitIsTranslatedAndTrueToItsSkills) {
  const auto isText = [](const std::string& text) { return !Contains(text, "Info/"); };
  for (const auto& unit : Units()) {
    if (unit->tag.empty()) continue;
    SCOPED_TRACE(unit->assetID);
    EXPECT_NE(unit->GetUnitRole(), UnitRole::Unknown);
    EXPECT_TRUE(
        std::ranges::all_of(std::array{unit->unitName, unit->description, unit->role, unit->lore}, isText));
    for (std::size_t i = 0; i < unit->skillData.size(); ++i) {
      const Skill& skill = *unit->skillData[i];
      for (const GuardianSkillAttribute& shown : unit->guardianSkillMetaData[i].guardianSkillAttributes) {
        EXPECT_TRUE(shown.type == AttributeType::Nothing || isText(shown.displayName)) << shown.displayName;
        if (shown.type != AttributeType::Cooldown) continue;
        EXPECT_EQ(shown.value, FloatText(skill.Configuration.Cooldown) + "s");
      }
      const auto hit = std::ranges::find(skill.Effects, EffectTypes::Damage, &SkillEffect::Type);
      if (hit == skill.Effects.end()) continue;
      EXPECT_THAT(unit->guardianSkillMetaData[i].guardianSkillAttributes[0].value,
                  testing::EndsWith(FloatText(hit->DamageAction->Amount)));
    }
  }
}

TEST_F(Roster, SkillsAndCardsUseEveryWorkingTriggerAreaAndActionAndTimeEachStun) {
  std::vector<std::shared_ptr<const EffectsContainer>> assets;
  for (const auto& unit : Units()) std::ranges::copy(SkillsOf(*unit), std::back_inserter(assets));
  const CardSkillDataStore& store = *CardSkillDataStore::Instance();
  for (const auto& group : store.GetSelectableCardGroups()) {
    for (int level = 0; level < 6; ++level) assets.push_back(store.GetCardByID(group->GetIDForLevel(level)));
  }
  std::set<TriggerType> triggers;
  std::set<EffectTypes> actions;
  std::set<std::string> areas;
  for (const auto& asset : assets) {
    ASSERT_TRUE(asset);
    for (const SkillEffect& effect : asset->Effects) {
      triggers.insert(effect.Trigger.Type());
      actions.insert(effect.Type);
      // A hero counts down a stun by its own length alone.
      if (effect.Mod && HasFlag(effect.Mod->ModEffect.StatusEffect.Status, UnitStatusEffects::Stun))
        EXPECT_GT(effect.Mod->ModEffect.StatusEffect.OverrideLength, 0) << asset->name << " " << effect.Name;
      if (!effect.AoeTargeting) continue;
      areas.insert(effect.AoeTargeting->Line ? "line" : effect.AoeTargeting->ConeAngle ? "cone" : "circle");
    }
  }
  using enum TriggerType;
  EXPECT_THAT(triggers, testing::IsSupersetOf(
                            {OnCast, AnimTriggers, Collision, UnitStatus, Interval, Chance, Repeater}));
  // Changing cooldowns is the one action that nothing may use.
  using enum EffectTypes;
  EXPECT_THAT(actions, testing::UnorderedElementsAre(Damage, Heal, ApplyMod, PlaySound, SpawnParticleSystem,
                                                     ApplyForce, SpawnUnit));
  EXPECT_THAT(areas, testing::UnorderedElementsAre("circle", "line", "cone"));
}

TEST_F(Roster, EveryFighterFindsAndBeatsAGrubByItself) {
  SkillArena arena(true);
  for (const auto& unit : Units()) {
    if (unit->skillData.empty()) continue;
    const Handle<UnitInfo> fighter = arena.Place(unit->assetID, UnitFaction::Defender, {});
    const Handle<UnitInfo> grub = arena.Place("void_grub", UnitFaction::Attacker, {2, 0, 25});
    world.StepFrames(2);
    grub->SetUnitHealth(20);
    EXPECT_TRUE(world.StepUntil([&] { return grub->Stats().CurrentHp() <= 0; }, 20)) << unit->assetID;
    ClearLane();
  }
}

}  // namespace
}  // namespace vorrak
