#pragma once

#include <QCoro/QCoroTask>

#include <map>

#include "common/session/session_preferences.h"

// Preferences in memory: what the background services read and write, nothing else.
class ServicesMemoryPreferences : public SessionPreferences {
public:
    std::optional<std::int64_t> getInt(const QString&) const override { return std::nullopt; }
    std::optional<bool> getBool(const QString&) const override { return std::nullopt; }
    std::optional<QString> getString(const QString& key) const override {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    QCoro::Task<bool> setString(const QString& key, const QString& value) override {
        values[key] = value;
        ++writes;
        co_return true;
    }
    QCoro::Task<bool> remove(const QString& key) override {
        values.erase(key);
        co_return true;
    }
    QCoro::Task<void> clear() override { co_return; }
    QCoro::Task<void> clearLoginLocalData() override { co_return; }

    std::map<QString, QString> values;
    int writes = 0;
};
