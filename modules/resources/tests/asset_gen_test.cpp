#include "resources/asset_gen.h"

#include <gtest/gtest.h>

TEST(AssetGen, PathsUnderTheResourcesPackage) {
    EXPECT_EQ(AssetGenImage::named("logo").path(), "assets/images/logo.png");
    EXPECT_EQ(SvgGenImage::named("setting").path(), "assets/svg/setting.svg");
    EXPECT_EQ(LottieGenImage::named("loading").path(), "assets/lottie/loading.json");
    EXPECT_EQ(SvgGenImage::assistant("mic").path(), "assets/assistant/mic.svg");
    EXPECT_EQ(AssetGenImage::assistant("kelvi").path(), "assets/assistant/kelvi.png");
    EXPECT_EQ(SvgGenImage::package(), "resources");
}
