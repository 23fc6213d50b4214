#pragma once

#include "composite/camera_source.h"
#include "composite/qr_scan_state.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QrFrameReader;
class QrScanCubit;
class QVariantAnimation;

// The live camera picture with the aiming frame and sweeping line; a code found moves the frame
// onto it and, after a short pause, is delivered to onResult. With popOnResult the page closes
// with the code; otherwise scanning resumes for the next code.
class QrScanView : public QWidget {
    Q_OBJECT
public:
    using CameraFactory = std::function<CameraSource*(QObject* parent)>;
    // Where views get their camera; the device camera unless set (tests, kiosks without one).
    static void setCameraFactory(CameraFactory factory);

    QrScanView(std::function<void(const QString&)> onResult, bool popOnResult,
               QWidget* parent = nullptr);
    ~QrScanView() override;

    QrScanCubit* cubit() const { return cubit_; }
    CameraSource* camera() const { return camera_; }
    // The error shown in place of the picture, if any.
    std::optional<CameraErrorKind> errorKind() const { return errorKind_; }
    QString errorMessage() const { return errorMessage_; }
    QRectF drawnFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onStateChanged(const QrScanState& state);
    void handleResult(const QString& code);
    void showError(CameraErrorKind kind, const QString& detail);

    std::function<void(const QString&)> onResult_;
    bool popOnResult_;
    CameraSource* camera_;
    QrScanCubit* cubit_;
    QrFrameReader* reader_;
    QVariantAnimation* frameAnim_;
    QVariantAnimation* pulseAnim_;
    QImage lastFrame_;
    QrScanStatus lastStatus_ = QrScanStatus::idle;
    bool isPopping_ = false;
    std::optional<CameraErrorKind> errorKind_;
    QString errorMessage_;
    QWidget* errorCard_ = nullptr;
};
