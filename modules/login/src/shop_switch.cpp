#include "login/shop_switch.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sqlite3.h>

#include <stdexcept>

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "data/app_preferences.h"
#include "data/entities/order/order.h"
#include "data/entities/user/user.h"
#include "data/pref_keys.h"
#include "data/store/store.h"
#include "domain/login_use_case.h"
#include "domain/order_use_case.h"

ShopSwitch::ShopSwitch(Hooks hooks) : hooks_(std::move(hooks)) {}

std::shared_ptr<ShopSwitch> ShopSwitch::standard() {
    ServiceLocator& locator = ServiceLocator::instance();
    Hooks hooks;
    hooks.preferences = locator.getOrNull<AppPreferences>();
    hooks.storedUserShopId = []() -> std::optional<std::int64_t> {
        const auto login = ServiceLocator::instance().getOrNull<LoginUseCase>();
        if (!login) return std::nullopt;
        const std::optional<User> user = login->getUser();
        return user ? user->shopId : std::nullopt;
    };
    hooks.loadOrderBySynFlag = [](const std::vector<std::int64_t>& flags) {
        const auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>();
        return orders ? orders->loadOrderBySynFlag(flags) : std::vector<Order>{};
    };
    hooks.deleteAllOrders = [] {
        if (const auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>()) {
            orders->deleteAllOrderItem();
            orders->deleteAllOrder();
        }
    };
    // The order-processing queue, outside-order notifications and push messages join here when
    // their services land.
    hooks.store = locator.getOrNull<store::Store>();
    if (hooks.store)
        hooks.backupDir = QDir(hooks.store->directory()).filePath(QStringLiteral("../backups"));
    return std::make_shared<ShopSwitch>(std::move(hooks));
}

std::optional<std::int64_t> ShopSwitch::localDataShopId() const {
    if (hooks_.preferences) {
        if (const auto marked =
                hooks_.preferences->getInt(QString::fromLatin1(PrefKeys::kLocalDataShopId))) {
            return marked;
        }
    }
    return hooks_.storedUserShopId ? hooks_.storedUserShopId() : std::nullopt;
}

bool ShopSwitch::isNewShop(std::int64_t shopId) const {
    const std::optional<std::int64_t> owner = localDataShopId();
    return !owner || *owner != shopId;
}

std::int64_t ShopSwitch::countUnsentOrders() const {
    if (!hooks_.loadOrderBySynFlag) return 0;
    return std::int64_t(hooks_.loadOrderBySynFlag({kUnsentFlag, kUnsentUpdateFlag}).size());
}

QString ShopSwitch::backup() {
    if (!hooks_.store) throw std::runtime_error("No local store to copy");
    const QDateTime now = hooks_.now ? hooks_.now() : Clock::instance().now();
    QDir dir(hooks_.backupDir);
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("The backup folder cannot be made");
    const QString owner =
        localDataShopId() ? QString::number(*localDataShopId()) : QStringLiteral("none");
    QString path =
        dir.absoluteFilePath(QStringLiteral("store-%1-%2.db")
                                 .arg(owner, now.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    for (int n = 2; QFile::exists(path); ++n) {
        path = dir.absoluteFilePath(QStringLiteral("store-%1-%2-%3.db")
                                        .arg(owner, now.toString(QStringLiteral("yyyyMMdd-HHmmss")))
                                        .arg(n));
    }
    // VACUUM INTO writes one consistent copy, WAL content included, without stopping readers.
    // The path is ours (folder of the store, shop id, date), bound as a parameter all the same.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(hooks_.store->handle(), "VACUUM INTO ?", -1, &statement, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error("The store copy could not be prepared");
    }
    const QByteArray file = path.toUtf8();
    sqlite3_bind_text(statement, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
    const int status = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (status != SQLITE_DONE) {
        QFile::remove(path);
        throw std::runtime_error("The store could not be copied before the shop switch");
    }
    return path;
}

void ShopSwitch::clearLocalShopData() {
    if (hooks_.deleteAllOrders) hooks_.deleteAllOrders();
    for (const auto& clear : hooks_.clearSideQueues) {
        if (clear) clear();
    }
}

QCoro::Task<void> ShopSwitch::markLocalDataShop(std::int64_t shopId) {
    if (hooks_.preferences) {
        co_await hooks_.preferences->setInt(QString::fromLatin1(PrefKeys::kLocalDataShopId),
                                            shopId);
    }
}

QCoro::Task<bool> ShopSwitch::mayReplaceLocalData(
    std::int64_t shopId, std::function<QCoro::Task<bool>(std::int64_t)> ask) {
    if (!isNewShop(shopId) || !localDataShopId()) co_return true;
    const std::int64_t unsent = countUnsentOrders();
    if (unsent == 0) co_return true;
    co_return ask ? co_await ask(unsent) : false;
}

QCoro::Task<void> ShopSwitch::switchTo(std::int64_t shopId) {
    if (isNewShop(shopId)) {
        if (localDataShopId()) backup();
        clearLocalShopData();
    }
    co_await markLocalDataShop(shopId);
}
