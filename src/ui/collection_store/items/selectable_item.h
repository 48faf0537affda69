#pragma once

#include <string>

#include "engine/event.h"

namespace vorrak {

// A widget that lets the player pick an item, and says which.
class ISelectableItem {
 public:
  virtual ~ISelectableItem() = default;

  // Raised with the item's id.
  virtual Event<std::string>& ItemSelectedEvent() = 0;
};

}  // namespace vorrak
