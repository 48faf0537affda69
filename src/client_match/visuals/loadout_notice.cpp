/*
 * Turns the server's changes to a loadout into lines of text and shows them once, as soon as the
 * match has a phase. Show builds the text and parks it in pending; ShowWhenTheMatchIsOn puts it
 * up, either at once or from the phase event that Awake subscribed to. Show reaches the notice
 * through the instance that Awake stored, so Awake has to run first.
 */
#include "client_match/visuals/loadout_notice.h"

#include "client_match/model/prototype_logic.h"
#include "core/component_helpers.h"
#include "core/loc.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/collection_store/rewards/item_sprites.h"

namespace vorrak {
namespace {

// The item's name in the player's language; one that the cached catalogue lacks is still named by its term,
// or else by its id.
std::string ShownName(const std::string& id) {
  return ItemName(FindCatalogItem(id).value_or(CatalogItem{.id = id, .name = id}));
}

}  // namespace

VORRAK_TYPE(LoadoutNotice);

void LoadoutNotice::Describe(Type<LoadoutNotice>& type) {
  type.Field("linesText", &LoadoutNotice::linesText);
}

void LoadoutNotice::Awake() {
  // Stored before the object hides itself, since the static Show has no other way to the notice.
  InstanceOf<LoadoutNotice>() = *this;
  Host().SetActive(false);
  if (const Handle<PrototypeLogic> model = PrototypeLogic::Instance()) {
    model->MatchPhaseChanged.Add(*this, [this](MatchPhase) { ShowWhenTheMatchIsOn(); });
  }
}

void LoadoutNotice::OnDestroy() {
  // The handler captured this, so it must not outlive the component.
  if (const Handle<PrototypeLogic> model = PrototypeLogic::Instance()) model->MatchPhaseChanged.Remove(*this);
}

std::string LoadoutNotice::Describe(const std::vector<std::string>& unowned,
                                    const std::vector<std::string>& replacements) {
  std::string lines = Loc::Get("Match/loadout_not_owned");
  for (std::size_t i = 0; i < unowned.size(); ++i) {
    // An unowned item past the end of replacements counts as left out. With unowned {a, b} and
    // replacements {c}, the text is the heading, a replaced by c, and b left out.
    const std::string replacement = i < replacements.size() ? replacements[i] : "";
    lines += "\n";
    lines += replacement.empty()
                 ? fmt::format(fmt::runtime(Loc::Get("Match/loadout_left_out")), ShownName(unowned[i]))
                 : fmt::format(fmt::runtime(Loc::Get("Match/loadout_replaced")), ShownName(unowned[i]),
                               ShownName(replacement));
  }
  return lines;
}

void LoadoutNotice::Show(const std::vector<std::string>& unowned,
                         const std::vector<std::string>& replacements) {
  const Handle<LoadoutNotice> notice = FindInstance<LoadoutNotice>();
  if (!notice) return LogError("Trying to show the loadout notice without one in the interface");
  // A second call before the match is on overwrites the first text.
  notice->pending = Describe(unowned, replacements);
  notice->ShowWhenTheMatchIsOn();
}

void LoadoutNotice::ShowWhenTheMatchIsOn() {
  const Handle<PrototypeLogic> model = PrototypeLogic::Instance();
  if (pending.empty() || !model || model->CurrentMatchPhase() == MatchPhase::Undefined) return;
  // Empties pending as it hands the text over, so that later phase changes find nothing to show
  // again.
  linesText->SetText(std::exchange(pending, ""));
  // Starts its animation and its time over.
  Host().SetActive(false);
  Host().SetActive(true);
}

}  // namespace vorrak
