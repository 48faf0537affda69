#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/navigation/nav_area.h"

namespace vorrak {

// A world's areas, and the step that keeps each agent and obstacle on the one beneath it.
class NavSystem : public Object {
 public:
  NavSystem();

  NavArea* Find(std::string_view name) const;
  NavArea& FindOrAdd(const std::string& name);
  const std::vector<std::unique_ptr<NavArea>>& Areas() const { return areas; }

  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  void Add(NavObstacle& obstacle);
  void Remove(NavObstacle& obstacle);

  double secondsSpent = 0;

 private:
  NavArea* AreaBeneath(Vec3 point, std::uint32_t mask) const;
  void Place(NavAgent& agent) const;
  void Place(NavObstacle& obstacle) const;
  void Step();

  // An area's bit is its place here.
  std::vector<std::unique_ptr<NavArea>> areas;
  std::vector<NavAgent*> agents;
  std::vector<NavObstacle*> obstacles;
};

}  // namespace vorrak
