#include "composite/qr_scan_cubit.h"

#include "common/clock.h"
#include "composite/camera_source.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {
std::function<void(QrScanCubit::Haptic)>& qrScanHaptics() {
    static std::function<void(QrScanCubit::Haptic)> haptics;
    return haptics;
}
void qrScanTick(QrScanCubit::Haptic kind) {
    if (qrScanHaptics()) qrScanHaptics()(kind);
}
}  // namespace

void QrScanCubit::setHaptics(std::function<void(Haptic)> haptics) {
    qrScanHaptics() = std::move(haptics);
}

QrScanCubit::QrScanCubit(CameraSource* camera, QObject* parent) : QObject(parent), camera_(camera) {}

QrScanCubit::~QrScanCubit() = default;

void QrScanCubit::setState(QrScanState next) {
    if (closed_) return;
    state_ = std::move(next);
    emit stateChanged(state_);
}

void QrScanCubit::onBarcodeDetected(const CameraCodeCapture& capture) {
    if (closed_ || isProcessing_ || state_.status == QrScanStatus::success) return;
    if (capture.codes.isEmpty()) return;
    const DetectedCode& code = capture.codes.front();
    if (code.text.isEmpty() || code.corners.isEmpty()) return;
    const QSize size = capture.imageSize;
    if (size.width() <= 0 || size.height() <= 0) return;

    QList<QPointF> corners;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const QPointF& c : code.corners) {
        const QPointF n(c.x() / size.width(), c.y() / size.height());
        corners.append(n);
        left = std::min(left, n.x());
        top = std::min(top, n.y());
        right = std::max(right, n.x());
        bottom = std::max(bottom, n.y());
    }
    isProcessing_ = true;
    setState(state_.copyWith(QrScanStatus::detected,
                             {.detectedCorners = corners,
                              .detectedRect = QRectF(QPointF(left, top), QPointF(right, bottom)),
                              .scannedValue = code.text}));
    qrScanTick(Haptic::light);
    Clock::instance().singleShot(600ms, this, [this] {
        if (closed_) return;
        setState(state_.copyWith(QrScanStatus::success));
        qrScanTick(Haptic::medium);
    });
}

void QrScanCubit::resetToIdle() {
    isProcessing_ = false;
    setState(state_.copyWith(QrScanStatus::idle, {.clearDetected = true}));
}

void QrScanCubit::stopCamera() {
    if (camera_) camera_->stop();
}

void QrScanCubit::resumeForNextScan() {
    resetToIdle();
    if (camera_ && !closed_) camera_->start();
}

void QrScanCubit::close() {
    if (closed_) return;
    stopCamera();
    closed_ = true;
}
