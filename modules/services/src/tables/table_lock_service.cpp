#include "services/tables/table_lock_service.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/session/session_preferences.h"

TableLockService::TableLockService(std::shared_ptr<SessionPreferences> preferences)
    : preferences_(std::move(preferences)) {
    sweep_ = Clock::instance().createTimer(this);
    sweep_->setInterval(std::chrono::milliseconds(kSweepEvery));
    connect(sweep_.get(), &ClockTimer::timeout, this, [this] { cleanupExpiredUnlocks(); });
    sweep_->start();
}

TableLockService::~TableLockService() = default;

QList<TableLockState> TableLockService::getAllStates() const {
    const std::optional<QString> text =
        preferences_ ? preferences_->getString(QString::fromLatin1(kStatesKey)) : std::nullopt;
    if (!text || text->trimmed().isEmpty()) return {};
    const Json map = Json::parse(text->toStdString(), nullptr, false);
    if (!map.is_object()) return {};
    return TableLockStates::fromJson(map).states;
}

bool TableLockService::isUnlocked(std::int64_t tableId) const {
    const std::int64_t now = Clock::instance().nowMs();
    for (const TableLockState& state : getAllStates()) {
        if (state.tableId == tableId) return state.isUnlockedAndValid(now);
    }
    return false;
}

void TableLockService::setUnlocked(std::int64_t tableId) {
    QList<TableLockState> states = getAllStates();
    states.removeIf([tableId](const TableLockState& s) { return s.tableId == tableId; });
    TableLockState unlocked;
    unlocked.tableId = tableId;
    unlocked.isLocked = false;
    unlocked.unlockExpiryTimestamp =
        Clock::instance().nowMs() + std::chrono::milliseconds(kUnlockFor).count();
    states.push_back(unlocked);
    saveAllStates(states);
}

void TableLockService::setLocked(std::int64_t tableId) {
    QList<TableLockState> states = getAllStates();
    states.removeIf([tableId](const TableLockState& s) { return s.tableId == tableId; });
    saveAllStates(states);
}

void TableLockService::cleanupExpiredUnlocks() {
    const std::int64_t now = Clock::instance().nowMs();
    QList<TableLockState> states = getAllStates();
    const auto removed = states.removeIf([now](const TableLockState& s) {
        return !s.isLocked && s.unlockExpiryTimestamp && *s.unlockExpiryTimestamp <= now;
    });
    if (removed > 0) saveAllStates(states);
}

void TableLockService::saveAllStates(const QList<TableLockState>& states) {
    TableLockStates all;
    all.states = states;
    const QString text = QString::fromStdString(all.toJson().dump());
    if (preferences_) {
        runGuarded(
            [](std::shared_ptr<SessionPreferences> preferences, QString value) -> QCoro::Task<void> {
                co_await preferences->setString(QString::fromLatin1(kStatesKey), value);
            }(preferences_, text),
            "TableLockService.save");
    }
    emit statesChanged(states);
}
