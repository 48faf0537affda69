/*
 * Checks how lists and maps cross the BitStream and JSON, and how RemoveAt treats its index. Order
 * is part of the contract throughout, and malformed input has to throw instead of giving a partial
 * result.
 */
#include "core/codecs.h"

#include <gtest/gtest.h>

#include "engine/data/value.h"

namespace vorrak {
namespace {

TEST(Codecs, ListsAndMapsCrossTheBitStreamInTheirOrderAndABadCountIsRefused) {
  BitStream stream;
  WriteIntList(stream, {});
  WriteIntList(stream, {7, -3, 7});
  WriteIntMap(stream, OrderedMap<std::int32_t>{{"zeta", 1}, {"alpha", 2}});
  // The reader returns an OrderedMap for either kind, so the sorted order of std::map is already
  // fixed when it is written.
  WriteIntMap(stream, std::map<std::string, std::int32_t>{{"zeta", 1}, {"alpha", 2}});

  EXPECT_EQ(ReadIntList(stream), IntList{});
  EXPECT_EQ(ReadIntList(stream), (IntList{7, -3, 7}));
  EXPECT_EQ(ReadIntMap(stream), (OrderedMap<std::int32_t>{{"zeta", 1}, {"alpha", 2}})) << "as added";
  EXPECT_EQ(ReadIntMap(stream), (OrderedMap<std::int32_t>{{"alpha", 2}, {"zeta", 1}}))
      << "a sorted map by key";
  EXPECT_TRUE(stream.IsAtEnd());

  BitStream empty = BitStream::Of(std::int32_t{0});
  EXPECT_EQ(ReadIntList(empty), IntList{}) << "an empty list is the single count 0";
  // A negative count, and one that promises a million numbers with a single one behind it.
  for (const std::int32_t count : {-1, 1'000'000}) {
    BitStream lying = BitStream::Of(count, std::int32_t{5});
    EXPECT_THROW(ReadIntList(lying), WireError) << count;
  }
}

TEST(Codecs, MapsBecomeOneJsonObjectAndComeBackStrictly) {
  EXPECT_EQ(ToJsonObject(OrderedMap<std::string>{{"b", "x"}, {"a", "y"}}), R"({"b":"x","a":"y"})");
  EXPECT_EQ(ToJsonObject(std::map<std::string, std::int32_t>{{"b", 1}, {"a", 2}}), R"({"a":2,"b":1})");

  EXPECT_EQ(TextMapFromJson(R"({"b":"x","a":"y"})"), (OrderedMap<std::string>{{"b", "x"}, {"a", "y"}}));
  // Fractions are cut toward zero, so -2.9 gives -2, and 1e12 is held at the largest 32-bit value.
  EXPECT_EQ(IntMapFromJson(R"({"up":2.9,"down":-2.9,"huge":1e12})"),
            (OrderedMap<std::int32_t>{{"up", 2}, {"down", -2}, {"huge", 2147483647}}));
  // A repeated key is refused, not settled by the last value.
  for (const char* bad : {R"({"a":1,"a":2})", R"([1])", R"({"a":"one"})", "{"}) {
    EXPECT_THROW(IntMapFromJson(bad), DataError) << bad;
  }
  // A number is not turned into text.
  EXPECT_THROW(TextMapFromJson(R"({"a":1})"), DataError);
}

TEST(Codecs, RemoveAtKeepsTheRestInOrderAndRefusesAnIndexOutside) {
  EXPECT_EQ(RemoveAt(std::vector{1, 2, 3}, 1), (std::vector{1, 3}));
  EXPECT_EQ(RemoveAt(std::vector{1}, 0), std::vector<int>{});
  // Index 2 equals the size, the first one outside.
  EXPECT_THROW(RemoveAt(std::vector{1, 2}, 2), std::out_of_range);
}

}  // namespace
}  // namespace vorrak
