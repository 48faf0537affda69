#pragma once

#include <memory>
#include <string>

namespace vorrak {

class UnitMod;

// Gives the current world a small roster with round numbers, built on the real base templates. The template
// of a unit is `sparring/<id>`.
void ProvideSparringRoster();
// The levels of the hero `champion`: 100 more health, and 100 more gold to reach, for each.
void LoadSparringHeroLevels();
// The same with stat rows for only the first `rows` levels.
void LoadSparringHeroRows(int rows);

// A mod from the fields of its `config` and its `carrier`.
std::shared_ptr<UnitMod> MakeMod(const std::string& config, const std::string& carrier = "");

}  // namespace vorrak
