#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"

namespace vorrak {

// One end of a link. A number is never given out twice, so a stale peer reaches no one.
struct Peer {
  static constexpr Peer Server() { return {0}; }
  bool IsAssigned() const { return id >= 0; }
  auto operator<=>(const Peer&) const = default;

  std::int32_t id = -1;
};

// Names a networked object in every program of a match.
struct ViewId {
  bool IsAssigned() const { return id != 0; }
  auto operator<=>(const ViewId&) const = default;

  std::int32_t id = 0;
};

// A message that is truncated, oversized or of the wrong type.
class WireError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Typed values in a row. Each carries a tag, and reading it as anything else throws WireError.
//
// Takes bool, int8_t, uint8_t, int16_t, int32_t, int64_t, float, double, text, Vec3, Quat, Peer, ViewId,
// enums, nested streams, vectors and optionals of these, and records that have
// `void Write(BitStream&) const` and `static Record Read(BitStream&)`.
class BitStream {
 public:
  BitStream() = default;
  explicit BitStream(std::span<const std::uint8_t> bytes) : bytes(bytes.begin(), bytes.end()) {}

  template <class... Values>
  static BitStream Of(const Values&... values) {
    BitStream stream;
    (stream.Write(values), ...);
    return stream;
  }

  template <class T>
  void Write(const T& value) {
    if constexpr (std::is_enum_v<T>) {
      Put(static_cast<std::int32_t>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      Put(std::string_view(value));
    } else if constexpr (requires { value.Write(*this); } && !std::is_same_v<T, BitStream>) {
      value.Write(*this);
    } else {
      Put(value);
    }
  }

  template <class T>
  T Read() {
    if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(Read<std::int32_t>());
    } else if constexpr (requires { T::Read(*this); }) {
      return T::Read(*this);
    } else {
      T value{};
      Take(value);
      return value;
    }
  }

  template <class T>
  void ReadInto(T& into) {
    into = Read<T>();
  }

  const std::vector<std::uint8_t>& Bytes() const { return bytes; }
  std::size_t BytesRemaining() const { return bytes.size() - position; }
  bool IsAtEnd() const { return position == bytes.size(); }
  void Rewind() { position = 0; }

 private:
  enum class Tag : std::uint8_t;

  void Put(bool value);
  void Put(std::int8_t value);
  void Put(std::uint8_t value);
  void Put(std::int16_t value);
  void Put(std::int32_t value);
  void Put(std::int64_t value);
  void Put(float value);
  void Put(double value);
  void Put(std::string_view value);
  void Put(const Vec3& value);
  void Put(const Quat& value);
  void Put(Peer value);
  void Put(ViewId value);
  void Put(const BitStream& value);
  template <class T>
  void Put(const std::vector<T>& values) {
    PutCount(values.size());
    for (const T& value : values) Write(value);
  }
  template <class T>
  void Put(const std::optional<T>& value) {
    Put(value.has_value());
    if (value) Write(*value);
  }

  void Take(bool& value);
  void Take(std::int8_t& value);
  void Take(std::uint8_t& value);
  void Take(std::int16_t& value);
  void Take(std::int32_t& value);
  void Take(std::int64_t& value);
  void Take(float& value);
  void Take(double& value);
  void Take(std::string& value);
  void Take(Vec3& value);
  void Take(Quat& value);
  void Take(Peer& value);
  void Take(ViewId& value);
  void Take(BitStream& value);
  template <class T>
  void Take(std::vector<T>& values) {
    for (std::size_t left = TakeCount(); left > 0; --left) values.push_back(Read<T>());
  }
  template <class T>
  void Take(std::optional<T>& value) {
    if (Read<bool>()) value = Read<T>();
  }

  void PutCount(std::size_t count);
  std::size_t TakeCount();
  void PutNumber(Tag tag, std::int64_t number);
  template <class Integer>
  Integer TakeNumber(Tag tag);
  void PutRaw(Tag tag, const void* data, std::size_t size);
  void TakeRaw(Tag tag, void* data, std::size_t size);
  void PutBlock(Tag tag, std::span<const std::uint8_t> block);
  std::span<const std::uint8_t> TakeBlock(Tag tag);
  std::span<const std::uint8_t> TakeBytes(std::size_t count);
  void Expect(Tag tag);

  std::vector<std::uint8_t> bytes;
  std::size_t position = 0;
};

}  // namespace vorrak
