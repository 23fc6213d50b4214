#pragma once

#include "common/services/activity_tracker.h"

#include <QString>

#include <functional>
#include <optional>

// The kit's controls record each user action here before they run the page's callback. The
// record goes to the shared activity trail (ActivityTracker::instance()) unless a sink is set
// (tests record what the controls report).
class KitActivity {
public:
    using Sink = std::function<void(ActivityType type, const QString& target,
                                    const std::optional<QString>& extra)>;
    // An empty sink restores the shared trail.
    static void setSink(Sink sink);
    static void track(ActivityType type, const QString& target,
                      const std::optional<QString>& extra = std::nullopt);
};
