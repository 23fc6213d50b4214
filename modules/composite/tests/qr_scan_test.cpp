#include "common/clock.h"
#include "common/composite/scanned_text.h"
#include "composite/image_camera_source.h"
#include "composite/qr_code_reader.h"
#include "composite/qr_overlay_geometry.h"
#include "composite/qr_scan_cubit.h"
#include "composite/qr_scan_view.h"
#include "qr_test_codes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
CameraCodeCapture qrCapture(QString text, QList<QPointF> corners, QSize size) {
    return {{{std::move(text), std::move(corners)}}, size};
}

const QList<QPointF> kQrSquare{{100, 50}, {200, 50}, {200, 150}, {100, 150}};

// Runs the event loop until `done` (worker reads come back through it); a wide margin, never a
// measured bound.
template <typename Pred>
bool qrWaitUntil(Pred done) {
    QDeadlineTimer deadline(30s);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}
}  // namespace

TEST(QrCodeReader, ReadsCodesFromAThirdPartyWriterAndCleansTheirText) {
    const QImage plain = qrTestCode(QStringLiteral("ORDER-1042"), 4, QSize(400, 300), QPoint(30, 40));
    const CameraCodeCapture capture = readBarcodes(plain);
    ASSERT_EQ(capture.codes.size(), 1);
    EXPECT_EQ(capture.codes[0].text, "ORDER-1042");
    EXPECT_EQ(capture.imageSize, QSize(400, 300));
    ASSERT_EQ(capture.codes[0].corners.size(), 4);
    for (const QPointF& c : capture.codes[0].corners) {
        EXPECT_GE(c.x(), 30);
        EXPECT_GE(c.y(), 40);
    }

    // A code carrying escape sequences and a long payload reaches nobody as it is.
    const QString hostile = QStringLiteral("A\x1b]0;x\x07\nB") + QString(1500, u'z');
    const CameraCodeCapture dirty = readBarcodes(qrTestCode(hostile, 3));
    ASSERT_EQ(dirty.codes.size(), 1);
    EXPECT_TRUE(dirty.codes[0].text.startsWith("A]0;x Bzz"));
    EXPECT_EQ(dirty.codes[0].text.size(), ScannedText::kMaxChars);

    EXPECT_TRUE(readBarcodes(QImage()).codes.isEmpty());
}

TEST(QrScanCubit, IgnoresCapturesWithoutAUsableCode) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    struct Case {
        const char* name;
        CameraCodeCapture capture;
    };
    const Case cases[] = {
        {"no code", {{}, QSize(640, 480)}},
        {"empty text", qrCapture("", kQrSquare, QSize(640, 480))},
        {"no corners", qrCapture("x", {}, QSize(640, 480))},
        {"zero image", qrCapture("x", kQrSquare, QSize(0, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QrScanCubit cubit(nullptr);
        cubit.onBarcodeDetected(c.capture);
        clock.advance(1s);
        EXPECT_EQ(cubit.state(), QrScanState{});
    }
}

TEST(QrScanCubit, AcceptsTheFirstCodeOncePerCycle) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    std::vector<QrScanCubit::Haptic> ticks;
    QrScanCubit::setHaptics([&](QrScanCubit::Haptic h) { ticks.push_back(h); });
    QrScanCubit cubit(nullptr);
    CameraCodeCapture two = qrCapture("first", kQrSquare, QSize(400, 200));
    two.codes.append({"second", kQrSquare});
    cubit.onBarcodeDetected(two);
    EXPECT_EQ(cubit.state().status, QrScanStatus::detected);
    EXPECT_EQ(cubit.state().scannedValue, "first");
    EXPECT_EQ(cubit.state().detectedRect, QRectF(QPointF(0.25, 0.25), QPointF(0.5, 0.75)));
    cubit.onBarcodeDetected(qrCapture("other", kQrSquare, QSize(400, 200)));
    clock.advance(599ms);
    EXPECT_EQ(cubit.state().status, QrScanStatus::detected);
    clock.advance(1ms);
    EXPECT_EQ(cubit.state().status, QrScanStatus::success);
    EXPECT_EQ(cubit.state().scannedValue, "first");
    EXPECT_EQ(ticks, (std::vector<QrScanCubit::Haptic>{QrScanCubit::Haptic::light,
                                                        QrScanCubit::Haptic::medium}));
    cubit.resumeForNextScan();
    EXPECT_EQ(cubit.state(), QrScanState{});

    // Closed during the pause: it never reaches success.
    cubit.onBarcodeDetected(qrCapture("late", kQrSquare, QSize(400, 200)));
    cubit.close();
    clock.advance(1s);
    EXPECT_EQ(cubit.state().status, QrScanStatus::detected);
    QrScanCubit::setHaptics({});
}

TEST(QrOverlayGeometry, FramesTheCodeInsideTheCanvas) {
    const QSizeF canvas(400, 800);
    EXPECT_EQ(QrOverlayGeometry::defaultFrame(canvas), QRectF(70, 270, 260, 260));
    // A tiny code: the smallest frame.
    const auto tiny = QrOverlayGeometry::detectedFrame(canvas, QRectF(0.5, 0.5, 0.01, 0.01), std::nullopt);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->size(), QSizeF(160, 160));
    // A code at the left edge: shifted right, still square.
    const auto edge = QrOverlayGeometry::detectedFrame(canvas, QRectF(0, 0.4, 0.1, 0.05), std::nullopt);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->left(), 0);
    EXPECT_EQ(edge->width(), 160);
    // Fewer than four corners: the rectangle alone decides.
    const auto fromRect = QrOverlayGeometry::detectedFrame(
        canvas, QRectF(0.25, 0.25, 0.5, 0.25), QList<QPointF>{{0, 0}, {1, 1}});
    EXPECT_EQ(fromRect, QRectF(QPointF(76, 176), QPointF(324, 424)));
    EXPECT_FALSE(QrOverlayGeometry::detectedFrame(canvas, QRectF(0.5, 0.5, 0, 0.1), std::nullopt));
    EXPECT_EQ(QrOverlayGeometry::cornerArm(QRectF(0, 0, 260, 260)), 260 * 0.18);
    EXPECT_EQ(QrOverlayGeometry::cornerArm(QRectF(0, 0, 40, 40)), 4);
}

