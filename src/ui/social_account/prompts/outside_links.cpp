/*
 * Handles two button actions that lead out of the game: one raises an event with the typed id, the
 * other opens a configured address.
 */
#include "ui/social_account/prompts/outside_links.h"

#include "engine/engine.h"
#include "engine/system_info.h"
#include "engine/ui/widgets.h"

namespace vorrak {

VORRAK_TYPE(PlayerTrackingLinker);
VORRAK_TYPE(OpenURL);

void PlayerTrackingLinker::Describe(Type<PlayerTrackingLinker>& type) {
  type.Field("inputField", &PlayerTrackingLinker::inputField)
      .Method("LinkButtonPressed", &PlayerTrackingLinker::LinkButtonPressed);
}

void PlayerTrackingLinker::LinkButtonPressed() {
  // Only a wholly empty text is held back; the rest goes out as typed, so a single space counts as
  // an id.
  if (!inputField || inputField->GetText().empty()) return;
  OnLinkButtonPressed.Raise(inputField->GetText());
}

void OpenURL::Describe(Type<OpenURL>& type) {
  type.Field("link", &OpenURL::link).Method("OpenLink", &OpenURL::OpenLink);
}

void OpenURL::OpenLink() {
  SystemInfo::OpenUrl(link);
}

}  // namespace vorrak
