#include "tools/dev/card_skill_tester.h"

#include <fmt/format.h>

#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/text.h"
#include "engine/ui/image.h"
#include "net/http/http.h"
#include "presentation/input/gestures.h"
#include "skills/cards/card_skill.h"
#include "skills/cards/card_skills_container.h"
#include "skills/effects/effect_mediator.h"
#include "tools/dev/packaged_documents.h"
#include "tools/dev/tool_world.h"
#include "tools/dev/training_room.h"
#include "tools/tool_command.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kRayLength = 1000;
constexpr std::string_view kGroundLayer = "RelicValidationZone";

}  // namespace

VORRAK_TYPE(CardSkillTester);
VORRAK_TYPE(GetCardImage);

void CardSkillTester::Describe(Type<CardSkillTester>& type) {
  type.Field("card1", &CardSkillTester::card1)
      .Field("card2", &CardSkillTester::card2)
      .Field("card3", &CardSkillTester::card3)
      .Field("card4", &CardSkillTester::card4)
      .Field("card5", &CardSkillTester::card5)
      .Field("card6", &CardSkillTester::card6)
      .Field("tapGesture", &CardSkillTester::tapGesture)
      .Method("UseCard", &CardSkillTester::UseCard);
}

std::array<std::shared_ptr<CardSkill>, CardSkillTester::kSlots> CardSkillTester::Slots() const {
  return {card1, card2, card3, card4, card5, card6};
}

void CardSkillTester::Start() {
  cardSkillsContainer = Host().AddComponent<CardSkillsContainer>();
  const auto slots = Slots();
  cardSkillsContainer->Fill(slots);
  cardSkillsContainer->RemoveDummyFlagFromAllSkillActions();
  if (tapGesture) tapGesture->TapReceived.Add(*this, [this] { OnTapReceived(); });
}

void CardSkillTester::OnTapReceived() {
  if (isWaitingForTap) isTapConfirmed = true;
}

void CardSkillTester::UseCard(int slot) {
  if (isWaitingForTap) return;
  isWaitingForTap = true;
  StartRoutine(WaitForTap(slot));
}

Task CardSkillTester::WaitForTap(int slot) {
  while (!isTapConfirmed) co_await NextFrame();
  isTapConfirmed = false;
  isWaitingForTap = false;

  const Handle<Camera> camera = Camera::Main();
  if (!camera) co_return;
  const auto hit = Physics::Raycast(camera->ScreenPointToRay(Input::MousePosition()), kRayLength,
                                    Layers::Mask(kGroundLayer));
  if (!hit) co_return;
  if (slot < 0 || slot >= std::ssize(GetCardSkills())) {
    LogWarning("Card slot {} has no card to cast", slot);
    co_return;
  }
  lastCastPoint = hit->point;
  cardSkillsContainer->CastCardSkill(slot, hit->point, DrawCastSeed());
}

bool CardSkillTester::IsSlotAvailable(int slot) const {
  return slot >= 0 && slot < kSlots && Slots()[static_cast<std::size_t>(slot)] != nullptr;
}

std::optional<Sprite> CardSkillTester::GetCardImage(int slot) const {
  if (!IsSlotAvailable(slot)) return std::nullopt;
  return Slots()[static_cast<std::size_t>(slot)]->info.PrimarySprite;
}

std::vector<std::shared_ptr<CardSkill>> CardSkillTester::GetCardSkills() const {
  std::vector<std::shared_ptr<CardSkill>> set;
  for (const std::shared_ptr<CardSkill>& card : Slots()) {
    if (card) set.push_back(card);
  }
  return set;
}

void GetCardImage::Describe(Type<GetCardImage>& type) {
  type.Field("slot", &GetCardImage::slot).Field("cardTester", &GetCardImage::cardTester);
}

void GetCardImage::Start() {
  const std::optional<Sprite> picture = cardTester ? cardTester->GetCardImage(slot) : std::nullopt;
  if (!picture) return Host().SetActive(false);
  if (const Handle<Image> image = GetComponent<Image>()) image->SetSprite(*picture);
}

namespace {

// Long enough for a card's delayed blast and its push to end.
constexpr double kCardSeconds = 3;

int RunCardTester(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1 && arguments.size() != 3)
    throw std::invalid_argument("give a card slot from 1 to 6, and then perhaps a screen point as X Y");
  const std::optional<int> slot = ParseInt(arguments[0]);
  if (!slot || *slot < 1 || *slot > CardSkillTester::kSlots)
    throw std::invalid_argument("a card slot is a number from 1 to 6");
  ToolWorld world({.seed = 1});
  Http::UseTransport(std::make_unique<PackagedDocuments>());
  GameObject& room = Instantiate(Template("tools/training_room"));
  const Handle<CardSkillTester> tester = room.GetComponentInChildren<CardSkillTester>();
  AwaitReadyRoom(world, room);
  if (!tester->IsSlotAvailable(*slot - 1)) throw std::invalid_argument("that slot of the tester has no card");

  // Unless told otherwise, the tap lands on the attacker.
  Vec2 point = Camera::Main()->WorldToScreenPoint(room.FindDescendant("Grub")->Position());
  if (arguments.size() == 3) point = ParseScreenPoint(arguments[1], arguments[2]);
  tester->UseCard(*slot - 1);
  InputFeed::MoveMouse(point);
  world.StepFrames(ToolWorld::kSettleFrames);
  room.FindDescendant("Card Tester")
      ->FindChild("Taps")
      ->GetComponent<TapGesture>()
      ->TapReceived.Raise(point, 0);
  world.StepFrames(ToolWorld::kSettleFrames);
  const std::string& card = tester->GetCardSkills()[static_cast<std::size_t>(*slot - 1)]->id;
  if (const std::optional<Vec3> cast = tester->LastCastPoint()) {
    fmt::print("{} cast at ({:.1f}, {:.1f})\n", card, cast->x, cast->z);
  } else {
    fmt::print("no ground at ({}, {})\n", point.x, point.y);
  }
  world.StepUntil([] { return false; }, kCardSeconds);
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>(Inactive::Include)) {
    fmt::print("{}: {} hp at ({:.1f}, {:.1f})\n", unit->Host().Name(), unit->Stats().CurrentHp(),
               unit->Position().x, unit->Position().z);
  }
  return 0;
}

VORRAK_TOOL(
    {"card-tester", "SLOT [X Y]",
     "Plays a card of the training room's card tester where a screen point meets the ground, for real",
     &RunCardTester});

}  // namespace
}  // namespace vorrak
