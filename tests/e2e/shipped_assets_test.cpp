// Every template and scene file shipped under assets/ loads without a problem; new ones are picked
// up as they are added. This program links every layer, so every component type is known.
#include "support/temp_assets.hpp"

TEST(ShippedAssets, EveryTemplateAndSceneFileLoads) { AssetsTest::ExpectEveryShippedAssetLoads(); }
