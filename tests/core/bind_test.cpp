/*
 * Checks that Bind::Fields copies between types by the field names they describe.
 */
#include "core/bind.h"

#include "support/common/test_world.h"

namespace vorrak {
namespace {

// The parameter lets count have the same type as in Order or another one.
template <class Count>
struct Stock {
  static void Describe(Type<Stock>& type) {
    type.Field("count", &Stock::count).Field("shelf", &Stock::shelf);
  }

  Count count{};
  int shelf = 0;
};

struct Order {
  static void Describe(Type<Order>& type) {
    type.Field("price", &Order::price).Field("count", &Order::count);
  }

  int price = 0;
  int count = 0;
};

TEST(Bind, CopiesOnlyNamesakesAndRefusesAnotherType) {
  Order order{.price = 5, .count = 1};
  Bind::Fields(Stock<int>{.count = 7, .shelf = 3}, order);
  // Price has no namesake and stays 5, while count becomes 7.
  EXPECT_EQ(std::pair(order.price, order.count), std::pair(5, 7));
  EXPECT_THROW(Bind::Fields(Stock<std::string>{}, order), DataError);
}

}  // namespace
}  // namespace vorrak
