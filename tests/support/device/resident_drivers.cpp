// The graphics drivers are opened and closed by the window system. Once closed, what they keep until the
// process ends can no longer be told from a leak of ours, so the tests that open a window keep them open.
#include <dlfcn.h>

#include <filesystem>

namespace vorrak {
namespace {

void KeepOpen(const char* library) {
  dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

[[maybe_unused]] const bool kDriversResident = [] {
  for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "libd3d12.so"}) KeepOpen(library);
  std::error_code ignored;
  for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
      if (entry.path().filename().string().find("swrast_dri.so") != std::string::npos) {
        KeepOpen(entry.path().c_str());
      }
    }
  }
  return true;
}();

}  // namespace
}  // namespace vorrak
