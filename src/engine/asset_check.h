#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorrak {

// Loads every asset whose path begins with `prefix`, without waking anything, and gives one line for each
// fault. The current world must have been made with `checksAssets`.
std::vector<std::string> CheckAssets(std::string_view prefix = "");

}  // namespace vorrak
