#include "common/images/network_image_resolver.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/services/image_cache_manager.h"
#include "sync_wait.h"

namespace {

QByteArray resolverPng() {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QByteArray kResolverSvg =
    QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");

// A picture host on a loopback port. Each path answers HEAD with `head` (a content type, or
// nothing for a failing HEAD) and GET with `body` served as `getType`; it counts the requests.
class ResolverTestHost {
public:
    struct Path {
        std::optional<QByteArray> head;
        QByteArray body;
        QByteArray getType = "application/octet-stream";
    };

    ResolverTestHost() {
        server_.route("/<arg>", [this](const QString& name, const QHttpServerRequest& request) {
            const bool head = request.method() == QHttpServerRequest::Method::Head;
            ++counts_[(head ? QStringLiteral("HEAD ") : QStringLiteral("GET ")) + name];
            for (const auto& [k, v] : request.headers()) {
                if (k.compare("authorization", Qt::CaseInsensitive) == 0) sawAuthorization = true;
            }
            const Path path = paths.value(name);
            if (head) {
                if (!path.head) {
                    return QHttpServerResponse(
                        QHttpServerResponder::StatusCode::InternalServerError);
                }
                QHttpServerResponse r(*path.head, QByteArray());
                return r;
            }
            if (path.body.isEmpty()) {
                return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
            }
            return QHttpServerResponse(path.getType, path.body);
        });
        port_ = server_.listen(QHostAddress::LocalHost);
    }

    QString url(const QString& name) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(name);
    }
    int count(const QString& what) const { return counts_.value(what); }

    QMap<QString, Path> paths;
    bool sawAuthorization = false;

private:
    QHttpServer server_;
    quint16 port_ = 0;
    QMap<QString, int> counts_;
};

class NetworkImageResolverTest : public ::testing::Test {
protected:
    NetworkImageResolverTest()
        : cache_(ImageCacheConfig{.baseDirectory = dir_.path()}),
          resolver_(NetworkImageResolver::Config{.maxBodyBytes = 2048, .maxResolutions = 3},
                    &cache_) {}

    ResolvedImage resolve(const QString& name, bool useCache = false) {
        return syncWait(resolver_.resolve(host_.url(name), useCache));
    }

    QTemporaryDir dir_;
    ImageCacheManager cache_;
    NetworkImageResolver resolver_;
    ResolverTestHost host_;
};

}  // namespace

TEST(NetworkImageResolverRulesTest, TypesByNameAndByContent) {
    using R = NetworkImageResolver;
    EXPECT_EQ(R::normalizeMimeType(QStringLiteral(" Image/SVG+xml ; charset=utf-8")),
              QStringLiteral("image/svg+xml"));
    EXPECT_FALSE(R::normalizeMimeType(QStringLiteral(" ;x")));
    for (const char* address : {"https://cdn.x.vn/a/photo.png?v=3", "http://x.vn/p.JPG",
                                "http://x.vn/p.webp", "http://x.vn/p.gif", "http://x.vn/p.bmp"}) {
        EXPECT_TRUE(R::isBitmapType(R::mimeTypeByName(R::pathOf(QString::fromUtf8(address)))))
            << address;
    }
    // The query does not count, the path does.
    EXPECT_FALSE(R::isBitmapType(R::mimeTypeByName(R::pathOf("http://x.vn/img?f=a.png"))));
    EXPECT_TRUE(R::isSvgType(R::mimeTypeByName(R::pathOf("http://x.vn/logo.svg"))));
    EXPECT_FALSE(R::mimeTypeByName(R::pathOf("http://x.vn/image/42")));
    EXPECT_TRUE(R::isBitmapType(R::mimeTypeByContent(QStringLiteral("/image/42"), resolverPng())));
    EXPECT_TRUE(R::looksLikeSvg(QByteArray("\xEF\xBB\xBF<SVG\nviewBox='0 0 1 1'>")));
    EXPECT_TRUE(R::looksLikeSvg("<?xml version='1.0'?><svg>"));
    EXPECT_FALSE(R::looksLikeSvg("<svgfoo/>"));
    EXPECT_FALSE(R::looksLikeSvg(QByteArray(4096, ' ') + "<svg>"));  // beyond the first 4096
    EXPECT_EQ(R::cacheKey(true, "http://a/b"), QStringLiteral("true:http://a/b"));
    for (const char* address :
         {"file:///etc/passwd", "qrc:/x.png", "ftp://x/y.png", "", "x.png", "http:///nohost.png"}) {
        EXPECT_FALSE(R::isWebAddress(QString::fromUtf8(address))) << address;
    }
}

