/*
 * Ties a world to a window. In the Receive phase the window first follows what the world has asked
 * of its screen, and then its events are polled and passed on. In the Present phase a frame is
 * drawn by the scene and then the interface, through a smooth target until drawing has been slow
 * for too long. Drawing enters the world's scope and makes the window's context current first,
 * because the parts rely on both.
 */
#include "device/device.h"

#include <SDL_events.h>

#include "device/input_feeder.h"
#include "device/interface/atlas.h"
#include "device/interface/fonts.h"
#include "device/interface/interface_renderer.h"
#include "device/interface/pictures.h"
#include "device/scene/scene_renderer.h"
#include "device/sound/mixer.h"
#include "engine/draw/screen.h"

namespace vorrak {
namespace {

// Smooth edges are given up for good once this many frames in a row have been slow to draw.
constexpr int kMostSlowFrames = 10;
constexpr std::chrono::milliseconds kSlowFrame(28);

}  // namespace

// In the order of their making; the window's context has to go last.
struct Device::Parts {
  explicit Parts(const WindowOptions& options) : window(options) {
    // Pictures are made before the scene, which needs them, so the painter that leads back to the
    // scene is set once both exist.
    pictures.painter = [this](const ModelPicture& picture) { return scene.Paint(picture); };
  }

  Window window;
  InputFeeder input{window};
  Atlas atlas;
  Pictures pictures{atlas};
  Fonts fonts{atlas};
  SceneRenderer scene{pictures, fonts};
  InterfaceRenderer interface{atlas, pictures, fonts, [this](Camera& camera, gl::RenderTarget& target) {
                                return scene.DrawPreview(camera, target);
                              }};
  std::optional<gl::RenderTarget> smoothTarget;
  int slowFrames = 0;
  std::optional<Mixer> mixer;
  // What the window was last told of the world's screen, or told it.
  glm::ivec2 agreedSize;
  bool agreedFullScreen = false;
};

Device::Device(World& world, const DeviceOptions& options) : world(world) {
  // InputFeeder registers with World::Current() as it is made, so the scope has to be open before
  // the parts are.
  const World::Scope scope(world);
  parts = std::make_unique<Parts>(options.window);
  TakeWindowSize();

  parts->window.Received.Add(*this, &Device::Receive);
  world.On(FramePhase::Receive).Add(*this, [this] {
    // Goes before polling, since a window event would overwrite the world's request with the
    // window's present size.
    FollowScreen();
    parts->window.PollEvents();
  });
  if (options.drawsEveryFrame) world.On(FramePhase::Present).Add(*this, [this] { DrawFrame(); });
  if (options.hasSound) world.On(FramePhase::Present).Add(parts->mixer.emplace(), &Mixer::Update);
}

Device::~Device() {
  const World::Scope scope(world);
  parts->window.MakeCurrent();
  // Released here, while the context is current and the scope is open, because the parts own
  // OpenGL objects.
  parts.reset();
}

int Device::DrawFrame() {
  const World::Scope scope(world);
  parts->window.MakeCurrent();
  const auto start = std::chrono::steady_clock::now();
  // The count changes only while drawing is smooth, so once it reaches kMostSlowFrames it stays
  // there. Before that, one quick frame sets it back to 0.
  const bool isSmooth = parts->slowFrames < kMostSlowFrames;
  const int calls = isSmooth ? DrawSmoothly() : Draw();
  if (isSmooth) parts->smoothTarget->CopyToWindow();
  parts->window.Swap();
  if (isSmooth)
    parts->slowFrames = std::chrono::steady_clock::now() - start > kSlowFrame ? parts->slowFrames + 1 : 0;
  return calls;
}

gl::Bitmap Device::Capture() {
  const World::Scope scope(world);
  parts->window.MakeCurrent();
  DrawSmoothly();
  gl::Bitmap bitmap = parts->smoothTarget->Read();
  // Alpha is the fourth byte of each pixel. What blending left there would make the saved picture
  // see-through.
  for (std::size_t alpha = 3; alpha < bitmap.pixels.size(); alpha += 4) bitmap.pixels[alpha] = UINT8_MAX;
  return bitmap;
}

int Device::Draw() {
  const int calls = parts->scene.DrawCameras(Screen::Pixels());
  return calls + parts->interface.Draw();
}

int Device::DrawSmoothly() {
  std::optional<gl::RenderTarget>& target = parts->smoothTarget;
  if (!target || target->Size() != Screen::Pixels()) target.emplace(Screen::Pixels(), true);
  // The end of this scope resolves the samples into the texture that CopyToWindow and Read use, so
  // it has to close before either is called.
  const gl::RenderTarget::Scope scope(*target);
  return Draw();
}

void Device::Receive(const SDL_Event& event) {
  if (event.type == SDL_QUIT) world.Quit();
  if (event.type == SDL_APP_DIDENTERBACKGROUND) world.PauseChanged.Raise(true);
  if (event.type == SDL_APP_DIDENTERFOREGROUND) world.PauseChanged.Raise(false);
  // The player may also resize the window or make it fill the screen through the desktop.
  if (event.type == SDL_WINDOWEVENT) TakeWindowSize();
}

void Device::TakeWindowSize() {
  // Both sides take what the window really has. If it gives another size than was asked for, the
  // screen accepts that, and FollowScreen does not ask again every frame.
  parts->agreedSize = parts->window.PixelSize();
  parts->agreedFullScreen = parts->window.IsFullScreen();
  Screen::SetResolution(parts->agreedSize.x, parts->agreedSize.y);
  Screen::SetFullScreen(parts->agreedFullScreen);
}

void Device::FollowScreen() {
  if (Screen::IsFullScreen() != parts->agreedFullScreen) {
    parts->window.SetFullScreen(Screen::IsFullScreen());
    TakeWindowSize();
  }
  if (Screen::Pixels() == parts->agreedSize) return;
  parts->window.Resize(Screen::Pixels());
  TakeWindowSize();
}

}  // namespace vorrak
