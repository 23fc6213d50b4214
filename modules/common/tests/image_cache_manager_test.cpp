#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <QCoro/QCoroTask>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "common/clock.h"
#include "common/services/image_cache_manager.h"
#include "sync_wait.h"

using namespace std::chrono_literals;

namespace {
class ImageCacheTest : public ::testing::Test {
protected:
    ImageCacheTest() {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        server.route("/img/<arg>", [this](const QString& name) {
            ++requests[name];
            if (failing) return QHttpServerResponse(QHttpServerResponder::StatusCode::InternalServerError);
            return QHttpServerResponse("image/png", png);
        });
        port = server.listen(QHostAddress::LocalHost);
    }

    QString url(const QString& name) const {
        return QStringLiteral("http://127.0.0.1:%1/img/%2").arg(port).arg(name);
    }
    ImageCacheConfig config(int maxObjects = 200, int concurrent = 10) const {
        ImageCacheConfig c;
        c.baseDirectory = dir.path();
        c.maxObjects = maxObjects;
        c.maxConcurrentDownloads = concurrent;
        return c;
    }

    QTemporaryDir dir;
    ManualClock clock;
    QByteArray png;
    QHttpServer server;
    quint16 port = 0;
    QHash<QString, int> requests;
    bool failing = false;
};
}  // namespace

TEST_F(ImageCacheTest, DownloadsOncePerAddressAndKeepsTheIndexAcrossRuns) {
    {
        ImageCacheManager cache(config(), &clock);
        // Three callers at once share one download.
        std::vector<QString> paths;
        auto get = [](ImageCacheManager& c, QString u, std::vector<QString>& out) -> QCoro::Task<void> {
            out.push_back(co_await c.getSingleFile(u));
        };
        auto a = get(cache, url("a.png"), paths);
        auto b = get(cache, url("a.png"), paths);
        const QString direct = syncWait(cache.getSingleFile(url("a.png")));
        ASSERT_EQ(paths.size(), 2u);
        EXPECT_EQ(paths[0], direct);
        EXPECT_EQ(requests["a.png"], 1);
        EXPECT_TRUE(direct.startsWith(cache.directory()));
        EXPECT_TRUE(direct.endsWith(".png"));
        // Named by a hash, not by the address.
        EXPECT_EQ(QFileInfo(direct).completeBaseName().size(), 40);
        EXPECT_EQ(QImageReader(direct).size(), QSize(400, 200));
    }
    ImageCacheManager again(config(), &clock);
    EXPECT_EQ(again.objectCount(), 1);
    syncWait(again.getSingleFile(url("a.png")));
    EXPECT_EQ(requests["a.png"], 1);
}

TEST_F(ImageCacheTest, StaleAfterSevenDaysAndServedStaleWhenTheRefreshFails) {
    ImageCacheManager cache(config(), &clock);
    const QString first = syncWait(cache.getSingleFile(url("s.png")));
    clock.advance(std::chrono::hours(24 * 7) - 1ms);
    syncWait(cache.getSingleFile(url("s.png")));
    EXPECT_EQ(requests["s.png"], 1);
    clock.advance(1ms);
    syncWait(cache.getSingleFile(url("s.png")));
    EXPECT_EQ(requests["s.png"], 2);

    clock.advance(std::chrono::hours(24 * 8));
    failing = true;
    EXPECT_EQ(syncWait(cache.getSingleFile(url("s.png"))), first);
    EXPECT_EQ(requests["s.png"], 3);
    EXPECT_THROW(syncWait(cache.getSingleFile(url("never.png"))), ImageCacheException);
    EXPECT_THROW(syncWait(cache.getSingleFile("file:///etc/passwd")), ImageCacheException);
}

TEST_F(ImageCacheTest, LimitsObjectsAndConcurrentDownloads) {
    ImageCacheManager cache(config(3, 2), &clock);
    std::vector<QCoro::Task<QString>> tasks;
    for (int i = 0; i < 5; ++i) tasks.push_back(cache.getSingleFile(url(QString("%1.png").arg(i))));
    for (auto& t : tasks) syncWait(std::move(t));
    EXPECT_EQ(cache.peakDownloads(), 2);
    EXPECT_EQ(cache.objectCount(), 3);
    EXPECT_FALSE(cache.cachedFile(url("0.png")).has_value());  // least recently used went first
    EXPECT_TRUE(cache.cachedFile(url("4.png")).has_value());
}

TEST_F(ImageCacheTest, ResizedVariantsKeepTheAspect) {
    ImageCacheManager cache(config(), &clock);
    const QString small = syncWait(cache.getResizedFile(url("r.png"), 100, 100));
    EXPECT_EQ(QImageReader(small).size(), QSize(100, 50));
    const QString again = syncWait(cache.getResizedFile(url("r.png"), 100, 100));
    EXPECT_EQ(again, small);
    EXPECT_EQ(requests["r.png"], 1);
    EXPECT_EQ(QImageReader(syncWait(cache.getResizedFile(url("r.png"), 0, 0))).size(), QSize(400, 200));
}