namespace {
class QrScanViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        QrScanView::setCameraFactory([this](QObject* parent) {
            auto* cam = new ImageCameraSource(frames, 100ms, parent);
            cam->setCameraCount(cameras);
            if (failure) cam->failOnStart(failure->first, failure->second);
            camera = cam;
            return cam;
        });
    }
    void TearDown() override { QrScanView::setCameraFactory({}); }

    ManualClock clock;
    ScopedClockOverride use{clock};
    std::vector<QImage> frames;
    int cameras = 1;
    std::optional<std::pair<CameraErrorKind, QString>> failure;
    QPointer<ImageCameraSource> camera;
};
}  // namespace

// The stand-in camera plays a blank picture and a code; the view delivers the code once, stops
// the camera, and starts it again for the next code.
TEST_F(QrScanViewTest, DeliversEachCodeOncePerCycleFromTheStandInCamera) {
    frames = {QImage(320, 240, QImage::Format_Grayscale8),
              qrTestCode(QStringLiteral("TABLE 7"), 4, QSize(320, 240), QPoint(80, 40))};
    frames[0].fill(Qt::white);
    QStringList results;
    QrScanView view([&](const QString& code) { results << code; }, false);
    view.resize(400, 600);
    auto detectedCode = [&] { return view.cubit()->state().status == QrScanStatus::detected; };
    for (int i = 0; i < 50 && !detectedCode(); ++i) {
        clock.advance(100ms);
        qrWaitUntil([&] { return !view.findChild<QrFrameReader*>()->isBusy(); });
    }
    ASSERT_TRUE(detectedCode());
    clock.advance(600ms);
    EXPECT_EQ(view.cubit()->state().status, QrScanStatus::success);
    EXPECT_TRUE(results.isEmpty());
    clock.advance(400ms);
    EXPECT_EQ(results, QStringList{"TABLE 7"});
    EXPECT_FALSE(camera->isActive());
    clock.advance(199ms);
    EXPECT_EQ(camera->starts(), 1);
    clock.advance(1ms);
    EXPECT_EQ(camera->starts(), 2);
    EXPECT_EQ(view.cubit()->state().status, QrScanStatus::idle);
}

TEST_F(QrScanViewTest, LeavingDuringThePauseDeliversNothing) {
    QStringList results;
    auto* view = new QrScanView([&](const QString& code) { results << code; }, false);
    view->cubit()->onBarcodeDetected(qrCapture("gone", kQrSquare, QSize(400, 200)));
    clock.advance(700ms);
    delete view;
    clock.advance(2s);
    EXPECT_TRUE(results.isEmpty());
}

TEST_F(QrScanViewTest, ExplainsWhyTheCameraCannotBeUsed) {
    cameras = 0;
    {
        QrScanView view([](const QString&) {}, false);
        EXPECT_EQ(view.errorKind(), CameraErrorKind::unsupported);
        EXPECT_EQ(view.errorMessage(), QString::fromUtf8("Thiết bị không hỗ trợ camera"));
    }
    cameras = 1;
    failure = std::pair(CameraErrorKind::permissionDenied, QString());
    {
        QrScanView view([](const QString&) {}, false);
        EXPECT_EQ(view.errorKind(), CameraErrorKind::permissionDenied);
        EXPECT_EQ(view.errorMessage(),
                  QString::fromUtf8("Ứng dụng chưa được cấp quyền sử dụng camera"));
    }
    failure = std::pair(CameraErrorKind::other, QStringLiteral("Device busy"));
    QrScanView view([](const QString&) {}, false);
    EXPECT_EQ(view.errorMessage(), "Device busy");
}
