/*
 * Marks the region or language in use among the picker's buttons, and registers both pickers'
 * fields and methods by name. OnEnable of either view gathers the names of its choices and passes
 * them with the current one to MarkCurrent, which looks up the buttons by those names. A choice
 * made by the player doesn't move the mark here, since the views only raise an event with it and
 * set nothing themselves.
 */
#include "client/start_up/first_play_pickers.h"

#include "content/settings/lobby_servers.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/text.h"
#include "services/lobby/lobby_connecter.h"
#include "services/service.h"

namespace vorrak {
namespace {

constexpr auto kCurrentMark = "Current";

// Shows the mark of the picker's button named `current` and hides the others'.
void MarkCurrent(const GameObject& picker, const std::vector<std::string>& names, std::string_view current) {
  for (const std::string& name : names) {
    // Buttons are matched by object name, so renaming one in the scene leaves it without a mark. A
    // name with no button is skipped.
    const Handle<GameObject> button = picker.FindDescendant(name);
    if (!button) continue;
    if (const Handle<GameObject> mark = button->FindChild(kCurrentMark)) mark->SetActive(name == current);
  }
}

}  // namespace

VORRAK_TYPE(TitleScreenRegionSelectionView);
VORRAK_TYPE(LanguageSelectionView);

void TitleScreenRegionSelectionView::Describe(Type<TitleScreenRegionSelectionView>& type) {
  using Self = TitleScreenRegionSelectionView;
  type.Field("msgTxt", &Self::msgTxt)
      .Method("RegionButtonPressed", &Self::RegionButtonPressed)
      .Method("Show", &Self::Show)
      .Method("Hide", &Self::Hide);
}

void TitleScreenRegionSelectionView::SetMessage(const std::string& text) {
  if (msgTxt) msgTxt->SetText(text);
}

void TitleScreenRegionSelectionView::OnEnable() {
  const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector();
  // With no lobby service there is no region to compare with, so the marks keep the state they
  // had.
  if (!lobby) return;
  std::vector<std::string> names;
  for (const Region region : EnumValues<Region>()) names.emplace_back(EnumName(region));
  MarkCurrent(Host(), names, EnumName(lobby->GetRegion()));
}

void LanguageSelectionView::OnEnable() {
  MarkCurrent(Host(), Localization::Languages(), Localization::Language());
}

void LanguageSelectionView::Describe(Type<LanguageSelectionView>& type) {
  using Self = LanguageSelectionView;
  type.Method("SelectLanguage", &Self::SelectLanguage)
      .Method("Show", &Self::Show)
      .Method("Hide", &Self::Hide);
}

}  // namespace vorrak
