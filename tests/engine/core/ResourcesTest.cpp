/*
 * Loads sprites and texts from the real asset folder by paths without extensions; missing ones
 * come back empty rather than failing.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"

namespace {

TEST(Resources, SpritesTextsAndFoldersOfTheShippedAssets) {
  engine::Resources r(TESS_ASSET_DIR);
  auto block = r.LoadSprite("Textures/Block/block_red");
  ASSERT_TRUE(block);
  EXPECT_EQ(block->name, "block_red");
  EXPECT_EQ(block->size, (engine::Vec2{128, 128})) << "from the SVG's own size";
  EXPECT_EQ(r.LoadSprite("Textures/Block/block_red"), block) << "loaded once";
  EXPECT_FALSE(r.LoadSprite("Textures/Block/block_plaid"));

  auto all = r.LoadAllSprites("Textures/Block");
  // Counts the shipped files, so adding or removing a block texture means changing this number.
  ASSERT_EQ(all.size(), 14u);
  EXPECT_EQ(all.front()->name, "block_blue");
  EXPECT_EQ(all.back()->name, "star_violet");
  EXPECT_TRUE(r.LoadAllSprites("Textures/Nowhere").empty());

  EXPECT_TRUE(r.LoadText("KVSdk/Settings").has_value());
  EXPECT_FALSE(r.LoadText("KVSdk/Missing").has_value());
}

}  // namespace
