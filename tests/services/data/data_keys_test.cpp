/*
 * Checks that a stored text is read as a number or a date when it parses as one, and is otherwise
 * reported as missing.
 */
#include "services/data/data_keys.h"

#include <gtest/gtest.h>

namespace vorrak {
namespace {

TEST(StoredTexts, CountAsAbsentWhenTheyDoNotReadAsAsked) {
  const TextMap data = {{"count", "12"}, {"word", "twelve"}, {"date", "2026-04-09 18:05:33Z"}, {"empty", ""}};
  EXPECT_EQ(FindText(data, "word"), "twelve");
  EXPECT_EQ(FindText(data, "empty"), "");
  EXPECT_EQ(FindText(data, "absent"), std::nullopt);

  EXPECT_EQ(FindInt(data, "count"), 12);
  // The date begins with digits, so 2026 must not be taken for the number.
  for (const char* key : {"word", "empty", "absent", "date"})
    EXPECT_EQ(FindInt(data, key), std::nullopt) << key;

  EXPECT_EQ(FindDate(data, "date"), ParseDate("2026-04-09 18:05:33Z"));
  for (const char* key : {"word", "empty", "absent"}) EXPECT_EQ(FindDate(data, key), std::nullopt) << key;
}

}  // namespace
}  // namespace vorrak
