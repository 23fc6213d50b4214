#pragma once

#include "composite/camera_code_capture.h"
#include "composite/qr_scan_state.h"

#include <QObject>
#include <QPointer>

#include <functional>

class CameraSource;

// One scan cycle: aiming, a code found (the frame moves onto it), the code accepted 600 ms
// later. A code is accepted once per cycle however many frames show it; the cycle starts again
// only through resumeForNextScan.
class QrScanCubit : public QObject {
    Q_OBJECT
public:
    enum class Haptic { light, medium };
    // The device's haptic tick; desktops have none, so it is empty unless a platform sets one.
    static void setHaptics(std::function<void(Haptic)> haptics);

    explicit QrScanCubit(CameraSource* camera, QObject* parent = nullptr);
    ~QrScanCubit() override;

    const QrScanState& state() const { return state_; }
    bool isClosed() const { return closed_; }

    void onBarcodeDetected(const CameraCodeCapture& capture);
    void stopCamera();
    void resumeForNextScan();
    void close();

signals:
    void stateChanged(const QrScanState& state);

private:
    void setState(QrScanState next);
    void resetToIdle();

    QPointer<CameraSource> camera_;
    QrScanState state_;
    bool isProcessing_ = false;
    bool closed_ = false;
};
