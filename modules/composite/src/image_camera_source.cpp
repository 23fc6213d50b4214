#include "composite/image_camera_source.h"

#include "common/clock.h"

ImageCameraSource::ImageCameraSource(std::vector<QImage> frames, std::chrono::milliseconds interval,
                                     QObject* parent)
    : CameraSource(parent), frames_(std::move(frames)), interval_(interval) {
    timer_ = Clock::instance().createTimer();
    timer_->setSingleShot(false);
    connect(timer_.get(), &ClockTimer::timeout, this, [this] {
        if (frames_.empty()) return;
        const QImage frame = frames_[next_ % frames_.size()];
        ++next_;
        emit frameReady(frame);
    });
}

ImageCameraSource::~ImageCameraSource() = default;

void ImageCameraSource::failOnStart(CameraErrorKind kind, QString message) {
    failure_ = std::pair(kind, std::move(message));
}

void ImageCameraSource::start() {
    ++starts_;
    if (failure_) {
        emit failed(failure_->first, failure_->second);
        return;
    }
    timer_->start(interval_);
}

void ImageCameraSource::stop() { timer_->stop(); }

bool ImageCameraSource::isActive() const { return timer_->isActive(); }
