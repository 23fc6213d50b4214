#pragma once

#include <QString>
#include <QVariantMap>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// What a home page starts when it opens: the device links by role, the once-a-day upsell sync,
// the sign-out actions, the customer display's handler and the questions about unfinished work.
// Each service is reached through a hook, so features that land later plug in here and tests
// replace them; a hook left empty is skipped.
struct FnbHomeStart {
    // --- the device links (initConnection) ---
    struct Links {
        std::function<bool()> hasLoginDevice;
        std::function<bool()> isCashier;
        std::function<void()> connectShopEvents;
        std::function<void()> startCashierServer;
        std::function<bool()> isCashierPusherConnected;
        std::function<void()> initCashierPusher;
        std::function<void()> startOrderQueue;
        std::function<void()> startUploadService;
        std::function<bool()> isClientConnected;
        // Connects to the cashier; given 5 s on the Clock, then counted as failed.
        std::function<QCoro::Task<void>()> connectClient;
        // The toast shown when a client cannot reach its cashier.
        std::function<void(const QString& text)> showError;
    };
    // Starts the links for this computer's role. Never fails: each step logs its own error and
    // the next runs; a client that cannot reach its cashier within 5 s is told so.
    static QCoro::Task<void> initConnection(Links links);
    static Links standardLinks();

    // --- the upsell products, once a day and shop ---
    struct Upsell {
        std::function<std::optional<std::int64_t>()> shopId;
        std::function<std::optional<std::int64_t>(const QString& key)> readInt;
        std::function<QCoro::Task<void>(const QString& key, std::int64_t value)> writeInt;
        std::function<QCoro::Task<void>()> sync;  // may throw; then nothing is stored
        std::function<std::int64_t()> todayMidnightMs;  // local midnight, from the Clock
    };
    static QString upsellKey(std::optional<std::int64_t> shopId);
    static QCoro::Task<void> syncUpsellProductsOncePerDay(Upsell upsell);
    static Upsell standardUpsell();

    // --- the customer display's calls ---
    struct SecondaryEvents {
        std::function<void()> markSecondaryDisplayReady;
        std::function<void(const QVariantMap& data)> publishProduct;  // receiveProductFromSub
    };
    // "onSecondaryDisplayReady" and "onAddProduct"; any other method is ignored.
    static void handleSecondaryEvent(const QString& method, const QVariantMap& data,
                                     const SecondaryEvents& events);

    // --- the rest of the home start, in order ---
    struct Hooks {
        std::function<void()> setSecondaryEventHandler;
        std::function<void()> startStockSync;
        std::function<void()> startUpsellSync;
        std::function<void()> startReservationReminders;
        std::function<void()> addLogoutActions;
        std::function<void()> refreshIdleLock;
        std::function<QCoro::Task<void>()> initConnection;
        std::function<void()> startMigrations;
        std::function<QCoro::Task<bool>()> offerUnfinishedPayment;  // true: the user reopened it
        std::function<void()> clearOrderDrafts;
        std::function<void()> offerUnfinishedOrder;
        std::function<QCoro::Task<void>()> checkShift;
        std::function<void(QWidget* context)> initExternalOrders;
        std::function<void()> initDualDisplay;
        std::function<void()> checkForUpdates;
    };
    static Hooks standardHooks();
    static QCoro::Task<void> run(QWidget* context, Hooks hooks);

    // The lock screen's check and window hooks, then a lock left pending by the last run, then
    // the device's auto-lock settings.
    static void refreshIdleLock();
    static void installAutoLock();

    // The sign-out actions a home start registers (a second start replaces, never doubles them).
    static void addLogoutActions(std::function<void()> stopReservations,
                                 std::function<void()> disposeIdleLock,
                                 std::function<void()> disposeExternalOrders);
};
