// Weak definitions of the service members that the lobby code calls, for test programs that link no
// definition of their own. A real definition always takes precedence. Each says when it is used: no test
// here may reach one.
#include <stdexcept>

#include "services/loading/loading_screen.h"

namespace vorrak {

[[gnu::weak]] void LoadingScreen::LoadNextScene(std::string sceneName, bool, bool) {
  throw std::logic_error("no loading screen is linked to load " + sceneName);
}

}  // namespace vorrak
