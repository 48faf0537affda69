// Space is left-handed: x is right, y is up and z is forward. Angles are in degrees.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace vorrak {

// Vectors start at zero, quaternions and matrices at identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Vec4 ToVec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;
};

// An axis-aligned box.
struct Bounds {
  Vec3 center;
  Vec3 size;

  Vec3 Min() const { return center - size * 0.5f; }
  Vec3 Max() const { return center + size * 0.5f; }
};

struct Ray {
  Vec3 origin;
  Vec3 direction;

  Vec3 At(float distance) const { return origin + direction * distance; }
};

// Not-a-number counts as 0.
inline float Clamp01(float value) {
  return value > 0 ? std::min(value, 1.0f) : 0;
}

// These clamp `t` to 0..1; glm::mix does not.
float Lerp(float from, float to, float t);
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Color Lerp(Color from, Color to, float t);
Quat Nlerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
float InverseLerp(float from, float to, float value);

float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// A critically damped spring that arrives in about `smoothTime`. `velocity` carries over between calls.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime);

// Zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
Vec3 ClampLength(Vec3 vector, float maxLength);
inline float LengthSquared(Vec3 vector) {
  return glm::dot(vector, vector);
}
// The vector's part in the ground plane.
inline Vec3 Flat(Vec3 vector) {
  return {vector.x, 0, vector.z};
}
bool IsFinite(Vec3 vector);
bool IsFinite(Quat rotation);

// Within a millionth of the larger magnitude.
bool Approximately(float a, float b);
// Less than 0.00001 apart.
bool Approximately(Vec3 a, Vec3 b);
bool Approximately(Color a, Color b);

// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
// Each angle is in 0..360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
// Identity for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
float Angle(Vec3 a, Vec3 b);
float Angle(Quat a, Quat b);
// The shortest signed turn, in -180..180.
float DeltaAngle(float from, float to);

// Conversions to int that saturate, and give 0 for not-a-number, where a cast would be undefined.
int Truncate(double value);
int RoundHalfToEven(double value);
int RoundHalfAway(double value);

}  // namespace vorrak
