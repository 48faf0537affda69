#pragma once

#include <fmt/format.h>

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Gives an enum's values their names, for data, logs and fmt. Goes after the enum, in its namespace;
// for an enum inside a class use VORRAK_NESTED_ENUM there.
#define VORRAK_ENUM BOOST_DESCRIBE_ENUM
#define VORRAK_NESTED_ENUM BOOST_DESCRIBE_NESTED_ENUM

// Lets an enum's values be combined. Data gives such a field as a name or a list of names.
#define VORRAK_FLAGS(Enum)                                                                 \
  constexpr Enum operator|(Enum a, Enum b) {                                               \
    return static_cast<Enum>(static_cast<std::int64_t>(a) | static_cast<std::int64_t>(b)); \
  }                                                                                        \
  constexpr Enum& operator|=(Enum& a, Enum b) {                                            \
    return a = a | b;                                                                      \
  }

namespace vorrak {

template <class E>
concept NamedEnum = std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value;

struct EnumEntry {
  std::string_view name;
  std::int64_t value;
};

namespace detail {
template <template <class...> class List, class... Entry>
std::span<const EnumEntry> EntriesOf(List<Entry...>) {
  static constexpr EnumEntry kEntries[] = {{Entry::name, static_cast<std::int64_t>(Entry::value)}...};
  return kEntries;
}
std::string EnumName(std::span<const EnumEntry> entries, std::int64_t value);
std::optional<std::int64_t> ParseEnum(std::span<const EnumEntry> entries, std::string_view name,
                                      bool ignoreCase);
}  // namespace detail

template <NamedEnum E>
std::span<const EnumEntry> EnumEntries() {
  return detail::EntriesOf(boost::describe::describe_enumerators<E>{});
}

template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const EnumEntry& entry : EnumEntries<E>()) values.push_back(static_cast<E>(entry.value));
  return values;
}

// A value without a name gives its number.
template <NamedEnum E>
std::string EnumName(E value) {
  return detail::EnumName(EnumEntries<E>(), static_cast<std::int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
  auto value = detail::ParseEnum(EnumEntries<E>(), name, ignoreCase);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Whether `flags` has any bit of `wanted`.
template <class E>
constexpr bool HasFlag(E flags, E wanted) {
  return (static_cast<std::int64_t>(flags) & static_cast<std::int64_t>(wanted)) != 0;
}

}  // namespace vorrak

template <vorrak::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
  auto format(E value, fmt::format_context& context) const {
    return fmt::formatter<std::string_view>::format(vorrak::EnumName(value), context);
  }
};
