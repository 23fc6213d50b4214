#include "common/services/camera_capability_service.h"

#include <QCoro/QCoroTask>
#include <QCameraDevice>
#include <QMediaDevices>

CameraCapabilityService& CameraCapabilityService::instance() {
    static CameraCapabilityService service;
    return service;
}

CameraCapabilityService::CameraCapabilityService(Lister lister) : lister_(std::move(lister)) {
    if (!lister_) {
        lister_ = []() -> QCoro::Task<int> { co_return int(QMediaDevices::videoInputs().size()); };
    }
}

QCoro::Task<bool> CameraCapabilityService::hasCamera() {
    if (answer_) co_return *answer_;
    // Held here: a probe that finishes at once resets running_ before we could read it.
    std::optional<Completer<bool>> pending = running_;
    if (!pending) {
        Completer<bool> done;
        running_ = done;
        pending = done;
        probe(done);  // runs on while callers wait on the completer
    }
    co_return co_await pending->future();
}

QCoro::Task<void> CameraCapabilityService::probe(Completer<bool> done) {
    bool found = false;
    try {
        found = (co_await lister_()) > 0;
    } catch (...) {
        found = false;
    }
    answer_ = found;
    running_.reset();
    done.tryComplete(found);
}
