// The smoke pool: its switch, the texture condition, the 2047 limit with slot
// reuse, and a puff's growth, fade and end.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/environment/SmokeControl.h"

namespace {

TextureRef Texture() { return std::make_shared<nx::TTexture>(nullptr); }

TEST(SmokeControl, OffOrWithoutTextureNothingHappens) {
  TSmokeControl pool(nullptr, nullptr, nullptr);
  pool.Add(0, 0, 0, 0.5f, nullptr);
  EXPECT_EQ(pool.Used, 0);
  pool.On = false;
  pool.Add(0, 0, 0, 0.5f, Texture());
  EXPECT_EQ(pool.Used, 0);
  pool.On = true;
  pool.Add(0, 0, 0, 0.5f, Texture());
  ASSERT_EQ(pool.Used, 1);
  pool.On = false;
  pool.Advance(Texture());
  EXPECT_EQ(pool.Slots[0]->Age, 0);
}

TEST(SmokeControl, At2047PuffsFurtherRequestsAreDroppedUntilASlotFrees) {
  TSmokeControl pool(nullptr, nullptr, nullptr);
  const TextureRef texture = Texture();
  for (int i = 0; i < 2100; ++i) pool.Add(0, 0, 0, 0.5f, texture);
  EXPECT_EQ(pool.Used, 2047);
  EXPECT_EQ(pool.Slots[2047], nullptr);
  pool.Slots[10]->Alive = false;
  pool.Advance(texture);  // frees slot 10
  EXPECT_EQ(pool.Slots[10], nullptr);
  pool.Add(1, 2, 3, 0.5f, texture);
  ASSERT_NE(pool.Slots[10], nullptr);
  EXPECT_EQ(pool.Slots[10]->X, 1);
  EXPECT_EQ(pool.Used, 2047);
}

TEST(SmokeControl, PuffGrowsFadesAndEnds) {
  TSmokeControl pool(nullptr, nullptr, nullptr);
  const TextureRef texture = Texture();
  pool.Add(0, 0, 0, 0.5f, texture);
  TSmoke& puff = *pool.Slots[0];
  EXPECT_TRUE(puff.Mesh->GetTwoSided()) << "a puff faces away from the camera it looks at";
  for (int i = 0; i < 30; ++i) pool.Advance(texture);
  const nx::TBox box = puff.Mesh->GetBox();
  EXPECT_NEAR((box.Max.x - box.Min.x) / (0.5 * std::pow(1.5, 30)), 1, 1e-4);
  EXPECT_FLOAT_EQ(puff.Mesh->Materials()[0].Color.a, 0);
  EXPECT_TRUE(puff.Alive);
  pool.Advance(texture);  // the 31st: out of the scene
  EXPECT_FALSE(pool.Slots[0]->Alive);
  pool.Advance(texture);  // the 32nd: freed
  EXPECT_EQ(pool.Slots[0], nullptr);
}

}  // namespace
