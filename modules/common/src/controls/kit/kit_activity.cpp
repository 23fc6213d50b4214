#include "common/controls/kit/kit_activity.h"

#include <QDebug>

namespace {
KitActivity::Sink& kitActivitySink() {
    static KitActivity::Sink sink;
    return sink;
}
}  // namespace

void KitActivity::setSink(Sink sink) {
    kitActivitySink() = std::move(sink);
}

void KitActivity::track(ActivityType type, const QString& target,
                        const std::optional<QString>& extra) {
    // Recording must never stop the action the user asked for.
    try {
        if (const Sink& sink = kitActivitySink()) {
            sink(type, target, extra);
        } else {
            ActivityTracker::instance().track(type, target, extra);
        }
    } catch (const std::exception& e) {
        qWarning() << "Activity not recorded:" << e.what();
    } catch (...) {
        qWarning() << "Activity not recorded";
    }
}
