#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"

class dtCrowd;
struct dtCrowdAgent;

namespace vorrak {

// The surfaces of one name, with their mesh, its holes and the crowd that walks on it.
class NavArea {
 public:
  NavArea(std::string name, std::uint32_t mask);
  ~NavArea();

  void Add(NavSurface& surface);
  void Remove(NavSurface& surface);
  std::optional<NavHit> SampleGround(Vec3 point) const;
  // Baked on first use. There must be a surface.
  NavMesh& Mesh();

  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  void Add(NavObstacle& obstacle);
  void Remove(NavObstacle& obstacle);

  // Carves, plans and walks.
  void Step(float seconds);

  const std::string name;
  const std::uint32_t mask;

 private:
  std::vector<NavMesh::Quad> Ground() const;
  void DropMesh();
  void Seat(NavAgent& agent);
  // Makes room for more walkers.
  void Widen();
  void FreeIfSnagged(NavAgent& agent, float seconds);
  void Steer(NavAgent& agent, float seconds);
  void Plan(NavAgent& agent, dtCrowdAgent& walker);
  void Follow(NavAgent& agent, float seconds) const;

  std::vector<NavSurface*> surfaces;
  std::vector<NavAgent*> agents;
  std::vector<NavObstacle*> obstacles;
  std::vector<NavMesh::Quad> bakedGround;
  std::unique_ptr<NavMesh> mesh;
  std::unique_ptr<dtCrowd> crowd;
  std::uint32_t steppedRevision = 0;
};

}  // namespace vorrak
