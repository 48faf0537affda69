#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace vorrak {

// The polygons of one area, in tiles that are rebuilt around holes. It is flat: every point in and out
// of it has a height of zero.
class NavMesh {
 public:
  using Polygon = std::uint32_t;
  using Quad = std::array<Vec3, 4>;

  struct Spot {
    Polygon polygon = 0;
    Vec3 position;
  };

  struct Path {
    std::vector<Polygon> polygons;
    Vec3 end;
    bool reachesGoal = false;
  };

  static constexpr int kLongestPath = 250;

  explicit NavMesh(std::span<const Quad> ground);
  ~NavMesh();

  // 0 when there is no room for another hole.
  std::uint32_t AddHole(Vec3 center, float radius);
  void RemoveHole(std::uint32_t hole);
  // Rebuilds the tiles that holes have changed, which makes their polygons stale.
  void Carve();
  // Counts the times that Carve has changed something.
  std::uint32_t Revision() const { return revision; }

  std::optional<Spot> Nearest(Vec3 point, float radius) const;
  std::optional<Vec3> NearestEdge(Spot spot) const;
  // To the goal, or else to the reachable point that serves best: close to it, and on the near side.
  Path FindPath(Spot start, Vec3 goal) const;

  dtNavMesh& Polygons() const;

 private:
  struct Detour;

  void BakeTile(std::span<const Quad> ground, int column, int row);
  Path FindPathTowards(Spot start, Vec3 goal) const;

  std::unique_ptr<Detour> detour;
  bool hasChanges = false;
  std::uint32_t revision = 0;
};

}  // namespace vorrak
