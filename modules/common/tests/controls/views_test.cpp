#include "common/controls/buttons/c_button.h"
#include "common/controls/decoration/badge_decoration.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/text/c_text.h"
#include "kit_test_support.h"

#include <QImage>
#include <QPainter>

#include <memory>

class ViewsTest : public KitTest {};

TEST_F(ViewsTest, IconNamesForTheTrail) {
    EXPECT_EQ(CIconSpec::svg(QStringLiteral("assets/svg/filter.svg")).name(),
              QStringLiteral("svg_icon_filter"));
    EXPECT_EQ(CIconSpec::glyph(MaterialIcons::edit).name(),
              QStringLiteral("material_icon_") + QString::number(0xe3c9));
    EXPECT_EQ(CIconSpec{}.name(), QString());
    const CIconSpec sized = CIconSpec::glyph(MaterialIcons::add, 24).copyWith({.width = 30});
    EXPECT_EQ(sized.width, 30);
    EXPECT_EQ(sized.height, 24);
    EXPECT_EQ(sized.iconData, MaterialIcons::add);
}

TEST_F(ViewsTest, IconSizes) {
    CIcon none(CIconSpec{});
    EXPECT_EQ(none.sizeHint(), QSize(0, 0));
    CIconSpec both = CIconSpec::svg(QStringLiteral("assets/svg/info.svg"), 40, 40);
    both.iconData = MaterialIcons::info;
    both.width = 18;
    CIcon glyphWins(both);
    EXPECT_EQ(glyphWins.sizeHint(), QSize(18, 18));
    EXPECT_TRUE(KitSvg::exists(QStringLiteral("assets/svg/info.svg")));
    EXPECT_NE(KitSvg::renderer(QStringLiteral("assets/svg/check_rounded.svg")), nullptr);
    EXPECT_EQ(KitSvg::renderer(QStringLiteral("assets/svg/no_such.svg")), nullptr);
}

TEST_F(ViewsTest, TintedSvgTakesTheColourThroughItsShape) {
    const QImage img =
        KitSvg::render(QStringLiteral("assets/svg/cancel.svg"), QSizeF(24, 24), QColor(Qt::red));
    int red = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() > 200) {
                EXPECT_EQ(c.rgb(), QColor(Qt::red).rgb());
                ++red;
            }
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);
}

TEST_F(ViewsTest, LoadMoreRowOrColumn) {
    std::unique_ptr<CLoading> below(CLoading::more());
    EXPECT_EQ(below->maximumHeight(), 56);
    EXPECT_FALSE(below->vertical());
    std::unique_ptr<CLoading> beside(CLoading::more(true));
    EXPECT_EQ(beside->maximumWidth(), 56);
    CLoading withMessage(QStringLiteral("Đang tải"));
    EXPECT_EQ(withMessage.type(), CLoadingType::standard);
    EXPECT_NE(kitFind<CText>(&withMessage, [](CText* t) { return t->text() == "Đang tải"; }),
              nullptr);
}

TEST_F(ViewsTest, ErrorViewRetriesOnlyWhenAsked) {
    int retries = 0;
    CError withRetry(QStringLiteral("Mất kết nối"), [&retries] { ++retries; });
    CButton* retry = kitFind<CButton>(&withRetry, [](CButton*) { return true; });
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->label(), QStringLiteral("Thử lại"));
    EXPECT_EQ(retry->maximumWidth(), 150);
    retry->tap();
    EXPECT_EQ(retries, 1);
    CText* message = kitFind<CText>(&withRetry, [](CText* t) { return t->maxLines() == 3; });
    ASSERT_NE(message, nullptr);
    CError bare(QStringLiteral("Lỗi"));
    EXPECT_EQ(kitFind<CButton>(&bare, [](CButton*) { return true; }), nullptr);
}

TEST_F(ViewsTest, LoaderDotsFollowEachOther) {
    // Each dot is a fifth of a cycle behind the one before it.
    EXPECT_NEAR(CThreeBounce::dotScale(1, 0.45), CThreeBounce::dotScale(0, 0.25), 1e-9);
    EXPECT_NEAR(CThreeBounce::dotScale(0, 0.25), 1.0, 1e-9);
    EXPECT_NEAR(CThreeBounce::dotScale(0, 0.75), 0.0, 1e-9);
}

TEST_F(ViewsTest, TriangleBadgeFillsTheTopRightCorner) {
    auto paint = [](double radius) {
        QImage img(60, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        BadgePainter{QColor(Qt::red), radius}.paint(&p, QRectF(0, 0, 60, 40));
        return img;
    };
    const QImage sharp = paint(0);
    EXPECT_EQ(sharp.pixelColor(59, 0).rgb(), QColor(Qt::red).rgb());   // the corner itself
    EXPECT_EQ(sharp.pixelColor(57, 10).rgb(), QColor(Qt::red).rgb());  // below the hypotenuse's top
    EXPECT_EQ(sharp.pixelColor(47, 10).rgb(), QColor(Qt::white).rgb());  // left of it
    EXPECT_EQ(sharp.pixelColor(59, 20).rgb(), QColor(Qt::white).rgb());  // below the badge
    const QImage rounded = paint(6);
    EXPECT_EQ(rounded.pixelColor(59, 0).rgb(), QColor(Qt::white).rgb());  // cut by the corner

    QImage empty(10, 10, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::white);
    QPainter p(&empty);
    BadgePainter{QColor(Qt::red), 0}.paint(&p, QRectF(5, 5, 0, 0));
    p.end();
    EXPECT_EQ(empty.pixelColor(5, 5).rgb(), QColor(Qt::white).rgb());
}
