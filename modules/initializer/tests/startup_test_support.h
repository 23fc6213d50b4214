#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>

#include "initializer/startup_preferences.h"

// Turns the event loop until `done` holds (or two seconds pass); returns whether it held.
inline bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 2000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Preferences in memory.
class MemoryStartupPreferences : public StartupPreferences {
public:
    QMap<QString, QVariant> values;
    int clears = 0;

    std::optional<QString> getString(const QString& key) const override {
        const auto it = values.find(key);
        if (it == values.end() || it->typeId() != QMetaType::QString) return std::nullopt;
        return it->toString();
    }
    std::optional<bool> getBool(const QString& key) const override {
        const auto it = values.find(key);
        if (it == values.end() || it->typeId() != QMetaType::Bool) return std::nullopt;
        return it->toBool();
    }
    std::optional<qint64> getInt(const QString& key) const override {
        const auto it = values.find(key);
        if (it == values.end() || it->typeId() != QMetaType::LongLong) return std::nullopt;
        return it->toLongLong();
    }
    QCoro::Task<bool> setString(const QString& key, const QString& value) override {
        values[key] = value;
        co_return true;
    }
    QCoro::Task<bool> setBool(const QString& key, bool value) override {
        values[key] = value;
        co_return true;
    }
    QCoro::Task<bool> remove(const QString& key) override {
        values.remove(key);
        co_return true;
    }
    QCoro::Task<void> clear() override {
        ++clears;
        values.clear();
        co_return;
    }
};
