#pragma once

#include "composite/camera_source.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The device's camera through Qt Multimedia: the back camera when there is one, else the first.
class QtCameraSource : public CameraSource {
    Q_OBJECT
public:
    explicit QtCameraSource(QObject* parent = nullptr);
    ~QtCameraSource() override;

    int cameraCount() const override;
    void start() override;
    void stop() override;
    bool isActive() const override;

private:
    std::unique_ptr<QMediaCaptureSession> session_;
    QCamera* camera_ = nullptr;
    QVideoSink* sink_ = nullptr;
};
