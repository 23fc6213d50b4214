#include "common/shift/shift_manager.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/session_preferences.h"
#include "common/session/session_ui.h"
#include "common/session/toast_notifier.h"
#include "common/shift/shift_chooser.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"

namespace {

const QString shiftManagerPrefKey = QStringLiteral("shiftInfo");

Json shiftOptionalJson(const std::optional<std::int64_t>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json shiftOptionalJson(const std::optional<QString>& value) {
    return value ? Json(value->toStdString()) : Json(nullptr);
}

std::optional<std::int64_t> shiftIntField(const Json& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? std::nullopt : ParseUtils::getInt(*it);
}

std::optional<QString> shiftTextField(const Json& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? std::nullopt : ParseUtils::getString(*it);
}

}  // namespace

std::shared_ptr<ShiftService> ShiftService::current() {
    return ServiceLocator::instance().getOrNull<ShiftService>();
}

ShiftManager& ShiftManager::instance() {
    static ShiftManager manager;
    return manager;
}

bool ShiftManager::isOpen() const {
    return shiftLocalId_ && *shiftLocalId_ != -1 && openLocalRegdate_;
}

bool ShiftManager::canOrder() const {
    if (!CommonFunc::isCashier()) return true;
    const auto service = ShiftService::current();
    const std::int64_t required = service ? service->requireOpenShiftWhenOrder() : 0;
    if (required != 1) return true;
    if (isOpen()) return true;
    ToastNotifier::error(
        Texts::text({"pleaseOpenShiftToContinue", "Vui lòng mở ca để tiếp tục bán hàng"}));
    return false;
}

void ShiftManager::initShiftFromLocal() {
    const auto preferences = SessionPreferences::current();
    if (!preferences) return;
    const auto text = preferences->getString(shiftManagerPrefKey);
    if (!text) return;
    const Json map = ParseUtils::getMap(Json(text->toStdString())).value_or(Json::object());
    if (map.empty()) return;
    shiftLocalId_ = shiftIntField(map, "shiftLocalId");
    shiftId_ = shiftIntField(map, "shiftId");
    shiftName_ = shiftTextField(map, "shiftName");
    openLocalRegdate_ = shiftTextField(map, "openLocalRegdate");
    emit shiftChanged();
}

QCoro::Task<void> ShiftManager::setShiftInfo(ShiftInfo info) {
    shiftLocalId_ = info.shiftLocalId;
    shiftId_ = info.shiftId;
    shiftName_ = info.shiftName;
    openLocalRegdate_ = info.openLocalRegdate;
    emit shiftChanged();
    if (info.mode == ShiftMode::closed) {
        co_await onClearShiftInfoLocal();
        co_return;
    }
    co_await onSaveShift();
    if (info.mode == ShiftMode::open && shiftId_ && *shiftId_ != 0) {
        runGuarded(changeShiftOrderNotPayment(), "moving unpaid orders into the new shift");
    }
}

QCoro::Task<void> ShiftManager::onSaveShift() {
    const auto preferences = SessionPreferences::current();
    if (!preferences) co_return;
    Json record = Json::object();
    record["shiftLocalId"] = shiftOptionalJson(shiftLocalId_);
    record["shiftId"] = shiftOptionalJson(shiftId_);
    record["shiftName"] = shiftOptionalJson(shiftName_);
    record["openLocalRegdate"] = shiftOptionalJson(openLocalRegdate_);
    const QString text = QString::fromStdString(record.dump());
    co_await preferences->setString(shiftManagerPrefKey, text);
}

QCoro::Task<void> ShiftManager::onClearShiftInfoLocal() {
    const auto preferences = SessionPreferences::current();
    if (!preferences) co_return;
    co_await preferences->remove(shiftManagerPrefKey);
}

QCoro::Task<std::optional<QList<RecentlyShiftInfo>>> ShiftManager::fetchNotClosed() {
    const auto service = ShiftService::current();
    if (!service) co_return std::nullopt;
    try {
        Json filter = Json::object();
        filter["close_local_regdate"] = nullptr;
        QList<RecentlyShiftInfo> shifts = co_await service->getRecentlyShiftNotClosed(filter);
        shifts.removeIf([](const RecentlyShiftInfo& shift) {
            return shift.closeLocalRegdate && !shift.closeLocalRegdate->isEmpty();
        });
        co_return shifts;
    } catch (...) {
        LogUtils::error(std::current_exception(), QString(), LogOptions{.show = false});
        co_return std::nullopt;
    }
}

QCoro::Task<QList<RecentlyShiftInfo>> ShiftManager::getRecentlyShiftNotClosed() {
    co_return (co_await fetchNotClosed()).value_or(QList<RecentlyShiftInfo>{});
}

QCoro::Task<void> ShiftManager::changeShiftOrderNotPayment() {
    try {
        const auto service = ShiftService::current();
        if (!service) co_return;
        const QList<UnpaidOrderView> orders = co_await service->loadOrdersNotPaymentNoDebt();
        if (orders.isEmpty()) co_return;
        const auto openShifts = co_await fetchNotClosed();
        if (!openShifts) {
            throw std::runtime_error(
                "the open shifts could not be listed; unpaid orders stay in their shifts");
        }
        QStringList openLocalIds;
        for (const auto& shift : *openShifts) {
            openLocalIds.push_back(QString::number(shift.shiftLocalId.value_or(0)));
        }
        ShiftMove move;
        move.shiftId = shiftId_;
        move.shiftName = shiftName_;
        move.shiftLocalId = shiftLocalId_ ? QString::number(*shiftLocalId_) : QString();
        move.lastUpdateLocal =
            Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (const UnpaidOrderView& order : orders) {
            if (order.status == 5) continue;
            if (openLocalIds.contains(order.shiftLocalId.value_or(QString()))) continue;
            service->saveMovedOrder(order, move);
        }
    } catch (...) {
        LogUtils::error(std::current_exception(), QString(),
                        LogOptions{.pushSentry = true, .show = false});
    }
}

QCoro::Task<void> ShiftManager::checkAndShowDialog() {
    if (!CommonFunc::isCashier()) co_return;
    const auto shifts = co_await fetchNotClosed();
    // Offline (or the server failed): the stored shift is the best knowledge there is; clearing
    // it would stop a cashier whose shop requires a shift from selling at all.
    if (!shifts) co_return;
    const ShiftInfo none = ShiftInfo::closed();
    if (shifts->isEmpty()) {
        co_await setShiftInfo(none);
        co_return;
    }
    const auto match = std::find_if(shifts->begin(), shifts->end(),
                                    [this](const RecentlyShiftInfo& s) { return isCurrent(s); });
    if (match == shifts->end()) {
        co_await setShiftInfo(none);
    } else {
        const auto device = CommonFunc::getLoginDevice();
        if (device && match->openDeviceCode == device->deviceCode) {
            const ShiftInfo restored{match->shiftLocalId, match->shiftId, match->shiftName,
                                     match->openLocalRegdate, ShiftMode::update};
            co_await setShiftInfo(restored);
        }
    }
    const auto ui = SessionUi::current();
    QObject* context = ui ? ui->currentContext() : nullptr;
    const auto chooser = ServiceLocator::instance().getOrNull<ShiftChooser>();
    if (context && chooser) co_await chooser->showShiftChooser(context, *shifts);
}

bool ShiftManager::isCurrent(const RecentlyShiftInfo& shift) const {
    return shift.shiftLocalId == shiftLocalId_ && shift.shiftId == shiftId_;
}

bool ShiftManager::hasCurrentShiftIn(const QList<RecentlyShiftInfo>& shifts) const {
    return std::any_of(shifts.begin(), shifts.end(), [this](const RecentlyShiftInfo& s) {
        return s.shiftLocalId == shiftLocalId_;
    });
}

QCoro::Task<void> ShiftManager::chooseShift(RecentlyShiftInfo shift) {
    const ShiftInfo chosen{shift.shiftLocalId, shift.shiftId, shift.shiftName,
                           shift.openLocalRegdate, ShiftMode::update};
    co_await setShiftInfo(chosen);
}

void ShiftManager::resetForTests() {
    shiftLocalId_.reset();
    shiftId_.reset();
    shiftName_.reset();
    openLocalRegdate_.reset();
}
