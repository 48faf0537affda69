// Names an interface element so that the onboarding can point at it, block it or wait on it.
#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

// Only elements below an object tagged "ElementHolder" are found.
class ElementId : public Component {
 public:
  static void Describe(Type<ElementId>& type);

  const std::string& Id() const { return id; }

 private:
  std::string id;
};

}  // namespace vorrak
