#pragma once

#include "engine/component.h"

namespace vorrak {

// What only a platform's own store can do.
class IPlatformExtras {
 public:
  virtual ~IPlatformExtras() = default;

  virtual void AskForReview() = 0;
};

class ApplePlatformExtras : public Component, public IPlatformExtras {
 public:
  void AskForReview() override {}
};

class EditorPlatformExtras : public Component, public IPlatformExtras {
 public:
  void AskForReview() override;
};

// Told when the player agrees to notifications. The game sends none.
class PushNotifications : public Component {
 public:
  void AskForPermission();
};

}  // namespace vorrak
