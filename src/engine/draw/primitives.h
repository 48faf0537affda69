// The solids that meshes are made of. Each is centred on the origin and stands along y, unless its points are
// given.
#pragma once

#include <span>
#include <vector>

#include "engine/math.h"

namespace vorrak::primitives {

// Convex, and clockwise from outside.
using Face = std::vector<Vec3>;
using Solid = std::vector<Face>;

Solid Box(Vec3 size, float bevel);
// Only the top of a box, sloping down to its foot over `bevel`.
Solid Tile(Vec3 size, float bevel);
// A ramp that is highest at the back.
Solid Wedge(Vec3 size);
Solid Cylinder(Vec3 size, int sides, float bevel);
Solid Cone(Vec3 size, int sides);
Solid Sphere(Vec3 size, int sides);
Solid Crystal(Vec3 size, int sides);
// `size` is the outer diameter, the height and the thickness. Less than 360 degrees is centred on forward.
Solid Ring(Vec3 size, int sides, float arc);
// Turns (radius, height) points, from the bottom up, about y.
Solid Lathe(std::span<const Vec2> profile, int sides);
// An outline in the xy plane, thickened along z. With a bevel its rim is a cutting edge.
Solid Plate(std::span<const Vec2> outline, float depth, float bevel);

}  // namespace vorrak::primitives
