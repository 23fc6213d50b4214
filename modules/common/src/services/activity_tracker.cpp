#include "common/services/activity_tracker.h"

#include "common/clock.h"
#include "common/services/secret_scrubber.h"

QString activityTypeText(ActivityType type) {
    switch (type) {
        case ActivityType::tap:
            return QStringLiteral("tap");
        case ActivityType::select:
            return QStringLiteral("select");
        case ActivityType::toggle:
            return QStringLiteral("toggle");
        case ActivityType::submitted:
            return QStringLiteral("submitted");
        case ActivityType::editingComplete:
            return QStringLiteral("editing complete");
        case ActivityType::pullToRefresh:
            return QStringLiteral("pull to refresh");
    }
    return QString();
}

QString Activity::formattedTimestamp() const {
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString Activity::description() const {
    QString text = QLatin1Char('[') + formattedTimestamp() + QStringLiteral("] ") + target +
                   QStringLiteral(": ") + activityTypeText(type);
    if (extra) text += QStringLiteral(" (") + *extra + QLatin1Char(')');
    return text;
}

Json Activity::toJson() const {
    return Json{{"type", activityTypeText(type).toStdString()},
                {"target", target.toStdString()},
                {"time", formattedTimestamp().toStdString()}};
}

ActivityTracker& ActivityTracker::instance() {
    static ActivityTracker tracker;
    return tracker;
}

QDateTime ActivityTracker::now() const { return (clock_ ? *clock_ : Clock::instance()).now(); }

void ActivityTracker::track(ActivityType type, const QString& target, std::optional<QString> extra) {
    try {
        const QDateTime time = now();
        // What is typed into a PIN, password or code field never enters the trail.
        if (extra && SecretScrubber::isSensitiveName(target)) extra = SecretScrubber::mask();
        std::lock_guard lock(mutex_);
        queue_.push_back(Activity{time, type, target, std::move(extra)});
        eliminate(time);
    } catch (...) {
        // Recording an action must never disturb the action itself.
    }
}

QStringList ActivityTracker::getLogs() {
    try {
        const QDateTime time = now();
        std::lock_guard lock(mutex_);
        eliminate(time);
        QStringList logs;
        for (const Activity& a : queue_) logs << a.description();
        return logs;
    } catch (...) {
        return {};
    }
}

void ActivityTracker::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

void ActivityTracker::eliminate(const QDateTime& now) {
    const QDateTime oldest = now.addMSecs(-kMaxAgeMs);
    // Every expired entry goes, even one behind a younger entry (the wall clock can go back).
    std::erase_if(queue_, [&](const Activity& a) { return a.time < oldest; });
    while (queue_.size() > size_t(kMaxEntries)) queue_.pop_front();
}
