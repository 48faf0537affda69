// The developer command that works the environment and region panel of the first start.
#include <fmt/format.h>

#include "client/start_up/region_detector.h"
#include "content/settings/lobby_servers.h"
#include "core/deployment_environment.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"
#include "tools/dev/tool_world.h"
#include "tools/tool_command.h"

namespace vorrak {
namespace {

// Turns on the toggle of that name among the group's children, if one is given.
void TurnOn(GameObject& group, const std::string& name) {
  // An argument left out arrives here as an empty name and leaves the group's toggles as they
  // stand.
  if (name.empty()) return;
  const Handle<GameObject> toggle = group.FindChild(name);
  // An unknown name throws before the click, so a misspelt region is not passed over in favour of
  // whatever the panel had picked.
  if (!toggle) throw std::invalid_argument(fmt::format("'{}' is not one of the {}", name, group.Name()));
  toggle->GetComponent<Toggle>()->SetOn(true);
}

int RunEnvironmentPicker(const std::vector<std::string>& arguments) {
  if (arguments.size() > 2) throw std::invalid_argument("name at most an environment and a region");
  ToolWorld world;
  GameObject& panel = Instantiate(Template("tools/environment_picker"));
  RegionSelectionView& picker = *panel.GetComponent<RegionSelectionView>();
  const auto names = []<class E>(std::vector<E> values) {
    std::vector<std::string> named;
    for (const E value : values) named.emplace_back(EnumName(value));
    return named;
  };
  picker.SetEnv(names(EnumValues<Environments>()));
  picker.SetRegions(names(EnumValues<Region>()));
  // Arguments go by position, so a region needs an environment before it: with one argument the
  // regions are left alone.
  TurnOn(*panel.FindChild("Environments"), arguments.empty() ? "" : arguments[0]);
  TurnOn(*panel.FindChild("Regions"), arguments.size() < 2 ? "" : arguments[1]);
  // Stays empty until the handler below runs, which keeps "nothing was confirmed" apart from a
  // confirmed pair of zeros.
  std::optional<std::pair<int, int>> confirmed;
  picker.OnConfirmClicked.Add(
      panel, [&confirmed](int environment, int region) { confirmed = {environment, region}; });
  // Frames run between the toggles and the click, and again before the result is checked, so that
  // work the panel leaves to a later frame is done.
  world.StepFrames(ToolWorld::kSettleFrames);
  panel.FindChild("Confirm")->GetComponent<Button>()->Click();
  world.StepFrames(ToolWorld::kSettleFrames);
  if (!confirmed) throw std::runtime_error("the panel confirmed nothing");
  // The panel reports plain numbers, which are cast back to their enums to print the names beside
  // them.
  fmt::print("environment {} ({}), region {} ({})\n", EnumName(static_cast<Environments>(confirmed->first)),
             confirmed->first, EnumName(static_cast<Region>(confirmed->second)), confirmed->second);
  return 0;
}

VORRAK_TOOL({"environment-picker", "[ENVIRONMENT [REGION]]",
             "Turns on the named toggles of the environment and region panel, confirms it and prints what it "
             "picked",
             &RunEnvironmentPicker});

}  // namespace
}  // namespace vorrak
