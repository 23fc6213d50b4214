#pragma once

#include "composite/camera_source.h"

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ClockTimer;

// A stand-in camera that plays a list of pictures, one per interval on the Clock, over and
// over while started.
class ImageCameraSource : public CameraSource {
    Q_OBJECT
public:
    explicit ImageCameraSource(std::vector<QImage> frames,
                               std::chrono::milliseconds interval = std::chrono::milliseconds(100),
                               QObject* parent = nullptr);
    ~ImageCameraSource() override;

    int cameraCount() const override { return cameras_; }
    void start() override;
    void stop() override;
    bool isActive() const override;

    // Tests: a machine with no camera, or a camera that refuses to start.
    void setCameraCount(int count) { cameras_ = count; }
    void failOnStart(CameraErrorKind kind, QString message);
    int starts() const { return starts_; }

private:
    std::vector<QImage> frames_;
    std::chrono::milliseconds interval_;
    std::unique_ptr<ClockTimer> timer_;
    size_t next_ = 0;
    int cameras_ = 1;
    int starts_ = 0;
    std::optional<std::pair<CameraErrorKind, QString>> failure_;
};
