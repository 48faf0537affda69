/*
 * Keeps one pool of copies for each template path in a list that belongs to the world. Components
 * reach their pool through JoinPool, which finds or builds it on first use and remembers it.
 * Available then reuses an inactive copy or adds one, so a copy's active flag is the only record
 * of whether it is in use.
 */
#include "core/object_pool.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr std::string_view kHolderTag = "PoolHolder";

GameObject& GetPoolHolder() {
  if (const Handle<GameObject> found = FindObjectWithTag(kHolderTag)) return *found;
  GameObject& holder = GameObject::Create("Pool Holder");
  holder.SetTag(std::string(kHolderTag));
  return holder;
}

}  // namespace

struct ObjectPool::Pool {
  Handle<GameObject> holder;
  std::vector<Handle<GameObject>> copies;
};

struct ObjectPool::MasterList {
  std::map<std::string, std::shared_ptr<Pool>> byTemplate;
};

VORRAK_TYPE(ObjectPool);
VORRAK_TYPE(GameObjectInstatiator);

void ObjectPool::Describe(Type<ObjectPool>& type) {
  type.Field("template", &ObjectPool::original)
      .Field("poolAmount", &ObjectPool::poolAmount)
      .Field("instantiateOnAwake", &ObjectPool::instantiateOnAwake)
      .Field("isUIElement", &ObjectPool::isUIElement)
      .Field("parentGO", &ObjectPool::parentGO)
      .Method("DisableAll", &ObjectPool::DisableAll);
}

GameObject& ObjectPool::Available() {
  std::vector<Handle<GameObject>>& copies = JoinPool().copies;
  // Drops the handles that have become null, because the search below dereferences each one.
  std::erase(copies, nullptr);
  const auto idle = std::ranges::find_if(copies, [](const auto& copy) { return !copy->IsActiveSelf(); });
  GameObject& copy = idle == copies.end() ? AddPoolObject() : **idle;
  copy.SetActive(true);
  return copy;
}

GameObject& ObjectPool::AddPoolObject() {
  Pool& shared = JoinPool();
  // This component's own parentGO wins, even in a pool that another component created with a
  // different holder.
  Placement placement{.parent = parentGO ? parentGO : shared.holder};
  if (!isUIElement) {
    placement.position = original.Prototype().LocalPosition();
    placement.rotation = original.Prototype().LocalRotation();
  }
  GameObject& copy = Instantiate(original, placement);
  shared.copies.emplace_back(copy);
  return copy;
}

void ObjectPool::DisableAll() {
  // Loops over a snapshot, so code that runs on deactivation can add to the pool without
  // invalidating the loop. A copy may also be gone by its turn.
  for (const Handle<GameObject>& copy : std::vector(JoinPool().copies)) {
    if (copy) copy->SetActive(false);
  }
}

void ObjectPool::Clear() {
  // Empties only the list: a component that has already joined keeps its pool through its own
  // pointer.
  PerWorld<MasterList>().byTemplate.clear();
}

ObjectPool::Pool& ObjectPool::JoinPool() {
  if (pool) return *pool;
  std::shared_ptr<Pool>& listed = PerWorld<MasterList>().byTemplate[original.Path()];
  // A listed pool whose holder is gone is not joined but replaced below.
  if (listed && listed->holder) return *(pool = listed);
  // Both pointers are set before AddNewPool, which dereferences the pool and whose AddPoolObject
  // calls come back through JoinPool.
  pool = listed = std::make_shared<Pool>();
  AddNewPool();
  return *pool;
}

void ObjectPool::AddNewPool() {
  pool->holder = parentGO;
  if (!parentGO) pool->holder = GameObject::Create(original.Prototype().Name() + " Holder", GetPoolHolder());
  if (!instantiateOnAwake) return;
  for (int made = 0; made < poolAmount; ++made) AddPoolObject();
  DisableAll();
}

void GameObjectInstatiator::Describe(Type<GameObjectInstatiator>& type) {
  type.Field("obj", &GameObjectInstatiator::obj);
}

void GameObjectInstatiator::Awake() {
  if (obj) Instantiate(obj, {.rotation = Quat()});
}

}  // namespace vorrak
