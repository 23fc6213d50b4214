#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// Why a camera cannot be used.
enum class CameraErrorKind { unsupported, permissionDenied, other };

// Where the scan view's pictures come from: the device camera, or a stand-in that plays
// pictures (tests, machines without a camera). Frames arrive on the UI thread.
class CameraSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CameraSource() override = default;

    virtual int cameraCount() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void frameReady(const QImage& frame);
    void failed(CameraErrorKind kind, const QString& message);
};
