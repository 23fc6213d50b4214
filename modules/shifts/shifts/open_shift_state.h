#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "common/enums/screen_enums.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/shift/shift_working_hours.h"
#include "data/entities/shop/funds_dto.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/staff/staff.h"

// What the open-shift page shows. The five rebuild flags are one-shot: a state that does not
// set one leaves its section as drawn.
struct OpenShiftState {
    ScreenState screenState = ScreenState::loading;
    QString msg;
    bool isInit = true;
    bool rebuildHeader = false;
    bool rebuildCashInSafe = false;
    bool rebuildFundsVerification = false;
    bool rebuildBestSellersCount = false;
    bool rebuildOpeningInventoryCount = false;
    QMap<QString, bool> checkboxData{{QStringLiteral("c_cash_in_safe"), true},
                                     {QStringLiteral("c_best_sellers_count"), false},
                                     {QStringLiteral("c_opening_inventory_count"), false}};
    QList<Staff> staffs;
    std::optional<Staff> currentStaff;
    QList<ShiftWorkingHours> shiftWorkingHours;
    std::optional<ShiftWorkingHours> currentShift;
    std::optional<RecentlyShift> recentlyShift;
    QList<ShiftInventoryDto> shiftInventory;
    QList<FundsDto> fundsInSafe;
    QList<FundsDto> fundsVerification;
    std::optional<ShopOptions> shopOptions;

    // A copy with every rebuild flag cleared, for the next emission.
    OpenShiftState next() const {
        OpenShiftState copy = *this;
        copy.rebuildHeader = copy.rebuildCashInSafe = copy.rebuildFundsVerification =
            copy.rebuildBestSellersCount = copy.rebuildOpeningInventoryCount = false;
        return copy;
    }
};
