/*
 * Registers the platform components with the engine and defines the two methods that only write to
 * the log.
 */
#include "services/platform_extras.h"

#include "core/log.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(ApplePlatformExtras);
VORRAK_TYPE(EditorPlatformExtras);
VORRAK_TYPE(PushNotifications);

void EditorPlatformExtras::AskForReview() {
  Log::Message("Asking for review.");
}

void PushNotifications::AskForPermission() {
  Log::Message("Asked for permission on iOS");
}

}  // namespace vorrak
