#pragma once

#include <filesystem>

namespace vorrak {

// A new, empty folder that is deleted with all in it.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  ~TempFolder();

  std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

  const std::filesystem::path path;
};

}  // namespace vorrak
