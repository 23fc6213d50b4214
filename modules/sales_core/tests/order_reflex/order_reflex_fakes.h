#pragma once

// A stored-order stand-in for the order watch: orders in memory, a change signal the test raises,
// and dialogs the test closes by hand.

#include <QCoro/QCoroTask>
#include <QObject>

#include <map>
#include <vector>

#include "common/completer.h"
#include "data/entities/order/order.h"
#include "sales_core/order_reflex/order_reflex_service.h"

class FakeOrderChanges : public QObject {
    Q_OBJECT
signals:
    void changed();
};

struct FakeReflexWorld {
    FakeOrderChanges changes;
    std::map<QString, Order> stored;
    std::vector<QString> toasts;
    std::vector<std::pair<QString, TerminalStateType>> terminalDialogs;
    int updateDialogs = 0;
    std::shared_ptr<Completer<void>> openDialog;  // the update or terminal dialog on screen
    int dismissed = 0;

    void put(Order order) {
        stored[order.localId] = std::move(order);
        emit changes.changed();
    }
    void closeDialog() {
        if (auto dialog = std::exchange(openDialog, nullptr)) dialog->complete();
    }

    OrderReflexEnvironment environment() {
        OrderReflexEnvironment env;
        env.subscribeOrderChanges = [this](QObject* context, std::function<void()> onChange) {
            return QObject::connect(&changes, &FakeOrderChanges::changed, context,
                                    std::move(onChange));
        };
        env.queryOrders = [this](const QString& id) {
            std::vector<Order> out;
            if (auto it = stored.find(id); it != stored.end()) out.push_back(it->second);
            return out;
        };
        env.loadOrder = [this](const QString& id) -> std::optional<Order> {
            if (auto it = stored.find(id); it != stored.end()) return it->second;
            return std::nullopt;
        };
        env.showToastSuccess = [this](const QString& text) { toasts.push_back(text); };
        env.showUpdateDialog = [this]() -> QCoro::Task<void> {
            ++updateDialogs;
            auto dialog = std::make_shared<Completer<void>>();
            openDialog = dialog;
            co_await dialog->future();
        };
        env.dismissDialog = [this]() -> QCoro::Task<bool> {
            if (!openDialog) co_return false;
            ++dismissed;
            closeDialog();
            co_return true;
        };
        env.showTerminalDialog = [this](Order order, TerminalStateType state,
                                        TerminalStateDialogConfig) -> QCoro::Task<void> {
            terminalDialogs.emplace_back(order.localId, state);
            auto dialog = std::make_shared<Completer<void>>();
            openDialog = dialog;
            co_await dialog->future();
        };
        return env;
    }
};
