/*
 * Checks that pools with the same template share one set of copies under a common holder, and that
 * they recover when copies or holders are destroyed.
 */
#include "core/object_pool.h"

#include "support/common/test_world.h"

namespace vorrak {
namespace {

ObjectPool& MakePool(TestWorld& world) {
  Assets::Provide("fixture/bar", "name: Bar");
  return *world.Build("ObjectPool: {template: fixture/bar, poolAmount: 2, instantiateOnAwake: true}")
              .GetComponent<ObjectPool>();
}

TEST(ObjectPool, SharesCopiesByTemplateAndReusesTheOldestIdleOne) {
  TestWorld world;
  ObjectPool& first = MakePool(world);
  ObjectPool& second = MakePool(world);
  const GameObject& holder = *FindObject("Pool Holder/Bar Holder");
  // Two pools of 2 copies each still leave only 2, because the second finds the first one's
  // copies.
  EXPECT_EQ(holder.ChildCount(), 2);

  GameObject& oldest = first.Available();
  EXPECT_NE(&second.Available(), &oldest);
  EXPECT_TRUE(first.Available().IsActive());
  // Both copies were in use, so the third request added one.
  EXPECT_EQ(holder.ChildCount(), 3);

  second.DisableAll();
  // Disabling through one pool also frees what the other handed out.
  EXPECT_EQ(&second.Available(), &oldest);

  ObjectPool::Clear();
  // After Clear, a new pool makes a holder of its own.
  EXPECT_NE(MakePool(world).Available().Parent(), &holder);
}

TEST(ObjectPool, SurvivesTheLossOfItsCopies) {
  TestWorld world;
  ObjectPool& pool = MakePool(world);
  pool.Available().DestroyNow();
  EXPECT_TRUE(pool.Available().IsActive());

  FindObject("Pool Holder")->DestroyNow();
  EXPECT_EQ(MakePool(world).Available().Parent(), FindObject("Pool Holder/Bar Holder"));
}

}  // namespace
}  // namespace vorrak
