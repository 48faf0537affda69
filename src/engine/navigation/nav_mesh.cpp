/*
 * Bakes ground quads into a flat mesh of tiles that round holes can be cut from, and answers
 * queries on it. The constructor rasterizes the ground tile by tile with Recast and leaves each
 * layer in a Detour tile cache, from which the polygons are built. Holes are queued as requests;
 * Carve works them off, rebuilds the tiles and raises the revision, after which polygon references
 * held elsewhere may be stale. Queries work in the plane at height zero, and FindPath falls back
 * on FindPathTowards when the goal cannot be reached.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace vorrak {
namespace {

constexpr float kCellSize = 0.5f;
// A hole rebuilds every tile that it touches, and the polygons of a tile cost far more than in proportion to
// its size once holes stand in it: small tiles keep each rebuild to the ground around the hole.
constexpr int kTileCells = 16;
constexpr float kTileSize = kCellSize * kTileCells;
constexpr int kBorderCells = 1;
constexpr float kCellHeight = 0.25f;
// The ground is baked inside the lowest cell of a field that starts here, so that its top lies at zero.
constexpr float kFieldBottom = -kCellHeight;
constexpr float kFieldTop = 4;
constexpr int kMostTiles = 4096;
constexpr int kMostHoles = 256;
constexpr int kPolygonsPerTile = 256;
constexpr int kSearchNodes = 512;

void Require(bool isDone) {
  if (!isDone) throw std::runtime_error("the navigation mesh cannot be baked");
}

// The tiles are a kilobyte each, and not worth compressing.
struct PlainCopy : dtTileCacheCompressor {
  int maxCompressedSize(int size) override { return size; }

  dtStatus compress(const unsigned char* from, int size, unsigned char* to, int, int* written) override {
    std::memcpy(to, from, static_cast<std::size_t>(*written = size));
    return DT_SUCCESS;
  }

  dtStatus decompress(const unsigned char* from, int size, unsigned char* to, int room,
                      int* written) override {
    return compress(from, std::min(size, room), to, room, written);
  }
};

// Lends the scratch memory of one tile rebuild from a block that the mesh keeps, since a match rebuilds tiles
// all the time. A rebuild that needs more than the block holds gets blocks of its own, and the block grows to
// fit before the next.
class ScratchArena : public dtTileCacheAlloc {
 public:
  // The tile cache calls this before each rebuild, which ends the life of all memory lent for the
  // last one. A block of 1024 bytes that lent 896 and spilled 304 grows to 1200.
  void reset() override {
    const std::size_t needed = used + spilled;
    spills.clear();
    used = spilled = 0;
    if (needed <= capacity) return;
    capacity = needed;
    block.reset(new std::byte[capacity]);
  }

  // Sizes are rounded up to keep the next piece aligned: with an alignment of 16, 20 bytes take
  // 32. A request that spills leaves `used` alone, so a smaller one may still fit the block.
  void* alloc(std::size_t size) override {
    size = (size + kAlignment - 1) / kAlignment * kAlignment;
    if (used + size <= capacity) return block.get() + std::exchange(used, used + size);
    spilled += size;
    return spills.emplace_back(new std::byte[size]).get();
  }

  void free(void*) override {}

 private:
  static constexpr std::size_t kAlignment = alignof(std::max_align_t);

  std::unique_ptr<std::byte[]> block;
  std::size_t capacity = 0;
  std::size_t used = 0;
  std::size_t spilled = 0;
  std::vector<std::unique_ptr<std::byte[]>> spills;
};

// A query's default filter passes over polygons without a flag, so each needs a bit set to be
// walked on.
struct MarkWalkable : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* mesh, unsigned char*, unsigned short* flags) override {
    std::fill_n(flags, mesh->polyCount, 1);
  }
};

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

}  // namespace

// The tile cache keeps pointers to the three helpers and the query one to the mesh, so these are
// declared first and destroyed last.
struct NavMesh::Detour {
  ScratchArena allocator;
  PlainCopy compressor;
  MarkWalkable marker;
  dtTileCache tiles;
  dtNavMesh mesh;
  dtNavMeshQuery query;
  dtQueryFilter filter;
};

NavMesh::NavMesh(std::span<const Quad> ground) : detour(std::make_unique<Detour>()) {
  Vec3 min(kInfinity);
  Vec3 max(-kInfinity);
  for (const Quad& quad : ground) {
    for (const Vec3& corner : quad) {
      min = glm::min(min, corner);
      max = glm::max(max, corner);
    }
  }
  // Ground from -9.99 to 9.99 starts at -10 after this rounding, and 19.99 / 8 gives 2, plus 1 for
  // the part left over: 3 columns.
  min = glm::floor(min / kCellSize) * kCellSize;
  const int columns = Truncate((max.x - min.x) / kTileSize) + 1;
  const int rows = Truncate((max.z - min.z) / kTileSize) + 1;
  // Empty ground leaves the bounds inverted, which makes the counts negative and fails here.
  // Dividing instead of multiplying keeps the product from overflowing.
  Require(columns > 0 && rows > 0 && columns <= kMostTiles / rows);
  const int tileCount = static_cast<int>(std::bit_ceil(static_cast<unsigned>(columns * rows)));

  // Nothing here narrows the mesh for a walker's width: walkableRadius is 0, and NavArea widens
  // each hole by the surface's clearance before adding it.
  const dtTileCacheParams tileParams{.orig = {min.x, kFieldBottom, min.z},
                                     .cs = kCellSize,
                                     .ch = kCellHeight,
                                     .width = kTileCells,
                                     .height = kTileCells,
                                     .walkableHeight = 2,
                                     .walkableRadius = 0,
                                     .walkableClimb = 1,
                                     .maxSimplificationError = 0.7f,
                                     .maxTiles = tileCount,
                                     .maxObstacles = kMostHoles};
  const dtNavMeshParams meshParams{
      {min.x, kFieldBottom, min.z}, kTileSize, kTileSize, tileCount, kPolygonsPerTile};
  Require(dtStatusSucceed(
      detour->tiles.init(&tileParams, &detour->allocator, &detour->compressor, &detour->marker)));
  Require(dtStatusSucceed(detour->mesh.init(&meshParams)));
  Require(dtStatusSucceed(detour->query.init(&detour->mesh, kSearchNodes)));
  for (int tile = 0; tile < columns * rows; ++tile) BakeTile(ground, tile % columns, tile / columns);
}

NavMesh::~NavMesh() = default;

void NavMesh::BakeTile(std::span<const Quad> ground, int column, int row) {
  // A rim of the neighbours' ground shows the layer where it joins them, so 16 cells are baked as
  // 18. With the origin at -10, column 1 covers -2 to 6 and its box runs from -2.5 to 6.5.
  constexpr int kCells = kTileCells + 2 * kBorderCells;
  constexpr int kHeadroomCells = 8;
  const float* origin = detour->tiles.getParams()->orig;
  const Vec3 min(origin[0] + static_cast<float>(column) * kTileSize - kBorderCells * kCellSize, kFieldBottom,
                 origin[2] + static_cast<float>(row) * kTileSize - kBorderCells * kCellSize);
  const Vec3 max(min.x + kCells * kCellSize, kFieldTop, min.z + kCells * kCellSize);

  rcContext context(false);
  const Owned<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
  Require(rcCreateHeightfield(&context, *field, kCells, kCells, &min.x, &max.x, kCellSize, kCellHeight));
  for (Quad quad : ground) {
    // All ground is pressed to one height, in the middle of the cell from -0.25 to 0. NavArea
    // gives an agent the height of its surface when it places the object.
    for (Vec3& corner : quad) corner.y = kFieldBottom / 2;
    rcRasterizeTriangle(&context, &quad[0].x, &quad[1].x, &quad[2].x, DT_TILECACHE_WALKABLE_AREA, *field);
    rcRasterizeTriangle(&context, &quad[0].x, &quad[2].x, &quad[3].x, DT_TILECACHE_WALKABLE_AREA, *field);
  }
  const Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
  const Owned<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
  Require(rcBuildCompactHeightfield(&context, kHeadroomCells, 1, *field, *compact));
  Require(rcBuildHeightfieldLayers(&context, *compact, kBorderCells, kHeadroomCells, *layers));
  // The grid spans the ground's bounding box, so a tile may hold no ground, and then it stays out
  // of the mesh.
  if (layers->nlayers == 0) return;

  const rcHeightfieldLayer& layer = layers->layers[0];
  const auto cell = [](int index) { return static_cast<unsigned char>(index); };
  dtTileCacheLayerHeader header{DT_TILECACHE_MAGIC,
                                DT_TILECACHE_VERSION,
                                column,
                                row,
                                0,
                                {layer.bmin[0], layer.bmin[1], layer.bmin[2]},
                                {layer.bmax[0], layer.bmax[1], layer.bmax[2]},
                                static_cast<unsigned short>(layer.hmin),
                                static_cast<unsigned short>(layer.hmax),
                                cell(layer.width),
                                cell(layer.height),
                                cell(layer.minx),
                                cell(layer.maxx),
                                cell(layer.miny),
                                cell(layer.maxy)};
  unsigned char* data = nullptr;
  int size = 0;
  Require(dtStatusSucceed(dtBuildTileCacheLayer(&detour->compressor, &header, layer.heights, layer.areas,
                                                layer.cons, &data, &size)));
  // The flag hands `data` over to the tile cache, which frees it with the tile.
  Require(dtStatusSucceed(detour->tiles.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)));
  Require(dtStatusSucceed(detour->tiles.buildNavMeshTilesAt(column, row, &detour->mesh)));
}

dtNavMesh& NavMesh::Polygons() const {
  return detour->mesh;
}

// In these two, the library's queue of requests may be full until it is worked off.
std::uint32_t NavMesh::AddHole(Vec3 center, float radius) {
  // The cylinder reaches from -4 to 4 and so cuts the ground at zero whatever the height of
  // `center`.
  const Vec3 base(center.x, -kFieldTop, center.z);
  dtObstacleRef hole = 0;
  const auto add = [&] { return detour->tiles.addObstacle(&base.x, radius, 2 * kFieldTop, &hole); };
  if (dtStatusFailed(add())) {
    Carve();
    add();
  }
  // Still 0 if the second try failed too, as when all 256 places are taken; NavArea then has no
  // hole to remove.
  hasChanges |= hole != 0;
  return hole;
}

void NavMesh::RemoveHole(std::uint32_t hole) {
  if (dtStatusFailed(detour->tiles.removeObstacle(hole))) {
    Carve();
    detour->tiles.removeObstacle(hole);
  }
  hasChanges = true;
}

void NavMesh::Carve() {
  if (!std::exchange(hasChanges, false)) return;
  ++revision;
  // An update rebuilds at most one tile, so this goes on until none is left.
  for (bool isUpToDate = false; !isUpToDate;) detour->tiles.update(0, &detour->mesh, &isUpToDate);
}

std::optional<NavMesh::Spot> NavMesh::Nearest(Vec3 point, float radius) const {
  point = Flat(point);
  // The search covers a box, whose corners lie beyond the radius: with a radius of 1, a spot 0.9
  // away along both axes is 1.27 away and is turned down below.
  const Vec3 reach(radius, kFieldTop, radius);
  Spot spot;
  detour->query.findNearestPoly(&point.x, &reach.x, &detour->filter, &spot.polygon, &spot.position.x);
  spot.position.y = 0;
  return spot.polygon != 0 && glm::distance(spot.position, point) <= radius ? std::optional(spot)
                                                                            : std::nullopt;
}

std::optional<Vec3> NavMesh::NearestEdge(Spot spot) const {
  constexpr float kFarthest = 1000;
  float distance = kFarthest;
  Vec3 edge;
  Vec3 normal;
  detour->query.findDistanceToWall(spot.polygon, &spot.position.x, kFarthest, &detour->filter, &distance,
                                   &edge.x, &normal.x);
  return distance < kFarthest ? std::optional(Flat(edge)) : std::nullopt;
}

NavMesh::Path NavMesh::FindPath(Spot start, Vec3 goal) const {
  constexpr float kOnMesh = 0.05f;
  if (const std::optional<Spot> end = Nearest(goal, kOnMesh)) {
    std::array<Polygon, kLongestPath> polygons;
    int count = 0;
    detour->query.findPath(start.polygon, end->polygon, &start.position.x, &end->position.x, &detour->filter,
                           polygons.data(), &count, kLongestPath);
    // The library also returns a path that stops short, when the goal is cut off or the nodes or
    // the buffer run out, so only one that ends in the goal's polygon counts.
    if (count > 0 && polygons[count - 1] == end->polygon) {
      return {{polygons.begin(), polygons.begin() + count}, end->position, true};
    }
  }
  return FindPathTowards(start, Flat(goal));
}

NavMesh::Path NavMesh::FindPathTowards(Spot start, Vec3 goal) const {
  constexpr float kRoomToGoRound = 12;
  // A step closer to the goal is worth this many of walking.
  constexpr float kWorthOfCloseness = 12;
  const float distance = glm::distance(start.position, goal);
  std::array<Polygon, kSearchNodes> reachable;
  int count = 0;
  // The query keeps this search's nodes, from which getPathFromDijkstraSearch reads the path
  // below. No other search may run on it in between.
  detour->query.findPolysAroundCircle(start.polygon, &start.position.x, distance + kRoomToGoRound,
                                      &detour->filter, reachable.data(), nullptr, nullptr, &count,
                                      kSearchNodes);

  // Aiming a little short settles the tie between the sides of a round hole for the near one.
  const Vec3 aim = MoveTowards(goal, start.position, kCellSize);
  // Standing still is the choice to beat. With the goal 10 away it costs 120; a point 2 from the
  // goal and 11 from the start costs 24 + 11 = 35, and one 1 from the goal and 20 from the start
  // beats that with 12 + 20 = 32.
  Spot best = start;
  float bestCost = distance * kWorthOfCloseness;
  // No point of a tile costs less than its box allows, so a tile that cannot beat the best so far is
  // passed over without measuring its polygons. The box is a little larger than the tile, so that rounding
  // never passes over a point that would have won.
  const auto leastCostIn = [&](const dtMeshTile& tile) {
    const Vec3 min(tile.header->bmin[0] - kCellSize, 0, tile.header->bmin[2] - kCellSize);
    const Vec3 max(tile.header->bmax[0] + kCellSize, 0, tile.header->bmax[2] + kCellSize);
    const auto toBox = [&](Vec3 point) { return glm::distance(point, glm::clamp(point, min, max)); };
    return toBox(goal) * kWorthOfCloseness + toBox(Flat(start.position));
  };
  for (const Polygon polygon : std::span(reachable).first(static_cast<std::size_t>(count))) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* shape = nullptr;
    detour->mesh.getTileAndPolyByRefUnsafe(polygon, &tile, &shape);
    if (leastCostIn(*tile) >= bestCost) continue;
    Vec3 point;
    // This is `aim` itself if it lies in the polygon. The cost is still measured to the true goal.
    detour->query.closestPointOnPolyBoundary(polygon, &aim.x, &point.x);
    point.y = 0;
    const float cost = glm::distance(point, goal) * kWorthOfCloseness + glm::distance(point, start.position);
    if (cost >= bestCost) continue;
    bestCost = cost;
    best = {polygon, point};
  }

  std::array<Polygon, kLongestPath> polygons;
  count = 0;
  detour->query.getPathFromDijkstraSearch(best.polygon, polygons.data(), &count, kLongestPath);
  // A path longer than the buffer is cut off before `best`, and then the agent stays put. The path
  // never comes back empty, since NavArea::Plan takes its last polygon.
  if (count == 0 || polygons[count - 1] != best.polygon) return {{start.polygon}, start.position};
  return {{polygons.begin(), polygons.begin() + count}, best.position};
}

}  // namespace vorrak
