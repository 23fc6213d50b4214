#include "composite/qt_camera_source.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

QtCameraSource::QtCameraSource(QObject* parent)
    : CameraSource(parent), session_(std::make_unique<QMediaCaptureSession>()) {
    sink_ = new QVideoSink(this);
    session_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        const QImage image = frame.toImage();
        if (!image.isNull()) emit frameReady(image);
    });
}

QtCameraSource::~QtCameraSource() {
    if (camera_) camera_->stop();
}

int QtCameraSource::cameraCount() const { return int(QMediaDevices::videoInputs().size()); }

void QtCameraSource::start() {
    if (!camera_) {
        const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
        if (devices.isEmpty()) {
            emit failed(CameraErrorKind::unsupported, QString());
            return;
        }
        QCameraDevice chosen = devices.front();
        for (const QCameraDevice& d : devices) {
            if (d.position() == QCameraDevice::BackFace) chosen = d;
        }
        camera_ = new QCamera(chosen, this);
        session_->setCamera(camera_);
        connect(camera_, &QCamera::errorOccurred, this,
                [this](QCamera::Error, const QString& message) {
                    emit failed(CameraErrorKind::other, message);
                });
    }
    camera_->start();
}

void QtCameraSource::stop() {
    if (camera_) camera_->stop();
}

bool QtCameraSource::isActive() const { return camera_ && camera_->isActive(); }
