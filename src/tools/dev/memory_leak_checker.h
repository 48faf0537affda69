// A developer aid that looks through the textures the device holds, by name.
#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

// Lists, or frees, the textures whose names hold a text: pictures with a texture of their own by their name,
// and atlas pages by the pictures packed into them. Only a picture's own texture can be freed.
class MemoryLeakChecker : public Component {
 public:
  static void Describe(Type<MemoryLeakChecker>& type);

  // One line for each texture found: its name, and for a page the pictures in it that hold `fileName`.
  void CheckLeak();
  // Frees every own texture of a picture whose name holds `fileToDestroy`.
  void DestroyLeak();

  std::string fileName;
  std::string fileToDestroy;
};

}  // namespace vorrak
