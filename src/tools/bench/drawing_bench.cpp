/*
 * Fills a scene with copies of one figure, giving them the unit meshes in turn, then times a fixed
 * run of world steps with a device attached. One frame is drawn before the timing starts, to count
 * its draw calls.
 */
#include "device/device.h"
#include "engine/draw/model.h"
#include "engine/engine.h"
#include "tools/bench/bench.h"

namespace vorrak {
namespace {

constexpr int kFigures = 60;
constexpr int kColumns = 8;
constexpr float kSpacing = 2.4f;
constexpr int kFrames = 120;

// A crowded lane at 1280 by 720, with every figure of the roster in turn.
Figures MeasureDrawing() {
  World world({.seed = 1});
  const World::Scope scope(world);
  Device device(world, {.window = {.isOffscreen = !Window::HasDisplay()}, .hasSound = false});

  GameObject& crowd = *Instantiate(Template("tools/crowded_lane")).FindChild("Crowd");
  const auto meshes = Assets::LoadAll<Mesh>("models/units");
  std::size_t triangles = 0;
  for (int i = 0; i < kFigures; ++i) {
    GameObject& figure = Instantiate(crowd.Child(0), {.parent = crowd});
    // Integer division gives the row: figure 13 stands in column 5 of row 1, at (12, 0, 2.4).
    figure.SetLocalPosition(Vec3(i % kColumns, 0, i / kColumns) * kSpacing);
    figure.GetComponent<Model>()->SetMesh(meshes.at(i % meshes.size()));
    figure.SetActive(true);
    triangles += meshes[i % meshes.size()]->GetGeometry().indices.size() / 3;
  }
  world.Step(0);
  const int drawCalls = device.DrawFrame();

  const Stopwatch stopwatch;
  for (int frame = 0; frame < kFrames; ++frame) world.Step(1.0 / 60);
  // Waits for whatever the driver still has queued.
  device.Capture();
  // The stopwatch is read after the capture, so that wait is shared among the frames: 1.8 seconds
  // over 120 frames gives 15 ms.
  return {{"frame_ms", stopwatch.Seconds() * 1000 / kFrames},
          {"draw_calls", static_cast<double>(drawCalls)},
          {"triangles_per_figure", static_cast<double>(triangles) / kFigures}};
}

}  // namespace

VORRAK_BENCH_AREA("drawing", MeasureDrawing);

}  // namespace vorrak
