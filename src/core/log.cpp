/*
 * Decides from the world's switches, platform and build kind whether a line may be printed, and
 * passes permitted lines to the engine log.
 */
#include "core/log.h"

#include "engine/engine.h"

namespace vorrak {

Log::Switches& Log::Settings() {
  return PerWorld<Switches>();
}

bool Log::IsDisabledPlatform() {
  return World::Current().options.platform != Platform::Desktop;
}

bool Log::CanPrint() {
  const World* world = World::CurrentIfAny();
  // Before there is a world, there are no options to consult, so lines are printed.
  if (!world) return true;
  const Switches& switches = Settings();
  return switches.force ||
         (switches.printDebugs && (world->options.isDevelopmentBuild || !IsDisabledPlatform()));
}

void Log::Dump(const Object& object) {
  if (!CanPrint()) return;
  const TypeInfo* type = TypeInfo::Of(object);
  // The cast to void gives the address of the most derived object, to match the type looked up at
  // run time.
  const Value fields = type ? type->Write(dynamic_cast<const void*>(&object)) : Value::Map();
  std::string text;
  for (const auto& [name, value] : fields.Members()) {
    text += fmt::format("{} = {}\n", name, value.IsString() ? value.AsString() : value.ToJson());
  }
  WriteLog(LogLevel::Info, text);
}

void Log::Write(LogLevel level, std::string_view line) {
  if (CanPrint()) WriteLog(level, line);
}

}  // namespace vorrak
