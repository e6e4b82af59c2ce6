#pragma once
// Primitive shapes for the models: bodies of revolution, thin slabs (fins, planes,
// blades), upright prisms with a capped top (sails), spheres and flat grids.
#include <utility>
#include <vector>

#include "tools/makedata/MeshData.h"

namespace nx {

// Revolves a profile of (z, radius) points, stern to bow, about the z axis.
// Texture u runs along the body (0..1 over the profile), v around it.
TMeshData Revolve(const std::vector<std::pair<double, double>>& profile, int segments, int material,
                  double x_squash = 1.0, double y_squash = 1.0);

// A four-cornered slab with flat faces: root and tip edges (leading, trailing),
// thickness across `across`.
TMeshData Slab(TVec3 root_lead, TVec3 root_trail, TVec3 tip_lead, TVec3 tip_trail, TVec3 across,
               double thickness, int material);

// An upright prism over a closed outline in the x-z plane (counter-clockwise seen
// from above or not: faces are oriented outward), from y0 up to y1, top capped.
TMeshData Prism(const std::vector<std::pair<double, double>>& outline, double y0, double y1,
                int material);

// A stadium outline (two half circles joined) of given length along z and width.
std::vector<std::pair<double, double>> Stadium(double length, double width, int points);

TMeshData Sphere(double radius, int rings, int segments, int material);

// A flat grid facing up (+y) at height y, side by side, texture repeated `tiles` times.
TMeshData FlatGrid(double side, double y, int cells, double tiles, int material);

}  // namespace nx
