#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "data/entities/fund/asset.h"
#include "data/entities/shop/funds_dto.h"
#include "data/entities/staff/staff.h"
#include "data/entities/user/user.h"
#include "domain/asset_use_case.h"

// What the open and close pages both read from the device and the signed-in account.
namespace ShiftSources {

// The stored cash funds (type 0) as fund references.
inline QList<FundsDto> cashFunds(AssetUseCase& assets) {
    QList<FundsDto> funds;
    for (const Asset& asset : assets.loadAssetsByType(0)) funds.push_back(FundsDto{asset.assetId, asset.name});
    return funds;
}

// This device's code from its device sign-in record.
inline std::optional<QString> deviceCode() {
    const auto device = CommonFunc::getLoginDevice();
    if (!device) return std::nullopt;
    return device->deviceCode;
}

// The signed-in account among the staff; one made from the account and appended when the
// account is not a stored staff member, so the account can always be chosen.
inline Staff signedInStaff(QList<Staff>& staffs) {
    const auto signedIn = UserManager::instance().userAs<SignedInUser>();
    const std::int64_t accountId = signedIn ? signedIn->user().accountId : 0;
    for (const Staff& staff : staffs) {
        if (staff.staffId && *staff.staffId == accountId) return staff;
    }
    Staff self;
    self.staffId = accountId;
    self.fullName = signedIn ? signedIn->user().fullName.value_or(QString()) : QString();
    staffs.push_back(self);
    return self;
}

// Awaits a call that was started earlier; its failure is kept when it is the first one, so
// every started call is awaited and none outlives its caller.
template <typename T>
QCoro::Task<void> awaitInto(QCoro::Task<T>& task, T& out, std::exception_ptr& failure) {
    try {
        out = co_await std::move(task);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
}

}  // namespace ShiftSources
