#include <gtest/gtest.h>

#include "media/scene/MeshBuilder.h"
#include "media/scene/Wrap.h"

using nx::TVector;
using nx::TWrap;
using nx::TWrapType;

TEST(Wrap, FlatWrapProjectsAcrossItsZAxis) {
  struct Case {
    TVector z, y, origin;
    float ou, ov, su, sv;
    TVector point;
    float u, v;
  };
  const Case cases[] = {
      // Looking along +z with y up: x runs right along u, y up against v.
      {{0, 0, 1}, {0, 1, 0}, {0, 0, 0}, 0, 0, 1, 1, {0.25f, 0.5f, 9}, 0.25f, -0.5f},
      {{0, 0, 1}, {0, 1, 0}, {1, 1, 0}, 0.5f, 0.5f, 2, 2, {1.25f, 1, 0}, 1.0f, 0.5f},
      // The game's floor wrap: z (0, 1, 0), y (0, -1, 0) are parallel; laid from above,
      // +x along u and +z up the picture, tiled once every 1 / scale units.
      {{0, 1, 0}, {0, -1, 0}, {0, 0, 0}, 0, 0, 0.001f, 0.001f, {500, -300, 250}, 0.5f, -0.25f},
      {{0, 1, 0}, {0, -1, 0}, {0, 0, 0}, 0, 0, 0.001f, 1, {2000, 0, 0}, 2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    TWrap wrap(TWrapType::Flat, nullptr, c.origin, c.z, c.y, c.ou, c.ov, c.su, c.sv);
    float u = 0, v = 0;
    wrap.Map(c.point, u, v);
    EXPECT_NEAR(u, c.u, 1e-5);
    EXPECT_NEAR(v, c.v, 1e-5);
  }
}

TEST(Wrap, SphereWrapByLongitudeAndLatitude) {
  TWrap wrap(TWrapType::Sphere, nullptr, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 0, 1, 1);
  struct Case {
    TVector p;
    float u, v;
  };
  const Case cases[] = {
      {{0, 0, 5}, 0.5f, 0.5f},   // on the equator straight ahead
      {{5, 0, 0}, 0.75f, 0.5f},  // a quarter turn round
      {{-5, 0, 0}, 0.25f, 0.5f},
      {{0, 5, 0}, 0.5f, 0.0f},  // the pole along y is the top of the picture
      {{0, -5, 0}, 0.5f, 1.0f},
      {{0, 0, 0}, 0.5f, 0.5f},  // the centre itself: no division by zero
  };
  for (const Case& c : cases) {
    float u = -1, v = -1;
    wrap.Map(c.p, u, v);
    EXPECT_NEAR(u, c.u, 1e-5) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_NEAR(v, c.v, 1e-5);
  }
  // The explosion's wrap has parallel axes too; it still covers the sphere.
  TWrap game(TWrapType::Sphere, nullptr, {0, 0, 0}, {0, 1, 0}, {0, -1, 0}, 0, 0, 1, 1);
  float u = 0, v = 0;
  game.Map({0, 0, 1}, u, v);
  EXPECT_NEAR(v, 0.0f, 1e-5);
  EXPECT_TRUE(std::isfinite(u));
}

TEST(Wrap, ApplyWritesEveryVertex) {
  nx::TMeshBuilder mesh;
  mesh.AddVertex(0, 0, 0);
  mesh.AddVertex(100, 0, 100);
  TWrap wrap(TWrapType::Flat, nullptr, {0, 0, 0}, {0, 1, 0}, {0, -1, 0}, 0, 0, 0.01f, 0.01f);
  wrap.Apply(mesh);
  EXPECT_NEAR(mesh.TexCoords()[1].u, 1.0f, 1e-5);
  EXPECT_NEAR(mesh.TexCoords()[1].v, -1.0f, 1e-5);
}
