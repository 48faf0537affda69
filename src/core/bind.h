#pragma once

#include "engine/describe.h"

namespace vorrak {

// Copies between records of different types.
class Bind {
 public:
  // Each described field of `target` takes its namesake in `source`, if it has one.
  // Throws DataError when the two are of different types.
  template <Described Source, Described Target>
  static void Fields(Source source, Target& target) {
    Fields(TypeOf<Source>(), &source, TypeOf<Target>(), &target);
  }

 private:
  static void Fields(const TypeInfo& sourceType, void* source, const TypeInfo& targetType, void* target);
};

}  // namespace vorrak
