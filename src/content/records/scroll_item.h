#pragma once

#include <string>

#include "engine/data/names.h"

namespace vorrak {

// One entry of an item list.
struct ScrollItem {
  std::string id;
  Sprite sprite;
  std::string description;
};

}  // namespace vorrak
