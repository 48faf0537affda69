/*
 * Formats a card row's text value for display and works out the change between two rows. Values
 * stay text and are parsed on each use. Text that does not parse shows as an error message in the
 * first case, and gives a logged error and no result in the second.
 */
#include "skills/cards/card_details_data.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

using DataType = CardDetailsData::DataType;

// Returns nullopt so that a caller can log and give up in one statement.
std::nullopt_t Refuse(std::string_view reason) {
  LogError("{}", reason);
  return std::nullopt;
}

}  // namespace

void CardDetailsData::Describe(Type<CardDetailsData>& type) {
  type.Field("name", &CardDetailsData::FieldName)
      .Field("value", &CardDetailsData::FieldData)
      .Field("kind", &CardDetailsData::dataType)
      .Field("percent", &CardDetailsData::isPercent);
}

bool CardDetailsData::isNumeric() const {
  return dataType == DataType::Decimal || dataType == DataType::Integer || dataType == DataType::Seconds;
}

std::string CardDetailsData::GetDataString() const {
  switch (dataType) {
    case DataType::Text:
      return FieldData;
    case DataType::Boolean:
      if (const auto flag = ParseBool(FieldData)) return *flag ? "Yes" : "No";
      break;
    case DataType::Decimal:
      if (const auto number = ParseFloat(FieldData)) {
        // A negative number brings its own minus, so only the plus is added by hand. Zero gets one
        // too.
        return (*number >= 0 ? "+" : "") + (isPercent ? fmt::format("{:.2f}%", *number) : FloatText(*number));
      }
      return "Error parsing value";
    case DataType::Integer:
      if (const auto number = ParseInt(FieldData))
        return fmt::format("{:+}{}", *number, isPercent ? "%" : "");
      break;
    case DataType::Seconds:
      if (const auto time = ParseFloat(FieldData))
        return fmt::format("{}{:.2f} sec", *time > 0 ? "+" : "", *time);
      break;
  }
  return "Error parsing value.";
}

std::string CardDetailsData::GetDisplayDataString() const {
  // Takes out the plus but leaves a minus: "+5%" becomes "5%" and "-5%" stays.
  return Replace(GetDataString(), "+", "");
}

std::optional<CardDetailsData> Difference(const CardDetailsData& from, const CardDetailsData& to) {
  if (from.dataType != to.dataType) return Refuse("Error trying to substract different data types.");
  if (from.dataType == DataType::Text) return Refuse("Cannot substract text.");
  if (from.dataType == DataType::Boolean) return Refuse("Cannot substract booleans.");

  // The copy keeps the name and percent flag of `from`; those of `to` are not looked at.
  CardDetailsData change = from;
  if (from.dataType == DataType::Integer) {
    const auto before = ParseInt(from.FieldData), after = ParseInt(to.FieldData);
    if (!before || !after) return Refuse("Error parsing value.");
    // Widened to 64 bits first, since the difference of two ints can overflow an int.
    change.FieldData = std::to_string(std::int64_t{*after} - *before);
  } else {
    const auto before = ParseFloat(from.FieldData), after = ParseFloat(to.FieldData);
    if (!before || !after) return Refuse("Error parsing value.");
    change.FieldData = FloatText(*after - *before);
    // A change in Seconds becomes Decimal too, so it is shown without "sec".
    change.dataType = DataType::Decimal;
  }
  return change;
}

}  // namespace vorrak
