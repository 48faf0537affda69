/*
 * Builds curves of four numbers over time and samples them. ReadFrom turns authored data into
 * keys, and the constructor sorts them and works out slopes for Smooth, which Sample then blends
 * between. `slopes` matches `keys` index by index and stays empty for other eases, so the keys
 * must not change after construction.
 */
#include "engine/curve.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/text.h"

namespace vorrak {
namespace {

float Eased(Ease ease, float t) {
  constexpr float kOvershoot = 1.7f;
  const float back = t - 1;
  switch (ease) {
    case Ease::Step:
      // Stays on the earlier key until the next one is reached.
      return 0;
    case Ease::In:
      return t * t * t;
    case Ease::Out:
      return 1 + back * back * back;
    case Ease::InOut:
      return t * t * (3 - 2 * t);
    case Ease::Back:
      // Starts at 0 and ends at 1, but rises to about 1.1 near t = 0.58 on the way.
      return 1 + back * back * ((kOvershoot + 1) * back + kOvershoot);
    default:
      return t;
  }
}

Vec4 ReadKeyValue(const Value& value) {
  if (value.IsBool()) return Vec4(value.AsBool() ? 1.0f : 0.0f);
  if (value.IsNumber()) return Vec4(value.AsFloat());
  if (value.IsString()) return FromValue<Color>(value).ToVec4();
  const std::vector<Value>& items = value.Items();
  if (items.size() > 4) value.Fail("a key has at most four numbers");
  // Numbers left out keep these values: [1, 0.5] reads as (1, 0.5, 0, 1). A single number or a
  // bool fills all four instead.
  Vec4 numbers(0, 0, 0, 1);
  for (std::size_t i = 0; i < items.size(); ++i) numbers[static_cast<int>(i)] = items[i].AsFloat();
  return numbers;
}

}  // namespace

Curve::Curve(std::vector<Key> unsorted, Ease ease) : keys(std::move(unsorted)), ease(ease) {
  // Stable, so keys at the same time stay in the order given. SlopeAt looks at neighbours and
  // needs the order settled first.
  std::ranges::stable_sort(keys, {}, &Key::time);
  if (ease != Ease::Smooth) return;
  slopes.reserve(keys.size());
  for (std::size_t index = 0; index < keys.size(); ++index) slopes.push_back(SlopeAt(index));
}

Curve Curve::Line(float fromTime, float fromValue, float toTime, float toValue) {
  return Curve({{fromTime, Vec4(fromValue)}, {toTime, Vec4(toValue)}}, Ease::Linear);
}

// The harmonic mean of the slopes on either side, and flat at the ends, peaks and troughs.
Vec4 Curve::SlopeAt(std::size_t index) const {
  if (index == 0 || index + 1 == keys.size()) return {};
  const Key& key = keys[index];
  // The lower bound avoids a division by zero between keys at the same time.
  const Vec4 before = (key.value - keys[index - 1].value) / std::max(key.time - keys[index - 1].time, 1e-6f);
  const Vec4 after = (keys[index + 1].value - key.value) / std::max(keys[index + 1].time - key.time, 1e-6f);
  Vec4 slope;
  for (int i = 0; i < 4; ++i) {
    // Slopes of 1 and 3 give 1.5, closer to the gentler side than their average of 2.
    if (before[i] * after[i] > 0) slope[i] = 2 * before[i] * after[i] / (before[i] + after[i]);
  }
  return slope;
}

Vec4 Curve::Sample(float time) const {
  if (keys.empty()) return {};
  // Written as a negation so that a time that is not a number also ends here.
  if (!(time >= keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;

  // Two keys or more are left here, and the last lies after `time`, so the search ends. It stops
  // past keys that share a time, so `span` is above 0.
  std::size_t next = 1;
  while (keys[next].time <= time) ++next;
  const Key& from = keys[next - 1];
  const Key& to = keys[next];
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  if (ease != Ease::Smooth) return glm::mix(from.value, to.value, Eased(ease, t));

  // Adds the slopes to the plain ease as a cubic Hermite curve. It is 0 at both keys, so the curve
  // still passes through them.
  const Vec4 bend = (slopes[next - 1] * (1 - t) - slopes[next] * t) * (span * t * (1 - t));
  return glm::mix(from.value, to.value, Eased(Ease::InOut, t)) + bend;
}

void Curve::ReadFrom(const Value& value, Reader&) {
  if (!value.IsMap()) {
    *this = value.IsNull() ? Curve() : Curve({{0, ReadKeyValue(value)}});
    return;
  }
  std::vector<Key> authored;
  Ease authoredEase = Ease::Smooth;
  for (const auto& [key, entry] : value.Members()) {
    if (key == "ease") {
      authoredEase = FromValue<Ease>(entry);
      continue;
    }
    const std::optional<float> time = ParseFloat(key);
    if (!time) entry.Fail("`" + key + "` is no time");
    // One true or false makes the whole curve step, unless an `ease` read later sets it again.
    if (entry.IsBool()) authoredEase = Ease::Step;
    authored.push_back({*time, ReadKeyValue(entry)});
  }
  *this = Curve(std::move(authored), authoredEase);
}

}  // namespace vorrak
