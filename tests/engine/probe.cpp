/*
 * Keeps one journal of words for each world, which Trace appends to and TakeTrace empties, and
 * describes the probe's fields and its one method by name to the type system.
 */
#include "engine/probe.h"

namespace vorrak {
namespace {

struct Journal {
  std::vector<std::string> words;
};

}  // namespace

VORRAK_TYPE(Probe);

std::string TakeTrace() {
  // Leaves an empty list behind, so no word is returned twice.
  return Join(std::exchange(PerWorld<Journal>().words, {}), " ");
}

void Trace(std::string_view word) {
  PerWorld<Journal>().words.emplace_back(word);
}

void Probe::Describe(Type<Probe>& type) {
  type.Field("amount", &Probe::amount)
      .Field("object", &Probe::object)
      .Field("peers", &Probe::peers)
      .Field("onSpoken", &Probe::onSpoken)
      .Field("picture", &Probe::picture)
      .Field("spawn", &Probe::spawn)
      .Method("Say", &Probe::Say);
}

void Probe::Update() {
  if (onUpdate) onUpdate();
}

}  // namespace vorrak
