#include "domain/order_engine/order_code_pool.h"

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/utils/local_ids.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/entities/device/device.h"
#include "data/entities/device/order_code_setting_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_code.h"
#include "data/entities/shop/shop_options.h"
#include "data/pref_keys.h"
#include "domain/setting_use_case.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>

namespace {

constexpr char kOrderCodeDefaultPrefix[] = "CH";

QString orderCodePrefix(const OrderCodeSettingDto& setting) {
    return setting.prefixOrderCode && !setting.prefixOrderCode->isEmpty()
               ? *setting.prefixOrderCode
               : QString::fromLatin1(kOrderCodeDefaultPrefix);
}

std::optional<QDate> orderCodeResetDay(const QString& text) {
    QString iso = text.trimmed();
    const qsizetype space = iso.indexOf(QLatin1Char(' '));
    if (space > 0) iso[space] = QLatin1Char('T');
    QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!moment.isValid()) {
        // Fractions finer than milliseconds ("…08:00:00.123456"): keep three digits.
        static const QRegularExpression fine(QStringLiteral("(\\.\\d{3})\\d+"));
        QString trimmed = iso;
        trimmed.replace(fine, QStringLiteral("\\1"));
        moment = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    }
    if (moment.isValid()) return moment.date();
    const QDate day = QDate::fromString(iso, Qt::ISODate);
    if (day.isValid()) return day;
    return std::nullopt;
}

}  // namespace

OrderCodePool::OrderCodePool(Hooks hooks) : hooks_(std::move(hooks)), alive_(std::make_shared<bool>(true)) {
    if (!hooks_.isCashier) hooks_.isCashier = [] { return CommonFunc::isCashier(); };
    if (!hooks_.orderCodeBy) {
        hooks_.orderCodeBy = [] {
            auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
            return settings ? settings->getShopOptionsLocal().orderCodeBy : ShopOptions().orderCodeBy;
        };
    }
    if (!hooks_.loginDevice) {
        hooks_.loginDevice = []() -> std::optional<Device> {
            auto login = ServiceLocator::instance().getOrNull<LoginUseCase>();
            return login ? login->getLoginDevice() : std::nullopt;
        };
    }
    if (!hooks_.saveDevice) {
        hooks_.saveDevice = [](const Device& device) {
            if (auto login = ServiceLocator::instance().getOrNull<LoginUseCase>()) {
                login->saveDevice(device);
            }
        };
    }
    if (!hooks_.hasUpdatedDevice) {
        hooks_.hasUpdatedDevice = []() -> std::optional<bool> {
            auto preferences = ServiceLocator::instance().getOrNull<AppPreferences>();
            return preferences ? preferences->getBool(QString::fromLatin1(PrefKeys::kKeyHasUpdateDevice))
                               : std::nullopt;
        };
    }
    if (!hooks_.setHasUpdatedDevice) {
        hooks_.setHasUpdatedDevice = [](bool value) {
            if (auto preferences = ServiceLocator::instance().getOrNull<AppPreferences>()) {
                runGuarded(
                    [](std::shared_ptr<AppPreferences> prefs, bool v) -> QCoro::Task<void> {
                        co_await prefs->setBool(QString::fromLatin1(PrefKeys::kKeyHasUpdateDevice), v);
                    }(preferences, value),
                    "order-code pool: device flag");
            }
        };
    }
    if (!hooks_.randomCharacters) hooks_.randomCharacters = &CommonFunc::generateRandomId;
}

OrderCodePool::~OrderCodePool() {
    *alive_ = false;
}

AppDatabase& OrderCodePool::database() {
    // Resolved at first use: the pool is made when sign-in is, possibly before the store opens.
    if (!hooks_.database) hooks_.database = ServiceLocator::instance().get<AppDatabase>();
    return *hooks_.database;
}

OrderCode OrderCodePool::load() {
    std::optional<OrderCode> record = database().box<OrderCode>().get(OrderCode::kRecordId);
    return record ? std::move(*record) : OrderCode();
}

void OrderCodePool::store(OrderCode& record) {
    record.id = OrderCode::kRecordId;
    database().box<OrderCode>().put(record);
}

bool OrderCodePool::mayNumber() {
    return hooks_.isCashier() && hooks_.orderCodeBy() == 1;
}

QString OrderCodePool::resetDateText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

bool OrderCodePool::periodEnded(const std::optional<QString>& lastResetDate, std::int64_t resetBy,
                                const QDateTime& now) {
    if (!lastResetDate) return true;
    const std::optional<QDate> last = orderCodeResetDay(*lastResetDate);
    if (!last) return true;
    const QDate today = now.date();
    if (resetBy == 3) return last->year() != today.year();
    if (resetBy == 2) return last->year() != today.year() || last->month() != today.month();
    return *last != today;
}

