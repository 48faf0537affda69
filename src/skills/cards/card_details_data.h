#pragma once

#include <optional>
#include <string>

#include "engine/enum_names.h"
#include "engine/object.h"

namespace vorrak {

// One labelled value of a card level, kept as text.
struct CardDetailsData {
  enum class DataType { Text, Boolean, Decimal, Integer, Seconds };
  VORRAK_NESTED_ENUM(DataType, Text, Boolean, Decimal, Integer, Seconds)

  static void Describe(Type<CardDetailsData>& type);

  // Decimal, Integer and Seconds rows hold numbers; only those can be subtracted.
  bool isNumeric() const;
  // With a sign, as in "+12.50%".
  std::string GetDataString() const;
  std::string GetDisplayDataString() const;

  std::string FieldName;
  std::string FieldData;
  DataType dataType = DataType::Text;
  bool isPercent = false;
};

// What an upgrade changes: `to` minus `from`. Nothing, with an error, unless both are numbers of one kind.
std::optional<CardDetailsData> Difference(const CardDetailsData& from, const CardDetailsData& to);

}  // namespace vorrak
