#include "common/controls/images/c_avatar.h"
#include "common/controls/images/c_image.h"
#include "common/controls/text/c_html_text.h"
#include "common/images/network_image_resolver.h"
#include "common/services/image_cache_manager.h"
#include "kit_window_test.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cmath>

namespace {
class PicturesTest : public KitWindowTest {
protected:
    void SetUp() override {
        KitWindowTest::SetUp();
        CImage::setResolver(&resolver);
    }
    void TearDown() override {
        CImage::setResolver(nullptr);
        KitWindowTest::TearDown();
    }
    QTemporaryDir dir;
    ImageCacheManager cache{ImageCacheConfig{.baseDirectory = dir.path()}};
    NetworkImageResolver resolver{NetworkImageResolver::Config{}, &cache};
};
}  // namespace

TEST_F(PicturesTest, FramingAndSourceChoice) {
    CImage both({.imageUrl = QStringLiteral("http://127.0.0.1:9/a.png"),
                 .imageFile = QStringLiteral("/tmp/none.png"),
                 .width = 40,
                 .height = 40});
    EXPECT_EQ(both.source(), CImage::Source::network);  // the file is ignored

    CImage round({.width = 40, .height = 40, .isRounded = true, .isCircle = true});
    EXPECT_EQ(round.innerRadius(), 10000);
    CImage bordered({.width = 40, .height = 40, .isRounded = true, .hasBorder = true});
    EXPECT_EQ(bordered.innerRadius(), 6);
    EXPECT_EQ(bordered.frameRadius(), 7);

    struct Glyph {
        double available, box;
    };
    for (const Glyph g : {Glyph{30, 16}, Glyph{100, 35}, Glyph{10, 10}}) {
        EXPECT_DOUBLE_EQ(CImage::placeholderGlyphBox({g.available, g.available}).width(), g.box)
            << g.available;
    }
    CImage nothing({.width = 50});
    EXPECT_EQ(nothing.source(), CImage::Source::empty);
    EXPECT_EQ(nothing.sizeHint(), QSize(50, 50));
    EXPECT_NE(nothing.placeholderView(), nullptr);
}

TEST_F(PicturesTest, AnEmptyAddressEndsInTheErrorView) {
    bool customError = false;
    CImage empty({.imageUrl = QString(), .width = 40, .height = 40, .errorView = [&] {
                      customError = true;
                      return new QWidget;
                  }});
    kitProcessEvents();
    ASSERT_NE(empty.networkView(), nullptr);
    EXPECT_EQ(empty.networkView()->stage(), ResolvedNetworkImage::Stage::failed);
    EXPECT_TRUE(customError);
}

TEST_F(PicturesTest, LocalFilesDrawAndUnreadableOnesFail) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::green);
    const QString path = dir.filePath(QStringLiteral("green.png"));
    ASSERT_TRUE(image.save(path));
    std::unique_ptr<CImage> good(CImage::file(path, 20, 20));
    EXPECT_EQ(good->placeholderView(), nullptr);
    std::unique_ptr<CImage> bad(CImage::file(dir.filePath(QStringLiteral("missing.png")), 20, 20));
    EXPECT_NE(bad->placeholderView(), nullptr);
}

TEST_F(PicturesTest, BoxFitTable) {
    const QRectF box(0, 0, 100, 50);
    const QSizeF square(20, 20);
    EXPECT_EQ(boxFitRect(BoxFit::fill, square, box), box);
    EXPECT_EQ(boxFitRect(BoxFit::contain, square, box), QRectF(25, 0, 50, 50));
    EXPECT_EQ(boxFitRect(BoxFit::cover, square, box), QRectF(0, -25, 100, 100));
    EXPECT_EQ(boxFitRect(BoxFit::fitWidth, square, box), QRectF(0, -25, 100, 100));
    EXPECT_EQ(boxFitRect(BoxFit::none, square, box), QRectF(40, 15, 20, 20));
}

TEST_F(PicturesTest, AvatarAddresses) {
    const std::optional<QString> host = QStringLiteral("https://img.shop.vn");
    EXPECT_EQ(CAvatar::resolveUrl(QStringLiteral("u/1.png"), host),
              QStringLiteral("https://img.shop.vn/u/1.png"));
    EXPECT_FALSE(CAvatar::resolveUrl(QStringLiteral("u/1.png"), std::nullopt));
    EXPECT_FALSE(CAvatar::resolveUrl(QStringLiteral("u/1.png"), QStringLiteral(" ")));
    EXPECT_FALSE(CAvatar::resolveUrl(QStringLiteral("  "), host));
    EXPECT_EQ(CAvatar::resolveUrl(QStringLiteral("https://cdn.x/p.png"), std::nullopt),
              QStringLiteral("https://cdn.x/p.png"));
    CAvatar fallback({.url = QStringLiteral("u/1.png"), .size = 40});
    EXPECT_FALSE(fallback.address());
    EXPECT_EQ(fallback.image(), nullptr);
    EXPECT_EQ(fallback.defaultAsset(), QStringLiteral("assets/svg/person_circle.svg"));
}

TEST_F(PicturesTest, HtmlNeverLoadsLocalResourcesNorFollowsLinks) {
    QImage dot(2, 2, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    QList<QUrl> tapped;
    CHtmlText html(QStringLiteral("<p>Khuyến mãi <a href='https://x.vn/km'>xem</a></p>"),
                   [&](const QUrl& u) { tapped << u; });
    for (const char* name : {"file:///etc/hosts", "qrc:/resources/assets/svg/info.svg",
                             "https://x.vn/a.png", "/etc/hosts"}) {
        EXPECT_FALSE(
            html.loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name)))
                .isValid())
            << name;
    }
    EXPECT_FALSE(html.loadResource(QTextDocument::StyleSheetResource,
                                   QUrl(QStringLiteral("file:///tmp/x.css")))
                     .isValid());
    const QUrl inline_(QStringLiteral("data:image/png;base64,") +
                       QString::fromLatin1(png.toBase64()));
    EXPECT_TRUE(html.loadResource(QTextDocument::ImageResource, inline_).isValid());
    EXPECT_FALSE(html.openLinks());
    emit html.anchorClicked(QUrl(QStringLiteral("https://x.vn/km")));
    EXPECT_EQ(tapped, QList<QUrl>{QUrl(QStringLiteral("https://x.vn/km"))});
    EXPECT_TRUE(html.source().isEmpty());
    EXPECT_TRUE(html.toPlainText().contains(QStringLiteral("Khuyến mãi")));
}
