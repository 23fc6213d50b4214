#pragma once

#include <functional>
#include <optional>

#include "common/completer.h"

namespace QCoro {
template <typename T>
class Task;
}

// Whether this computer has a camera, probed at most once per run (callers that ask while the
// probe runs share it). A failing probe answers false and is not repeated.
class CameraCapabilityService {
public:
    // The number of cameras; throws when the cameras cannot be listed.
    using Lister = std::function<QCoro::Task<int>()>;

    static CameraCapabilityService& instance();
    explicit CameraCapabilityService(Lister lister = {});

    QCoro::Task<bool> hasCamera();

private:
    QCoro::Task<void> probe(Completer<bool> done);

    Lister lister_;
    std::optional<bool> answer_;
    std::optional<Completer<bool>> running_;
};
