#include "tools/bench/local_backend.h"

namespace vorrak {

LocalBackend::LocalBackend(const std::filesystem::path& folder, const std::filesystem::path& titleFolder)
    : service({.database = "sqlite:" + (folder / "backend.db").string(), .titleFolder = titleFolder}),
      http(service, {}) {}

}  // namespace vorrak