TEST_F(NetworkImageResolverTest, ResolvesByHeadThenByContent) {
    host_.paths[QStringLiteral("logo")] = {QByteArray("image/svg+xml; charset=utf-8"),
                                           kResolverSvg};
    host_.paths[QStringLiteral("blob")] = {QByteArray("application/octet-stream"),
                                           QByteArray("\xEF\xBB\xBF<svg ") + kResolverSvg.mid(5)};
    host_.paths[QStringLiteral("headless")] = {std::nullopt, resolverPng(), "image/png"};

    const ResolvedImage logo = resolve(QStringLiteral("logo"));
    EXPECT_EQ(logo.type, ResolvedImageType::svg);
    EXPECT_FALSE(logo.bytes);  // the SVG view fetches it itself
    EXPECT_EQ(host_.count(QStringLiteral("GET logo")), 0);

    const ResolvedImage blob = resolve(QStringLiteral("blob"));
    EXPECT_EQ(blob.type, ResolvedImageType::svg);
    ASSERT_TRUE(blob.bytes);
    EXPECT_TRUE(blob.bytes->contains("<svg"));

    const ResolvedImage headless = resolve(QStringLiteral("headless"));
    EXPECT_EQ(headless.type, ResolvedImageType::bitmap);
    EXPECT_TRUE(headless.bytes);
    EXPECT_EQ(host_.count(QStringLiteral("HEAD headless")), 1);

    // Remembered without the bytes.
    const auto cached =
        resolver_.cachedResolution(NetworkImageResolver::cacheKey(false, host_.url("blob")));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->type, ResolvedImageType::svg);
    EXPECT_FALSE(cached->bytes);
    EXPECT_FALSE(host_.sawAuthorization);
}

TEST_F(NetworkImageResolverTest, AnExtensionThatNamesABitmapNeedsNoHead) {
    host_.paths[QStringLiteral("photo.png")] = {QByteArray("image/png"), resolverPng(),
                                                "image/png"};
    const QString address = host_.url(QStringLiteral("photo.png")) + QStringLiteral("?v=2");
    ASSERT_TRUE(NetworkImageResolver::isBitmapType(
        NetworkImageResolver::mimeTypeByName(NetworkImageResolver::pathOf(address))));
    // What the bitmap view does for it: one GET.
    const QByteArray bytes = syncWait(resolver_.loadBytes(address));
    EXPECT_FALSE(QImage::fromData(bytes).isNull());
    EXPECT_EQ(host_.count(QStringLiteral("HEAD photo.png")), 0);
    EXPECT_EQ(host_.count(QStringLiteral("GET photo.png")), 1);
}

TEST_F(NetworkImageResolverTest, UnknownContentIsInvalidAndAskedAgain) {
    host_.paths[QStringLiteral("note")] = {QByteArray("application/octet-stream"),
                                           QByteArray("just some text")};
    host_.paths[QStringLiteral("page")] = {QByteArray("text/html"), QByteArray("<html>")};
    EXPECT_EQ(resolve(QStringLiteral("note")).type, ResolvedImageType::invalid);
    EXPECT_EQ(resolve(QStringLiteral("note")).type, ResolvedImageType::invalid);
    EXPECT_EQ(host_.count(QStringLiteral("HEAD note")), 2);
    EXPECT_EQ(resolver_.resolutionCount(), 0);
    EXPECT_EQ(resolve(QStringLiteral("page")).type, ResolvedImageType::invalid);
    EXPECT_EQ(host_.count(QStringLiteral("GET page")), 0);  // a named other type is not sniffed
    EXPECT_EQ(resolve(QStringLiteral("missing")).type, ResolvedImageType::invalid);
}

