#pragma once

namespace vorrak {

// A widget that shows one value.
template <class T>
class ISettableItem {
 public:
  virtual ~ISettableItem() = default;

  virtual void Set(const T& value) = 0;
};

}  // namespace vorrak
