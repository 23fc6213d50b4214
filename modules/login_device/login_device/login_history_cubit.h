#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include "data/entities/device/device_log.h"

namespace QCoro {
template <typename T>
class Task;
}

struct LoginHistoryState {
    bool isLoading = true;
    QList<DeviceLog> deviceHistory;

    // Loading always ends; the list stays unless a new one is given.
    LoginHistoryState copyWith(std::optional<QList<DeviceLog>> history = std::nullopt) const {
        return {false, history.value_or(deviceHistory)};
    }
    bool operator==(const LoginHistoryState&) const = default;
};

// The device codes this computer signed in with before, from the server.
class LoginHistoryCubit : public QObject {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<QList<DeviceLog>>()>;
    // By default LoginUseCase::getLoginDeviceHistory.
    explicit LoginHistoryCubit(Source source = {}, QObject* parent = nullptr);

    const LoginHistoryState& state() const { return state_; }
    // Loads the list; any failure ends loading with an empty list and no message (the history
    // is a shortcut, typing the code still works).
    QCoro::Task<void> getLoginHistory();

signals:
    void stateChanged();

private:
    Source source_;
    LoginHistoryState state_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~LoginHistoryCubit() override { *alive_ = false; }
};