TEST_F(NetworkImageResolverTest, TwoViewsOfOneAddressShareOneHeadAndOneGet) {
    host_.paths[QStringLiteral("shared")] = {QByteArray("binary/octet-stream"), kResolverSvg};
    auto a = resolver_.resolve(host_.url(QStringLiteral("shared")), false);
    auto b = resolver_.resolve(host_.url(QStringLiteral("shared")), false);
    EXPECT_EQ(syncWait(std::move(a)).type, ResolvedImageType::svg);
    EXPECT_EQ(syncWait(std::move(b)).type, ResolvedImageType::svg);
    EXPECT_EQ(host_.count(QStringLiteral("HEAD shared")), 1);
    EXPECT_EQ(host_.count(QStringLiteral("GET shared")), 1);
    // The decision is remembered: a third view asks nothing.
    EXPECT_TRUE(resolver_.cachedResolution(
        NetworkImageResolver::cacheKey(false, host_.url(QStringLiteral("shared")))));
}

TEST_F(NetworkImageResolverTest, TheLeastRecentlyUsedDecisionGoesPastTheLimit) {
    EXPECT_EQ(NetworkImageResolver::Config().maxResolutions, 200);
    for (const char* name : {"e1", "e2", "e3", "e4"}) {
        host_.paths[QString::fromUtf8(name)] = {QByteArray("image/png"), resolverPng()};
    }
    const auto key = [&](const char* name) {
        return NetworkImageResolver::cacheKey(false, host_.url(QString::fromUtf8(name)));
    };
    resolve(QStringLiteral("e1"));
    resolve(QStringLiteral("e2"));
    resolve(QStringLiteral("e3"));
    ASSERT_TRUE(resolver_.cachedResolution(key("e1")));  // e1 is now the most recent
    resolve(QStringLiteral("e4"));
    EXPECT_EQ(resolver_.resolutionCount(), 3);
    EXPECT_FALSE(resolver_.cachedResolution(key("e2")));
    EXPECT_TRUE(resolver_.cachedResolution(key("e1")));
}

TEST_F(NetworkImageResolverTest, RefusesOversizedBodiesAndNonWebAddresses) {
    host_.paths[QStringLiteral("big")] = {QByteArray("application/octet-stream"),
                                          QByteArray("<svg>") + QByteArray(4096, ' ')};
    EXPECT_EQ(resolve(QStringLiteral("big")).type, ResolvedImageType::invalid);
    EXPECT_THROW(syncWait(resolver_.loadBytes(host_.url(QStringLiteral("big")))),
                 NetworkImageException);
    for (const char* address : {"file:///etc/hosts", "qrc:/resources/x.svg", ""}) {
        EXPECT_EQ(syncWait(resolver_.resolve(QString::fromUtf8(address), false)).type,
                  ResolvedImageType::invalid)
            << address;
        EXPECT_THROW(syncWait(resolver_.loadBytes(QString::fromUtf8(address))),
                     NetworkImageException);
    }
}

TEST_F(NetworkImageResolverTest, CachedSvgFileThatWentIsResolvedAgain) {
    host_.paths[QStringLiteral("drawing.svg")] = {QByteArray("image/svg+xml"), kResolverSvg,
                                                  "image/svg+xml"};
    const ResolvedImage first = resolve(QStringLiteral("drawing.svg"), true);
    ASSERT_EQ(first.type, ResolvedImageType::svg);
    ASSERT_TRUE(first.file);
    const QString key = NetworkImageResolver::cacheKey(true, host_.url("drawing.svg"));
    EXPECT_TRUE(resolver_.cachedResolution(key));
    ASSERT_TRUE(QFile::remove(*first.file));
    EXPECT_FALSE(resolver_.cachedResolution(key));
    cache_.removeFile(host_.url(QStringLiteral("drawing.svg")));
    const ResolvedImage again = resolve(QStringLiteral("drawing.svg"), true);
    EXPECT_EQ(again.type, ResolvedImageType::svg);
    EXPECT_TRUE(again.file && QFile::exists(*again.file));
    EXPECT_EQ(host_.count(QStringLiteral("GET drawing.svg")), 2);
}
