/*
 * Makes a uniquely named folder under the system's temporary directory, and removes it when the
 * object goes.
 */
#include "engine/temp_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace vorrak {
namespace {

std::filesystem::path MakeFolder() {
  std::string name = std::filesystem::temp_directory_path() / "vorrak-XXXXXX";
  if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
  return name;
}

}  // namespace

TempFolder::TempFolder() : path(MakeFolder()) {}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code reports failure without throwing, as an exception leaving a
  // destructor would end the program.
  std::filesystem::remove_all(path, ignored);
}

}  // namespace vorrak
