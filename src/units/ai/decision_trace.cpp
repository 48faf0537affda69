/*
 * Gathers lines under a coloured unit header and logs them as one message, either on request or
 * early when the buffer fills.
 */
#include "units/ai/decision_trace.h"

#include "core/log.h"
#include "engine/text.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr std::size_t kMostLines = 71;

std::string_view ColorTag(const std::string& assetID) {
  const std::string id = ToLower(assetID);
  if (Contains(id, "guardian")) return "<color=cyan>";
  if (Contains(id, "void")) return "<color=magenta>";
  return Contains(id, "rift") ? "<color=yellow>" : "";
}

}  // namespace

void DecisionTrace::Enable(const UnitInfo& unit) {
  header = fmt::format("{}{}</color> UnitAI Log Dump", ColorTag(unit.assetID), unit.Host().Name());
}

void DecisionTrace::AppendLine(std::string line) {
  // Containment rather than equality, because the last line may already carry dots: "Move" three
  // times becomes "Move..".
  if (!lines.empty() && Contains(lines.back(), line)) {
    lines.back() += '.';
    return;
  }
  lines.push_back(std::move(line));
  // The 71st line triggers the dump, which empties the buffer for what follows.
  if (lines.size() >= kMostLines) Dump(true);
}

void DecisionTrace::Dump(bool isIncomplete) {
  if (lines.empty()) return;
  Log::Message("{}{}{}", header, isIncomplete ? " (INCOMPLETE) \n" : "", Join(lines, "\n"));
  lines.clear();
}

}  // namespace vorrak
