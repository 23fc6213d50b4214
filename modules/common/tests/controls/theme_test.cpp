#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/theme/app_theme.h"
#include "common/controls/theme/kit_fonts.h"
#include "common/controls/theme/text_style.h"
#include "kit_test_support.h"

#include <QFile>
#include <QFontInfo>

class ThemeTest : public KitTest {};

// The registry is process-wide, so one test walks its whole life: default, light, dark.
TEST_F(ThemeTest, PaletteRegistryFollowsTheThemesFirstUse) {
    ThemeDataExtensions::resetForTests();
    EXPECT_EQ(AppColors::of(nullptr).primary, QColor::fromRgba(0xFFFF9F03));
    EXPECT_EQ(&radiantYellowTheme(), &baseWhiteTheme());
    ThemeDataExtensions::addAppColor(AppThemeType::light, AppColors::lightPalette());
    EXPECT_EQ(AppColors::of(nullptr).primary, QColor::fromRgba(0xFFFD9C1D));
    EXPECT_EQ(AppColors::current().appBar, QColor::fromRgba(0xFFFD9C1D));
    // The dark palette is registered but the light mode never returns it.
    EXPECT_TRUE(darkTheme().dark);
    ThemeDataExtensions::addAppColor(AppThemeType::dark, AppColors::darkPalette());
    EXPECT_EQ(AppColors::of(nullptr).primary, QColor::fromRgba(0xFFFD9C1D));
    // A second registration for a kind replaces the first.
    AppColors custom = AppColors::lightPalette();
    custom.primary = Qt::red;
    ThemeDataExtensions::addAppColor(AppThemeType::light, custom);
    EXPECT_EQ(AppColors::of(nullptr).primary, QColor(Qt::red));
    ThemeDataExtensions::addAppColor(AppThemeType::light, AppColors::lightPalette());
    AppColors::of(nullptr);
    EXPECT_EQ(appThemeTypeName(AppThemeType::dark), QStringLiteral("AppThemeType.dark"));
}

TEST_F(ThemeTest, TabletStartsAboveFourHundredFiftyPixels) {
    struct Case {
        int width;
        ScreenType expected;
    };
    for (const Case& c : {Case{320, ScreenType::mobile}, Case{450, ScreenType::mobile},
                          Case{451, ScreenType::tablet}, Case{1280, ScreenType::tablet}}) {
        WindowHost host;
        host.resize(c.width, 700);
        host.show();
        EXPECT_EQ(AppDimen::current().screenType, c.expected) << c.width;
        EXPECT_EQ(AppDimen::current().width, c.width);
        EXPECT_EQ(AppDimen::current().isLandscape, c.width > 700);
    }
}

TEST_F(ThemeTest, ReadableLabelColourFollowsLuminance) {
    EXPECT_EQ(readableTextColor(QColor::fromRgba(0xFFE5E5E5)), QColor::fromRgba(0xFF0A0A0A));
    EXPECT_EQ(readableTextColor(QColor::fromRgba(0xFF5347E3)), QColor(Qt::white));
    // The brand orange is darker than it looks: white on it.
    EXPECT_EQ(readableTextColor(QColor::fromRgba(0xFFFD9C1D)), QColor(Qt::white));
    EXPECT_EQ(readableTextColor(QColor::fromRgba(0xFFFFF3EB)), QColor::fromRgba(0xFF0A0A0A));
    EXPECT_EQ(readableTextColor(Qt::black), QColor(Qt::white));
}

TEST_F(ThemeTest, TextStylesUseTheKitFontsInLogicalPixels) {
    KitFonts::ensureLoaded();
    const QFont body = CTextStyle::body().font();
    EXPECT_EQ(body.pixelSize(), 16);
    EXPECT_EQ(body.weight(), QFont::Normal);
    EXPECT_EQ(CTextStyle::title().font().weight(), QFont::Medium);
    EXPECT_EQ(CTextStyle::caption().withSize(13).bold().font().pixelSize(), 13);
    EXPECT_FALSE(CTextStyle::bodyWithoutColor().color.has_value());
    EXPECT_EQ(CTextStyle::callout().grey().color, AppColors::current().grey);
    // Packaged fonts on this machine; elsewhere the kit falls back with a log line.
    if (QFile::exists(QStringLiteral(
            "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"))) {
        EXPECT_EQ(QFontInfo(body).family(), QStringLiteral("Roboto"));
    }
    if (QFile::exists(QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/"
                                     "MaterialIcons-Regular.ttf"))) {
        EXPECT_TRUE(KitFonts::hasIconFont());
    }
}
