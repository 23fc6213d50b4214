#include "composite/qr_scan_view.h"

#include "common/clock.h"
#include "common/composite/composite_texts.h"
#include "common/controls/navigation/navigator.h"
#include "composite/qr_code_reader.h"
#include "composite/qr_overlay_geometry.h"
#include "composite/qr_scan_cubit.h"
#include "composite/qt_camera_source.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace std::chrono_literals;

namespace {
QrScanView::CameraFactory& qrScanCameraFactory() {
    static QrScanView::CameraFactory factory;
    return factory;
}
const QColor kQrScanOrange(0xFFFC732B);
}  // namespace

void QrScanView::setCameraFactory(CameraFactory factory) {
    qrScanCameraFactory() = std::move(factory);
}

QrScanView::QrScanView(std::function<void(const QString&)> onResult, bool popOnResult,
                       QWidget* parent)
    : QWidget(parent), onResult_(std::move(onResult)), popOnResult_(popOnResult) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    camera_ = qrScanCameraFactory() ? qrScanCameraFactory()(this) : new QtCameraSource(this);
    cubit_ = new QrScanCubit(camera_, this);
    reader_ = new QrFrameReader(camera_, this);
    connect(reader_, &QrFrameReader::detected, cubit_, &QrScanCubit::onBarcodeDetected);
    connect(camera_, &CameraSource::frameReady, this, [this](const QImage& frame) {
        lastFrame_ = frame;
        update();
    });
    connect(camera_, &CameraSource::failed, this,
            [this](CameraErrorKind kind, const QString& message) { showError(kind, message); });
    connect(cubit_, &QrScanCubit::stateChanged, this, &QrScanView::onStateChanged);

    frameAnim_ = new QVariantAnimation(this);
    frameAnim_->setStartValue(0.0);
    frameAnim_->setEndValue(1.0);
    frameAnim_->setDuration(400);
    frameAnim_->setEasingCurve(QEasingCurve::OutCubic);
    connect(frameAnim_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    pulseAnim_ = new QVariantAnimation(this);
    pulseAnim_->setStartValue(0.0);
    pulseAnim_->setEndValue(1.0);
    pulseAnim_->setDuration(1400);
    pulseAnim_->setEasingCurve(QEasingCurve::InOutSine);
    connect(pulseAnim_, &QVariantAnimation::finished, this, [this] {
        pulseAnim_->setDirection(pulseAnim_->direction() == QAbstractAnimation::Forward
                                     ? QAbstractAnimation::Backward
                                     : QAbstractAnimation::Forward);
        pulseAnim_->start();
    });
    connect(pulseAnim_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    pulseAnim_->start();

    if (camera_->cameraCount() <= 0) {
        showError(CameraErrorKind::unsupported, QString());
    } else {
        camera_->start();
    }
}

QrScanView::~QrScanView() { cubit_->close(); }

void QrScanView::showError(CameraErrorKind kind, const QString& detail) {
    errorKind_ = kind;
    switch (kind) {
    case CameraErrorKind::unsupported:
        errorMessage_ = CompositeTexts::qrScanUnsupportedCamera();
        break;
    case CameraErrorKind::permissionDenied:
        errorMessage_ = CompositeTexts::qrScanCameraPermissionDenied();
        break;
    case CameraErrorKind::other:
        errorMessage_ = detail.isEmpty() ? QStringLiteral("Camera error") : detail;
        break;
    }
    if (errorCard_) errorCard_->deleteLater();
    errorCard_ = new QWidget(this);
    errorCard_->setAccessibleName(CompositeTexts::scanError());
    auto* column = new QVBoxLayout(errorCard_);
    auto* title = new QLabel(CompositeTexts::scanError(), errorCard_);
    title->setStyleSheet(QStringLiteral("color:white;font-weight:600;"));
    title->setAlignment(Qt::AlignCenter);
    auto* message = new QLabel(errorMessage_, errorCard_);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(QStringLiteral("color:#CCCCCC;"));
    column->addStretch(1);
    column->addWidget(title);
    column->addWidget(message);
    // The view may not stand in its page yet: whether there is a page to leave is asked on tap.
    if (popOnResult_) {
        auto* back = new QPushButton(CompositeTexts::back(), errorCard_);
        back->setStyleSheet(QStringLiteral("background:%1;color:white;padding:10px;")
                                .arg(kQrScanOrange.name()));
        connect(back, &QPushButton::clicked, this, [this] {
            Navigator* n = Navigator::maybeOf(this);
            if (n && n->canPop()) n->pop();
        });
        column->addWidget(back);
    }
    column->addStretch(1);
    errorCard_->setGeometry(rect());
    errorCard_->show();
    update();
}

void QrScanView::onStateChanged(const QrScanState& state) {
    if (state.status == lastStatus_) return;
    lastStatus_ = state.status;
    switch (state.status) {
    case QrScanStatus::idle:
        frameAnim_->setDirection(QAbstractAnimation::Backward);
        frameAnim_->start();
        isPopping_ = false;
        break;
    case QrScanStatus::detected:
        frameAnim_->setDirection(QAbstractAnimation::Forward);
        frameAnim_->start();
        break;
    case QrScanStatus::success: {
        const QString code = state.scannedValue.value_or(QString());
        // The context ends the wait: a view that has gone delivers nothing.
        Clock::instance().singleShot(400ms, this, [this, code] { handleResult(code); });
        break;
    }
    }
}

void QrScanView::handleResult(const QString& code) {
    if (isPopping_) return;
    cubit_->stopCamera();
    QPointer<QrScanView> self(this);
    if (onResult_) onResult_(code);
    if (!self) return;
    Navigator* nav = Navigator::maybeOf(this);
    if (popOnResult_ && nav && nav->canPop()) {
        isPopping_ = true;
        nav->pop(code);
        return;
    }
    Clock::instance().singleShot(200ms, this, [this] { cubit_->resumeForNextScan(); });
}

QRectF QrScanView::drawnFrame() const {
    const QSizeF canvas = size();
    const QRectF base = QrOverlayGeometry::defaultFrame(canvas);
    const QrScanState& s = cubit_->state();
    const auto detected = QrOverlayGeometry::detectedFrame(canvas, s.detectedRect, s.detectedCorners);
    const double progress = frameAnim_->currentValue().toDouble();
    if (detected && progress > 0) return QrOverlayGeometry::frameAt(base, *detected, progress);
    return base;
}

void QrScanView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!lastFrame_.isNull()) {
        // Cropped to cover the view.
        const QSize scaled = lastFrame_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                           scaled);
        p.drawImage(target, lastFrame_);
    }
    if (errorKind_) return;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = drawnFrame();
    if (cubit_->state().status == QrScanStatus::idle) {
        const double y = frame.top() + frame.height() * pulseAnim_->currentValue().toDouble();
        QLinearGradient g(frame.left(), y, frame.right(), y);
        g.setColorAt(0, Qt::transparent);
        QColor mid = kQrScanOrange;
        mid.setAlphaF(0.9);
        g.setColorAt(0.5, mid);
        g.setColorAt(1, Qt::transparent);
        p.setPen(QPen(QBrush(g), 2));
        p.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    }
    const QRectF marks = frame.adjusted(16, 16, -16, -16);
    const double arm = QrOverlayGeometry::cornerArm(frame);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double l = marks.left(), t = marks.top(), r = marks.right(), b = marks.bottom();
    const QPointF paths[4][3] = {{{l, t + arm}, {l, t}, {l + arm, t}},
                                 {{r - arm, t}, {r, t}, {r, t + arm}},
                                 {{r, b - arm}, {r, b}, {r - arm, b}},
                                 {{l + arm, b}, {l, b}, {l, b - arm}}};
    for (const auto& corner : paths) p.drawPolyline(corner, 3);
}
