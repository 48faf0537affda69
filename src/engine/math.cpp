/*
 * Interpolation, damping, rotation and rounding helpers that give defined results for degenerate
 * input. Normalized turns a tiny vector into zero, and the rotation builders test for exactly that
 * zero before using an axis. Rotations treat +z as forward, and Euler angles are degrees about x,
 * y and z.
 */
#include "engine/math.h"

#include <cmath>

namespace vorrak {
namespace {

constexpr float kTinyLength = 1e-5f;

template <class T>
T Spring(T from, T to, T& velocity, float smoothTime, float deltaTime) {
  // Exact solution of a critically damped spring, so the frame rate hardly matters. From 10 to 0
  // at rest, with both times 1: omega is 2, decay 0.135, drift 20, and the result (10 + 20) *
  // 0.135 = 4.06. The lower bound keeps a zero smoothTime from dividing by zero.
  const float omega = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-omega * deltaTime);
  const T offset = from - to;
  const T drift = (velocity + offset * omega) * deltaTime;
  velocity = (velocity - drift * omega) * decay;
  const T remaining = (offset + drift) * decay;
  // A negative dot product means the target was passed: stop there instead of swinging back.
  if (glm::dot(remaining, offset) >= 0) return to + remaining;
  velocity = T(0);
  return to;
}

float WrapDegrees(float degrees) {
  // -90 gives -90 + 360 = 270. A tiny negative input can round up to 360 itself, which the next
  // line turns into 0.
  const float wrapped = degrees - 360 * std::floor(degrees / 360);
  return wrapped > 359.9999f ? 0 : wrapped;
}

Vec3 AnyPerpendicular(Vec3 direction) {
  // Close to the up axis the cross product with it would vanish, so forward takes its place.
  // Expects a unit direction.
  return Normalized(glm::cross(std::abs(direction.y) < 0.9f ? kUp : kForward, direction));
}

}  // namespace

float Lerp(float from, float to, float t) {
  return from + (to - from) * Clamp01(t);
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
  return from + (to - from) * Clamp01(t);
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
  return from + (to - from) * Clamp01(t);
}

Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Quat Nlerp(Quat from, Quat to, float t) {
  // A quaternion and its negative are the same rotation; flipping one takes the shorter way round.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - Clamp01(t)) + to * Clamp01(t));
}

Quat Slerp(Quat from, Quat to, float t) {
  return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.0f, to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const float distance = glm::distance(from, to);
  return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  // With 90 degrees to go and a step of 30, t is 1/3. The early return also avoids dividing by a
  // zero angle, given a step that is not negative.
  return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
  return Spring(from, to, velocity, smoothTime, deltaTime);
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
  return Spring(from, to, velocity, smoothTime, deltaTime);
}

Vec2 Normalized(Vec2 vector) {
  const float length = glm::length(vector);
  return length > kTinyLength ? vector / length : Vec2();
}

Vec3 Normalized(Vec3 vector) {
  const float length = glm::length(vector);
  return length > kTinyLength ? vector / length : Vec3();
}

Vec3 ClampLength(Vec3 vector, float maxLength) {
  return glm::length(vector) > maxLength ? Normalized(vector) * maxLength : vector;
}

bool IsFinite(Vec3 vector) {
  return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

bool IsFinite(Quat rotation) {
  return IsFinite(Vec3(rotation.x, rotation.y, rotation.z)) && std::isfinite(rotation.w);
}

bool Approximately(float a, float b) {
  // The tolerance grows with the values, about 0.001 at 1000. Without the floor, two zeros would
  // fail the strict comparison.
  const float floor = 8 * std::numeric_limits<float>::denorm_min();
  return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), floor);
}

bool Approximately(Vec3 a, Vec3 b) {
  return LengthSquared(a - b) < kTinyLength * kTinyLength;
}

bool Approximately(Color a, Color b) {
  return glm::distance(a.ToVec4(), b.ToVec4()) < kTinyLength;
}

// The turn about the up axis, then the right, then the forward one. Animations write this for every bone
// on every frame, so the product of the three single-axis turns is written out with the terms that are
// always zero left away; the rest are the same products, taken in the same order.
Quat FromEuler(Vec3 degrees) {
  const Vec3 half = glm::radians(degrees) * 0.5f;
  const float cosUp = std::cos(half.y), sinUp = std::sin(half.y);
  const float cosRight = std::cos(half.x), sinRight = std::sin(half.x);
  const float cosForward = std::cos(half.z), sinForward = std::sin(half.z);
  // Up, then right.
  const float w = cosUp * cosRight;
  const float x = cosUp * sinRight;
  const float y = sinUp * cosRight;
  // The sign comes from the quaternion product, where j times i is minus k.
  const float z = -(sinUp * sinRight);
  // Then forward.
  return Quat(w * cosForward - z * sinForward, x * cosForward + y * sinForward,
              y * cosForward - x * sinForward, w * sinForward + z * cosForward);
}

Vec3 ToEuler(Quat rotation) {
  const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
  // Horizontal length of the turned forward axis. Pitch stays within 90 degrees of level, so
  // looking 10 degrees up comes out as 350 after wrapping.
  const float level = std::hypot(axes[2].x, axes[2].z);
  Vec3 radians(std::atan2(-axes[2].y, level), 0, 0);
  if (level > 1e-4f) {
    radians.y = std::atan2(axes[2].x, axes[2].z);
    radians.z = std::atan2(axes[0].y, axes[1].y);
  } else {
    // Looking straight up or down, yaw and roll are the same turn.
    radians.y = std::atan2(-axes[0].z, axes[0].x);
  }
  const Vec3 degrees = glm::degrees(radians);
  return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == Vec3() ? Quat() : glm::angleAxis(glm::radians(degrees), unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3()) return {};
  const Vec3 x = Normalized(glm::cross(up, z));
  // Forward is parallel to `up`, so `up` cannot fix the roll.
  if (x == Vec3()) return FromToRotation(kForward, z);
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = Normalized(from);
  const Vec3 b = Normalized(to);
  const float cosine = glm::dot(a, b);
  // For opposite vectors both parts of the quaternion below shrink to nothing, so a half turn
  // about a perpendicular axis replaces it.
  if (cosine < -0.99999f) return AngleAxis(180, glm::cross(a, AnyPerpendicular(a)));
  // Normalizing halves the angle: at 90 degrees both parts have length 1, which is a half angle of
  // 45.
  return glm::normalize(Quat(1 + cosine, glm::cross(a, b)));
}

float Angle(Vec3 a, Vec3 b) {
  // atan2 stays accurate at small angles, where acos does not, and needs no unit vectors.
  return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float Angle(Quat a, Quat b) {
  const Quat turn = glm::conjugate(a) * b;
  return glm::degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

float DeltaAngle(float from, float to) {
  const float turn = WrapDegrees(to - from);
  // The short way, signed: 350 to 10 gives 20, and 10 to 350 gives 340 - 360 = -20.
  return turn > 180 ? turn - 360 : turn;
}

int Truncate(double value) {
  using Limits = std::numeric_limits<int>;
  // Converting NaN or an out-of-range double to int is undefined, so both are dealt with before
  // the cast.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int RoundHalfToEven(double value) {
  // Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4, where RoundHalfAway gives 3
  // and 4.
  return Truncate(std::nearbyint(value));
}

int RoundHalfAway(double value) {
  return Truncate(std::round(value));
}

}  // namespace vorrak
