#include "domain/shift_use_case.h"

#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "data/entities/order/order.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/shift/shift_info_dto.h"
#include "data/entities/shift/shift_order_product_dto.h"
#include "data/entities/shift/shift_working_hours.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/entities/user/user.h"
#include "data/shift/shift_params.h"
#include "data/shift/shift_repository.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <vector>

namespace {

void shiftRequireSignedIn(const char* what) {
    const auto user = UserManager::instance().userAs<SignedInUser>();
    if (!user || user->user().accountId < 1) {
        throw ShiftNotSignedInError(std::string("No account is signed in to ") + what +
                                    " the shift");
    }
}

template <class T>
std::vector<T> shiftVector(const QList<T>& list) {
    return std::vector<T>(list.begin(), list.end());
}

}  // namespace

ShiftUseCase::ShiftUseCase(std::shared_ptr<ShiftRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<bool> ShiftUseCase::openShift(const OpenShiftParam& param) {
    shiftRequireSignedIn("open");
    const bool opened = co_await repository_->openCloseShift(param.toMap());
    if (opened) {
        const ShiftManager::ShiftInfo info{param.shiftLocalId, param.shiftId, param.shiftNameLocal,
                                           param.openLocalRegdate};
        co_await ShiftManager::instance().setShiftInfo(info);
    }
    co_return opened;
}

QCoro::Task<bool> ShiftUseCase::closeShift(const CloseShiftParam& param) {
    shiftRequireSignedIn("close");
    const bool closed = co_await repository_->openCloseShift(param.toMap());
    // Closing an older shift from the history must not forget the shift still open here: the
    // server keeps it open, and this device would sell outside any shift.
    const auto current = ShiftManager::instance().shiftLocalId();
    const bool ownShift = !current || !param.shiftLocalId || *param.shiftLocalId == *current;
    if (closed && ownShift) {
        co_await ShiftManager::instance().setShiftInfo(ShiftManager::ShiftInfo::closed());
    }
    co_return closed;
}

QCoro::Task<void> ShiftUseCase::syncRecentlyShifts() {
    Json filter = Json::object();
    filter["close_local_regdate"] = nullptr;
    const std::optional<QList<RecentlyShift>> shifts =
        co_await repository_->getRecentlyShifts(filter);
    if (!shifts) throw ShiftAnswerFormatError("The open-shift answer holds no list");
    repository_->local()->replaceRecentlyShifts(shiftVector(*shifts));
}

QCoro::Task<QList<RecentlyShift>> ShiftUseCase::getRecentlyShiftNotClosed(Json filter) {
    co_return (co_await repository_->getRecentlyShifts(std::move(filter)))
        .value_or(QList<RecentlyShift>{});
}

QCoro::Task<std::optional<RecentlyShift>> ShiftUseCase::getRecentlyShift(Json shiftLocalId,
                                                                         std::int64_t shopId) {
    Json filter = Json::object();
    filter["shift_local_id"] = std::move(shiftLocalId);
    filter["shop_id"] = shopId;
    const QList<RecentlyShift> shifts = co_await getRecentlyShiftNotClosed(std::move(filter));
    if (shifts.isEmpty()) co_return std::nullopt;
    co_return shifts.front();
}

QCoro::Task<RecentlyShiftDto> ShiftUseCase::getAllRecentlyShift(Json filter) {
    co_return co_await repository_->getAllRecentlyShift(std::move(filter));
}

void ShiftUseCase::insertRecentlyShifts(const QList<RecentlyShift>& shifts) {
    repository_->local()->insertRecentlyShifts(shiftVector(shifts));
}

void ShiftUseCase::deleteAllRecentlyShift() {
    repository_->local()->deleteAllShift();
}

QList<RecentlyShift> ShiftUseCase::loadAllRecentlyShift() {
    return repository_->local()->loadAllRecentlyShift();
}

QCoro::Task<void> ShiftUseCase::syncShiftWorkingHours() {
    const std::optional<QList<ShiftWorkingHours>> rows =
        co_await repository_->getShiftWorkingHours(Json::object());
    // A shop that removed its last work shift answers a readable empty list, and then the
    // picker must offer none; only an unreadable answer keeps what is stored.
    if (!rows) throw ShiftAnswerFormatError("The work-shift answer holds no list");
    repository_->local()->replaceShiftWorkingHours(shiftVector(*rows));
}

QCoro::Task<QList<ShiftWorkingHours>> ShiftUseCase::getShiftWorkingHours(Json filter) {
    co_return (co_await repository_->getShiftWorkingHours(std::move(filter)))
        .value_or(QList<ShiftWorkingHours>{});
}

void ShiftUseCase::insertShiftWorkingHours(const QList<ShiftWorkingHours>& rows) {
    repository_->local()->insertShiftWorkingHours(shiftVector(rows));
}

void ShiftUseCase::deleteAllShiftWorkingHours() {
    repository_->local()->deleteAllShiftWorkingHours();
}

QList<ShiftWorkingHours> ShiftUseCase::loadAllShiftWorkingHours() {
    return repository_->local()->loadAllShiftWorkingHours();
}

QCoro::Task<QList<Order>> ShiftUseCase::getReportOrderShiftLocal(Json map) {
    co_return co_await repository_->getReportOrderShiftLocal(std::move(map));
}

QCoro::Task<QList<ShiftOrderProductDto>> ShiftUseCase::getReportOrderProductShiftLocal(Json map) {
    co_return co_await repository_->getReportOrderProductShiftLocal(std::move(map));
}

QCoro::Task<ShiftInfoDto> ShiftUseCase::getInfoCloseShiftLocal(Json map) {
    co_return co_await repository_->getInfoCloseShiftLocal(std::move(map));
}

QCoro::Task<QList<ShiftInventoryDto>> ShiftUseCase::getInventoryTransactionsByShift(Json map) {
    co_return co_await repository_->getInventoryTransactionsByShift(std::move(map));
}

QCoro::Task<QList<ShiftInventoryDto>> ShiftUseCase::getInventoryByProductIdsShiftLocal(Json map) {
    co_return co_await repository_->getInventoryByProductIdsShiftLocal(std::move(map));
}

QString ShiftUseCase::joinProductIds(const QList<ShiftInventoryDto>& lines) {
    QStringList ids;
    for (const ShiftInventoryDto& line : lines) {
        if (line.productId) ids.push_back(QString::number(*line.productId));
    }
    return ids.join(QLatin1Char(','));
}
