#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/world.h"

namespace vorrak {

// A component that is in its world's list of `T` for as long as it is enabled on an active object.
template <class T>
class Listed : public Component {
 public:
  // In the order in which they were enabled.
  static const std::vector<T*>& Live() { return PerWorld<List>().members; }

 protected:
  void OnEnable() override { PerWorld<List>().members.push_back(static_cast<T*>(this)); }
  void OnDisable() override { std::erase(PerWorld<List>().members, static_cast<T*>(this)); }

 private:
  struct List {
    std::vector<T*> members;
  };
};

}  // namespace vorrak
