#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppPreferences;
struct Order;
namespace store {
class Store;
}
namespace QCoro {
template <typename T>
class Task;
}

// What a sign-in or registration does with the local data when the shop changes. The local
// store holds one shop's orders and master data; which shop that is is kept apart from the
// session ("localDataShopId", falling back to the stored user's shop), so a failed sign-in that
// clears the session never turns the same shop into "another shop". Before another shop's data
// goes, the orders that never reached the server are counted for the user's confirmation and the
// whole store is copied to a dated file; nothing is sent anywhere.
class ShopSwitch {
public:
    struct Hooks {
        std::shared_ptr<AppPreferences> preferences;
        // The shop of the stored user row (kept across sign-out), for stores older than the key.
        std::function<std::optional<std::int64_t>()> storedUserShopId;
        std::function<std::vector<Order>(const std::vector<std::int64_t>& flags)>
            loadOrderBySynFlag;
        // Removes every order and order line.
        std::function<void()> deleteAllOrders;
        // The other shop's side queues: order processing, outside-order notifications, pushes.
        std::vector<std::function<void()>> clearSideQueues;
        // The store the dated copy is made of, and the folder it goes to.
        std::shared_ptr<store::Store> store;
        QString backupDir;
        std::function<QDateTime()> now;
    };

    explicit ShopSwitch(Hooks hooks);
    // Over the running application's services.
    static std::shared_ptr<ShopSwitch> standard();

    // The shop the local data belongs to; none on a fresh installation.
    std::optional<std::int64_t> localDataShopId() const;
    // True when the local data belongs to no shop or to another one.
    bool isNewShop(std::int64_t shopId) const;
    // Orders waiting for upload or for their second upload (flags 1 and 3).
    std::int64_t countUnsentOrders() const;
    // Copies the whole store to "<backupDir>/store-<shop>-<yyyyMMdd-HHmmss>.db" and returns the
    // path; throws std::runtime_error when the copy fails (nothing may be deleted then).
    QString backup();
    // Deletes the orders and side queues of the shop the data belonged to.
    void clearLocalShopData();
    // The local data belongs to `shopId` from now on.
    QCoro::Task<void> markLocalDataShop(std::int64_t shopId);

    // Whether the local data may give way to `shopId`: true for the same shop or when no
    // unsent order would go; otherwise `ask` gets the count and decides.
    QCoro::Task<bool> mayReplaceLocalData(
        std::int64_t shopId, std::function<QCoro::Task<bool>(std::int64_t unsent)> ask);
    // Makes the local data `shopId`'s: another shop's is copied (a failed copy throws and
    // nothing is deleted) and cleared first.
    QCoro::Task<void> switchTo(std::int64_t shopId);

    static constexpr std::int64_t kUnsentFlag = 1;
    static constexpr std::int64_t kUnsentUpdateFlag = 3;

private:
    Hooks hooks_;
};
