#include "engine/engine.h"
#include "tools/render/studio.h"
#include "tools/tool_command.h"

namespace vorrak {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kSheetWidth = 1920;
constexpr int kLargestCell = 480;
constexpr int kSmallestCell = 192;

struct Request {
  std::vector<std::string> assets;
  std::string out = "render.png";
  std::optional<glm::ivec2> size;
  std::vector<std::filesystem::path> assetFolders;
  ShotOptions shot;
};

std::vector<float> ParseNumbers(const std::string& text, std::string_view separator, std::size_t count = 0) {
  std::vector<float> numbers;
  for (const std::string& piece : Split(text, separator)) {
    const std::optional<float> number = ParseFloat(piece);
    if (!number) throw std::invalid_argument(fmt::format("\"{}\" is not a number", piece));
    numbers.push_back(*number);
  }
  if (count != 0 && numbers.size() != count) {
    throw std::invalid_argument(fmt::format("\"{}\" should be {} number(s)", text, count));
  }
  return numbers;
}

void ParseOption(Request& request, const std::string& option, const std::string& value) {
  const auto number = [&] { return ParseNumbers(value, ",", 1).front(); };
  if (option == "--out") {
    request.out = value;
  } else if (option == "--assets") {
    request.assetFolders.emplace_back(value);
  } else if (option == "--size") {
    const std::vector<float> sides = ParseNumbers(value, "x", 2);
    request.size = glm::clamp(glm::ivec2(Truncate(sides[0]), Truncate(sides[1])), 1, kLargestSide);
  } else if (option == "--seconds") {
    request.shot.times = ParseNumbers(value, ",");
  } else if (option == "--state") {
    request.shot.state = value;
  } else if (option == "--yaw") {
    request.shot.yaw = number();
  } else if (option == "--pitch") {
    request.shot.pitch = number();
  } else if (option == "--span") {
    request.shot.span = number();
  } else if (option == "--focus") {
    const std::vector<float> point = ParseNumbers(value, ",", 3);
    request.shot.focus = {point[0], point[1], point[2]};
  } else {
    throw std::invalid_argument("there is no option " + option);
  }
}

Request ParseRequest(const std::vector<std::string>& arguments) {
  Request request;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!argument.starts_with("--")) {
      request.assets.push_back(argument);
    } else if (++i < arguments.size()) {
      ParseOption(request, argument, arguments[i]);
    } else {
      throw std::invalid_argument(argument + " needs a value");
    }
  }
  if (request.assets.empty()) throw std::invalid_argument("name an asset or a folder to render");
  return request;
}

std::vector<std::string> ExpandFolders(const std::vector<std::string>& names) {
  std::vector<std::string> assets;
  for (const std::string& name : names) {
    const std::size_t before = assets.size();
    for (const std::string_view extension : {".yaml", ".svg"}) {
      if (Assets::Exists(name, extension)) assets.push_back(name);
      std::ranges::copy(Assets::List(name, extension), std::back_inserter(assets));
    }
    if (assets.size() == before) throw std::invalid_argument("there is no asset or folder " + name);
  }
  return assets;
}

int Render(const std::vector<std::string>& arguments) {
  Request request = ParseRequest(arguments);
  World world({.isEditor = true, .assetFolders = request.assetFolders, .seed = 1});
  const World::Scope scope(world);

  const std::vector<std::string> assets = ExpandFolders(request.assets);
  const int count = static_cast<int>(assets.size() * request.shot.times.size());
  const int cell =
      std::clamp(kSheetWidth / Truncate(std::ceil(std::sqrt(count * 1.5))), kSmallestCell, kLargestCell);
  const glm::ivec2 size = request.size.value_or(count > 1 ? glm::ivec2(cell) : WindowOptions().size);
  request.shot.isLabelled = assets.size() > 1;

  Device device(world,
                {.window = {.size = size, .isOffscreen = true}, .hasSound = false, .drawsEveryFrame = false});
  Studio studio(device);
  std::vector<gl::Bitmap> pictures;
  for (const std::string& asset : assets)
    std::ranges::move(studio.Shoot(asset, request.shot), std::back_inserter(pictures));
  ContactSheet(pictures, std::clamp(kSheetWidth / size.x, 1, count)).SavePng(request.out);
  fmt::print("{}: {} picture(s), the last in {} draw calls\n", request.out, count, device.DrawFrame());
  return 0;
}

}  // namespace

VORRAK_TOOL({"render",
             "ASSET|FOLDER... [--out PNG] [--size WxH] [--seconds S,S] [--state NAME] [--yaw DEGREES] "
             "[--pitch DEGREES] [--span UNITS] [--focus X,Y,Z] [--assets FOLDER]",
             "Draws meshes, templates, pictures or scenes into a PNG; several make a contact sheet",
             &Render});

}  // namespace vorrak
