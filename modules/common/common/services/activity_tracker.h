#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <deque>
#include <mutex>
#include <optional>

#include "common/json.h"

class Clock;

// The kinds of user action the trail records.
enum class ActivityType { tap, select, toggle, submitted, editingComplete, pullToRefresh };

// The short text of a kind in the trail: "tap", "select", "toggle", "submitted",
// "editing complete", "pull to refresh".
QString activityTypeText(ActivityType type);

// One recorded action.
struct Activity {
    QDateTime time;
    ActivityType type = ActivityType::tap;
    QString target;
    std::optional<QString> extra;

    // Local time in ISO 8601 with milliseconds ("2024-05-01T08:00:00.000").
    QString formattedTimestamp() const;
    // "[" + time + "] " + target + ": " + type text, then " (" + extra + ")" when given.
    QString description() const;
    // {"type", "target", "time"}.
    Json toJson() const;
};

// The trail of the user's last actions (at most 20, none older than 120 s) that error reports
// carry. Controls record their own use; readers get the descriptions, oldest first.
class ActivityTracker {
public:
    static constexpr int kMaxEntries = 20;
    static constexpr qint64 kMaxAgeMs = 120'000;

    // The shared trail (its time comes from Clock::instance()).
    static ActivityTracker& instance();
    // A separate trail on a given clock (tests).
    explicit ActivityTracker(Clock* clock = nullptr) : clock_(clock) {}

    void track(ActivityType type, const QString& target, std::optional<QString> extra = std::nullopt);
    QStringList getLogs();
    void clear();

private:
    QDateTime now() const;
    void eliminate(const QDateTime& now);

    Clock* clock_;
    std::mutex mutex_;
    std::deque<Activity> queue_;
};
