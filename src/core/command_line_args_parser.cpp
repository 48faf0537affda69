/*
 * Looks through the current world's argument list afresh on each call, for a key and value or for
 * one whole argument.
 */
#include "core/command_line_args_parser.h"

#include "core/log.h"
#include "engine/text.h"
#include "engine/world.h"

namespace vorrak {

std::string CommandLineArgsParser::Parse(std::string_view key, char delimiter) {
  for (const std::string& argument : World::Current().options.arguments) {
    const std::vector<std::string> pieces = Split(argument, {&delimiter, 1});
    // An argument without the delimiter is a single piece and is passed over, while "a=b=c" gives
    // "b".
    if (pieces.size() < 2 || pieces[0] != key) continue;
    Log::Message("Parsing \"{}\" with value: {}", key, pieces[1]);
    return pieces[1];
  }
  Log::Message("Parsing \"{}\". NO VALUE FOUND.", key);
  return {};
}

bool CommandLineArgsParser::HasArg(std::string_view arg) {
  return std::ranges::count(World::Current().options.arguments, arg) > 0;
}

}  // namespace vorrak