QString OrderCodePool::acquireCode() {
    if (!mayNumber()) return QString();
    std::optional<Device> device = hooks_.loginDevice();
    if (!device) return QString();
    OrderCodeSettingDto setting = OrderCodeSettingDto::fromDevice(*device);
    const QString prefix = orderCodePrefix(setting);
    if (setting.useRandomCode == 1) return prefix + hooks_.randomCharacters(device->deviceCode);

    // Read, change and write the record as one step, so that a failure leaves it as it was and
    // a caller's transaction takes the change with it.
    return database().store().runInTransaction([&] {
        OrderCode record = load();
        if (!record.lastResetDate && !setting.expireDate.isEmpty()) {
            record.lastResetDate = setting.expireDate;
            store(record);
        }
        const QDateTime now = Clock::instance().now();
        if (record.lastCode >= kMaxCode ||
            periodEnded(record.lastResetDate, setting.resetOrderCodeBy, now)) {
            record.lastCode = 0;
            record.returnedCodes.clear();
            record.lastResetDate = resetDateText(now);
            store(record);
            try {
                setting.expireDate = *record.lastResetDate;
                device->orderCodeSetting = setting.toJsonText();
                hooks_.saveDevice(*device);
                hooks_.setHasUpdatedDevice(false);
            } catch (const std::exception& e) {
                qWarning("Order-code pool: the device's reset date was not saved: %s", e.what());
            }
        }
        if (hooks_.hasUpdatedDevice() == std::optional<bool>(false)) {
            sendSetting(*device, setting.toJsonText());
        }
        QString code;
        if (!record.returnedCodes.isEmpty()) {
            code = record.returnedCodes.takeFirst();
        } else {
            record.lastCode = std::max<std::int64_t>(record.lastCode, 0) + 1;
            code = CommonFunc::codeFormat(static_cast<std::uint64_t>(record.lastCode), prefix);
        }
        store(record);
        return code;
    });
}

bool OrderCodePool::returnCode(const QString& code) {
    if (!mayNumber()) return false;
    const std::optional<Device> device = hooks_.loginDevice();
    if (!device) return false;
    const OrderCodeSettingDto setting = OrderCodeSettingDto::fromDevice(*device);
    if (setting.useRandomCode == 1) return false;
    const QString prefix = orderCodePrefix(setting);
    if (!code.startsWith(prefix)) return false;
    const QString digits = code.mid(prefix.size());
    bool isNumber = digits.size() >= 5;
    for (const QChar c : digits) isNumber = isNumber && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!isNumber) return false;
    const std::int64_t number = digits.toLongLong();
    return database().store().runInTransaction([&] {
        OrderCode record = load();
        // Handed out in the current period: numbered at most up to the counter, and the
        // period it was handed out in has not ended.
        if (number < 1 || number > record.lastCode || digits != CommonFunc::codeFormat(number, {}) ||
            periodEnded(record.lastResetDate, setting.resetOrderCodeBy, Clock::instance().now()) ||
            record.returnedCodes.contains(code)) {
            return false;
        }
        if (database().box<Order>().query(store::P<&Order::code>.equals(code)).count() > 0) {
            return false;
        }
        record.returnedCodes.append(code);
        store(record);
        return true;
    });
}

void OrderCodePool::restoreReturnedCode(const QString& code) {
    database().store().runInTransaction([&] {
        OrderCode record = load();
        if (record.returnedCodes.contains(code)) return;
        record.returnedCodes.append(code);
        store(record);
    });
}

std::int64_t OrderCodePool::getCurrentOrderCode() {
    return load().lastCode;
}

void OrderCodePool::setCurrentOrderCode(std::int64_t code) {
    setCurrentOrderCode(code, std::nullopt);
}

void OrderCodePool::setCurrentOrderCode(std::int64_t code, std::optional<QString> lastResetDate) {
    database().store().runInTransaction([&] {
        OrderCode record = load();
        record.lastCode = std::max<std::int64_t>(code, 0);
        if (lastResetDate) record.lastResetDate = lastResetDate;
        store(record);
    });
}

std::optional<LoginOrderCodePool::State> OrderCodePool::state() {
    const std::optional<OrderCode> record =
        database().box<OrderCode>().get(OrderCode::kRecordId);
    if (!record) return std::nullopt;
    return State{record->lastCode, record->lastResetDate};
}

void OrderCodePool::clearData() {
    database().box<OrderCode>().remove(OrderCode::kRecordId);
}

void OrderCodePool::sendSetting(Device device, QString settingJson) {
    if (!hooks_.updateDevice) return;
    std::weak_ptr<bool> alive = alive_;
    runGuarded(
        [](OrderCodePool* pool, std::weak_ptr<bool> alive, Device device,
           QString settingJson) -> QCoro::Task<void> {
            bool sent = false;
            try {
                sent = co_await pool->hooks_.updateDevice(std::move(device), std::move(settingJson));
            } catch (const std::exception& e) {
                qWarning("Order-code pool: the device setting was not sent: %s", e.what());
            }
            // A failed send leaves the flag false, so the next code tries again.
            if (sent && !alive.expired()) pool->hooks_.setHasUpdatedDevice(true);
        }(this, alive, std::move(device), std::move(settingJson)),
        "order-code pool: device setting");
}

QCoro::Task<void> OrderCodePool::updateCurrentCodeToServer() {
    std::optional<Device> device = hooks_.loginDevice();
    if (!device || !hooks_.updateDevice) co_return;
    OrderCodeSettingDto setting = OrderCodeSettingDto::fromDevice(*device);
    if (setting.useRandomCode == 1) co_return;
    setting.totalOrder = getCurrentOrderCode();
    std::weak_ptr<bool> alive = alive_;
    bool sent = false;
    try {
        sent = co_await hooks_.updateDevice(*device, setting.toJsonText());
    } catch (const std::exception& e) {
        qWarning("Order-code pool: the counter was not sent: %s", e.what());
    }
    if (sent && !alive.expired()) hooks_.setHasUpdatedDevice(true);
}
