#include "engine/navigation/nav_area.h"

#include <DetourCrowd.h>

#include <algorithm>

namespace vorrak {
namespace {

constexpr int kMostAgents = 256;
// A crowd looks over every one of its places on each step, walkers or not, and a place is ten cache lines,
// so it starts with the room that a quiet lane's walkers need and doubles it when they outgrow it.
constexpr int kFirstRoom = 32;
constexpr float kLargestRadius = 2;
// How far an agent that stands in a hole looks for the mesh.
constexpr float kSeatingReach = 12;
constexpr float kSecondsBetweenPlans = 0.25f;

Vec3 ToVec3(const float* numbers) {
  return {numbers[0], 0, numbers[2]};
}

}  // namespace

NavArea::NavArea(std::string name, std::uint32_t mask) : name(std::move(name)), mask(mask) {}

NavArea::~NavArea() = default;

void NavArea::Add(NavSurface& surface) {
  surfaces.push_back(&surface);
  DropMesh();
}

void NavArea::Remove(NavSurface& surface) {
  if (std::erase(surfaces, &surface) > 0) DropMesh();
}

// Agents and obstacles find their area again in the next step.
void NavArea::DropMesh() {
  while (!agents.empty()) Remove(*agents.back());
  while (!obstacles.empty()) Remove(*obstacles.back());
  crowd = nullptr;
  mesh = nullptr;
}

std::vector<NavMesh::Quad> NavArea::Ground() const {
  // An edge that lies exactly on a cell's would spill into the next.
  constexpr float kInset = 0.01f;
  std::vector<NavMesh::Quad> ground;
  for (const NavSurface* surface : surfaces) {
    const Vec2 half = surface->size / 2.0f - kInset;
    const auto corner = [&](float x, float z) {
      return surface->Host().TransformPoint(surface->center + Vec3(x, 0, z));
    };
    ground.push_back(
        {corner(-half.x, -half.y), corner(-half.x, half.y), corner(half.x, half.y), corner(half.x, -half.y)});
  }
  return ground;
}

NavMesh& NavArea::Mesh() {
  if (!mesh) {
    bakedGround = Ground();
    mesh = std::make_unique<NavMesh>(bakedGround);
  }
  return *mesh;
}

std::optional<NavHit> NavArea::SampleGround(Vec3 point) const {
  std::optional<NavHit> nearest;
  for (const NavSurface* surface : surfaces) {
    const Vec3 half(surface->size.x / 2, 0, surface->size.y / 2);
    const Vec3 local =
        glm::clamp(surface->Host().InverseTransformPoint(point) - surface->center, -half, half);
    const Vec3 position = surface->Host().TransformPoint(local + surface->center);
    const float distance = glm::distance(position, point);
    if (!nearest || distance < nearest->distance) nearest = {position, distance, mask};
  }
  return nearest;
}

void NavArea::Add(NavAgent& agent) {
  agents.push_back(&agent);
  agent.area = this;
  agent.placedAt = agent.Position();
}

void NavArea::Remove(NavAgent& agent) {
  std::erase(agents, &agent);
  if (agent.slot >= 0) crowd->removeAgent(agent.slot);
  agent.area = nullptr;
  agent.slot = -1;
  agent.velocity = {};
}

void NavArea::Add(NavObstacle& obstacle) {
  obstacles.push_back(&obstacle);
  obstacle.area = this;
  obstacle.hole = Mesh().AddHole(obstacle.Position(), obstacle.radius + surfaces.front()->clearance);
}

void NavArea::Remove(NavObstacle& obstacle) {
  std::erase(obstacles, &obstacle);
  if (obstacle.hole != 0) mesh->RemoveHole(obstacle.hole);
  obstacle.area = nullptr;
  obstacle.hole = 0;
  obstacle.carvedAt.reset();
}

void NavArea::Step(float seconds) {
  if (mesh && Ground() != bakedGround) DropMesh();
  if (mesh) mesh->Carve();
  if (agents.empty() || seconds <= 0) return;
  if (!crowd) {
    crowd = std::make_unique<dtCrowd>();
    crowd->init(kFirstRoom, kLargestRadius, &Mesh().Polygons());
  }
  for (NavAgent* agent : agents) Steer(*agent, seconds);
  steppedRevision = mesh->Revision();
  crowd->update(seconds, nullptr);
  for (NavAgent* agent : agents) {
    FreeIfSnagged(*agent, seconds);
    Follow(*agent, seconds);
  }
}

// A walker on a corner of the mesh, heading exactly along its border, finds no polygon to move through.
void NavArea::FreeIfSnagged(NavAgent& agent, float seconds) {
  constexpr float kNoHeadway = 1e-4f;
  constexpr float kNudge = 0.05f;
  if (agent.slot < 0) return;
  dtCrowdAgent& walker = *crowd->getEditableAgent(agent.slot);
  const Vec3 position = ToVec3(walker.npos);
  const Vec3 stride = ToVec3(walker.vel) * seconds;
  if (glm::distance(position, Flat(agent.Position())) > kNoHeadway || glm::length(stride) < kNudge / 10)
    return;
  const Vec3 freed = position + Normalized(stride) * kNudge;
  std::copy_n(&freed.x, 3, walker.npos);
  Seat(agent);
}

// Puts the agent's walker on the mesh, where it is or as near as there is room.
void NavArea::Seat(NavAgent& agent) {
  const Vec3 position = agent.slot < 0 ? agent.Position() : ToVec3(crowd->getAgent(agent.slot)->npos);
  std::optional<NavMesh::Spot> spot = mesh->Nearest(position, 1);
  if (!spot) spot = mesh->Nearest(position, kSeatingReach);
  if (agent.slot >= 0) crowd->removeAgent(std::exchange(agent.slot, -1));
  agent.plannedFor.reset();
  if (!spot) return;

  // Walkers on the very same point have no side to push each other to.
  const auto turn = static_cast<float>(agent.Serial() % 360);
  const Vec3 seat = spot->position + Vec3(std::cos(turn), 0, std::sin(turn)) * 1e-3f;
  const dtCrowdAgentParams params{.height = 2, .separationWeight = 4, .updateFlags = DT_CROWD_SEPARATION};
  agent.slot = crowd->addAgent(&seat.x, &params);
  if (agent.slot < 0 && crowd->getAgentCount() < kMostAgents) {
    Widen();
    agent.slot = crowd->addAgent(&seat.x, &params);
  }
  if (agent.slot >= 0) std::copy_n(&agent.velocity.x, 3, crowd->getEditableAgent(agent.slot)->vel);
}

// Every walker keeps its place number, where it stands, how it moves and the path it follows.
void NavArea::Widen() {
  auto wider = std::make_unique<dtCrowd>();
  wider->init(crowd->getAgentCount() * 2, kLargestRadius, &mesh->Polygons());
  std::vector<int> gaps;
  for (int slot = 0; slot < crowd->getAgentCount(); ++slot) {
    const dtCrowdAgent& walker = *crowd->getAgent(slot);
    // Every place below is taken by now, so this one is the same.
    wider->addAgent(walker.npos, &walker.params);
    if (!walker.active) {
      gaps.push_back(slot);
      continue;
    }
    dtCrowdAgent& moved = *wider->getEditableAgent(slot);
    moved.state = walker.state;
    moved.partial = walker.partial;
    moved.corridor.reset(walker.corridor.getFirstPoly(), walker.corridor.getPos());
    moved.corridor.setCorridor(walker.corridor.getTarget(), walker.corridor.getPath(),
                               walker.corridor.getPathCount());
    moved.topologyOptTime = walker.topologyOptTime;
    moved.desiredSpeed = walker.desiredSpeed;
    for (const auto field : {&dtCrowdAgent::npos, &dtCrowdAgent::disp, &dtCrowdAgent::dvel,
                             &dtCrowdAgent::nvel, &dtCrowdAgent::vel, &dtCrowdAgent::targetPos}) {
      std::copy_n(walker.*field, 3, moved.*field);
    }
    // A path that the old crowd was still looking for is asked for again.
    const bool isQueued = walker.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                          walker.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    moved.targetState = isQueued ? DT_CROWDAGENT_TARGET_REQUESTING : walker.targetState;
    moved.targetRef = walker.targetRef;
    moved.targetReplan = walker.targetReplan;
    moved.targetReplanTime = walker.targetReplanTime;
  }
  for (const int gap : gaps) wider->removeAgent(gap);
  crowd = std::move(wider);
}

void NavArea::Steer(NavAgent& agent, float seconds) {
  const auto hasLostItsWay = [&] {
    dtPathCorridor& corridor = crowd->getEditableAgent(agent.slot)->corridor;
    return !std::all_of(corridor.getPath(), corridor.getPath() + corridor.getPathCount(),
                        [&](dtPolyRef polygon) { return mesh->Polygons().isValidPolyRef(polygon); });
  };
  if (agent.slot < 0 || (steppedRevision != mesh->Revision() && hasLostItsWay())) Seat(agent);
  if (agent.slot < 0) return;

  dtCrowdAgent& walker = *crowd->getEditableAgent(agent.slot);
  walker.params.radius = std::max(agent.radius, 0.01f);
  walker.params.collisionQueryRange = walker.params.radius * 3;
  walker.params.maxAcceleration = agent.acceleration;
  walker.params.maxSpeed = 0;
  agent.secondsSincePlanning += seconds;
  if (!agent.destination || agent.isStopped || agent.RemainingDistance() <= agent.stoppingDistance) return;

  // The farther the destination, the more it may stray from the one that was planned for.
  const float tolerance = 0.25f + agent.RemainingDistance() / 10;
  const float strayed = agent.plannedFor ? glm::distance(*agent.plannedFor, *agent.destination) : kInfinity;
  const bool mayImprove = strayed > 0 || (agent.isDetoured && agent.plannedOnRevision != mesh->Revision());
  if (strayed > tolerance || (mayImprove && agent.secondsSincePlanning >= kSecondsBetweenPlans))
    Plan(agent, walker);

  // The crowd brakes over the last two radii. This undoes that, short of overshooting.
  const float left = glm::distance(ToVec3(walker.npos), ToVec3(walker.corridor.getTarget()));
  const float braking = std::clamp(left / (2 * walker.params.radius), 0.2f, 1.0f);
  walker.params.maxSpeed = std::min(std::max(agent.speed, 0.0f), left / seconds) / braking;
}

void NavArea::Plan(NavAgent& agent, dtCrowdAgent& walker) {
  const NavMesh::Path path =
      mesh->FindPath({walker.corridor.getFirstPoly(), ToVec3(walker.npos)}, *agent.destination);
  walker.corridor.setCorridor(&path.end.x, path.polygons.data(), static_cast<int>(path.polygons.size()));
  walker.targetState = DT_CROWDAGENT_TARGET_VALID;
  walker.targetRef = path.polygons.back();
  std::copy_n(&path.end.x, 3, walker.targetPos);
  agent.plannedFor = agent.destination;
  agent.plannedOnRevision = mesh->Revision();
  agent.isDetoured = !path.reachesGoal;
  agent.secondsSincePlanning = 0;
}

void NavArea::Follow(NavAgent& agent, float seconds) const {
  if (agent.slot < 0) return;
  const dtCrowdAgent& walker = *crowd->getAgent(agent.slot);
  agent.velocity = ClampLength(ToVec3(walker.vel), agent.speed);

  // A walker jumps when it is seated or squeezed; its object hurries after it.
  const float mostStep = (std::max(agent.speed, 0.0f) * 1.25f + 1) * seconds;
  Vec3 position = MoveTowards(Flat(agent.Position()), ToVec3(walker.npos), mostStep);
  position.y =
      (surfaces.size() == 1 ? bakedGround[0][0] : SampleGround(position)->position).y + agent.baseOffset;
  GameObject& object = agent.Host();
  object.SetPosition(position);
  agent.placedAt = object.Position();

  constexpr float kSlowestTurningSpeed = 0.1f;
  if (agent.angularSpeed > 0 && glm::length(agent.velocity) > kSlowestTurningSpeed) {
    object.SetRotation(
        RotateTowards(object.Rotation(), LookRotation(agent.velocity), agent.angularSpeed * seconds));
  }
}

}  // namespace vorrak
