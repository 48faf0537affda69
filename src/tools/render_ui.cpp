#include "device/device.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/canvas.h"
#include "tools/driver/player_driver.h"
#include "tools/tool_command.h"

namespace vorrak {
namespace {

constexpr std::string_view kScenes = "scenes/";
// Long enough for a page to slide in.
constexpr double kSettleSeconds = 0.6;

using Option = std::pair<std::string, std::string>;

std::vector<Option> ReadOptions(std::span<const std::string> words) {
  if (words.size() % 2 != 0) throw std::invalid_argument(fmt::format("{} needs a value", words.back()));
  std::vector<Option> options;
  for (std::size_t i = 0; i < words.size(); i += 2) options.emplace_back(words[i], words[i + 1]);
  return options;
}

std::optional<std::string> Take(std::vector<Option>& options, std::string_view name) {
  const auto option = std::ranges::find(options, name, &Option::first);
  if (option == options.end()) return std::nullopt;
  const std::string value = option->second;
  options.erase(option);
  return value;
}

glm::ivec2 ParseSize(const std::string& text) {
  const std::vector<std::string> sides = Split(text, "x");
  const glm::ivec2 size(ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0));
  if (sides.size() != 2 || size.x <= 0 || size.y <= 0) throw std::invalid_argument("a size reads 1280x720");
  return size;
}

void Load(const std::string& asset) {
  if (asset.starts_with(kScenes)) {
    // A scene after the first finds the game's services as the first scene left them; the first scene's
    // own copy of them is dropped.
    Instantiate(Template("services/start_up"));
    return Scenes::LoadNow(asset.substr(kScenes.size()));
  }
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  Instantiate(Template(asset), {.parent = canvas}).SetActive(true);
}

// Inactive ones too. The name may go on as a path.
GameObject& FindAnywhere(std::string_view path) {
  const std::string_view name = path.substr(0, path.find('/'));
  for (const Handle<GameObject>& root : Scenes::Roots()) {
    Handle<GameObject> found = root->Name() == name ? root : root->FindDescendant(name);
    if (found && name != path) found = found->FindChild(path.substr(name.size() + 1));
    if (found) return *found;
  }
  throw std::invalid_argument(fmt::format("there is no object '{}'", path));
}

void Perform(const Option& step, PlayerDriver& player) {
  const auto& [name, value] = step;
  if (name == "--show" || name == "--hide") {
    FindAnywhere(value).SetActive(name == "--show");
  } else if (name == "--click") {
    player.Click(value);
  } else if (name == "--type") {
    player.TypeText(value);
  } else if (const std::optional<double> seconds = ParseDouble(value); seconds && name == "--wait") {
    player.Wait(*seconds);
  } else {
    throw std::invalid_argument(fmt::format("unknown option {} {}", name, value));
  }
}

int Run(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) throw std::invalid_argument("name a template or a scene, and a file to write");
  std::vector<Option> options = ReadOptions(std::span(arguments).subspan(2));
  const glm::ivec2 size = ParseSize(Take(options, "--size").value_or("1280x720"));

  World world({.isEditor = true});
  const World::Scope scope(world);
  Device device(world,
                {.window = {.size = size, .isOffscreen = true}, .hasSound = false, .drawsEveryFrame = false});
  if (const std::optional<std::string> language = Take(options, "--language")) {
    Localization::SetLanguage(*language);
    if (Localization::Language() != *language) throw std::invalid_argument("unknown language " + *language);
  }

  Load(arguments[0]);
  PlayerDriver player(world);
  player.Frames();
  for (const Option& step : options) Perform(step, player);
  player.Wait(kSettleSeconds);
  device.SaveScreenshot(arguments[1]);
  fmt::print("{}: {} draw calls\n", arguments[1], device.DrawFrame());
  return 0;
}

}  // namespace

VORRAK_TOOL({"render-ui",
             "TEMPLATE|scenes/NAME FILE.png [--size WxH] [--language NAME] "
             "[--show OBJECT | --hide OBJECT | --click NAME | --type TEXT | --wait SECONDS]...",
             "Saves a picture of an interface, after those steps", &Run});

}  // namespace vorrak
