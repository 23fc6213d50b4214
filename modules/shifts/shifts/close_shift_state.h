#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "common/enums/screen_enums.h"
#include "data/entities/fund/asset_info_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"
#include "data/entities/shift/shift_info_dto.h"
#include "data/entities/shift/shift_order_product_dto.h"
#include "data/entities/shop/funds_dto.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/staff/staff.h"
#include "shifts/discrepancy_reason_dto.h"

// What the close-shift page shows. `assets` carries one entry per fund of the summary with its
// safe-box, verify and partner-type marks; the close request is built from it, so a partner
// type the cashier changed is what the server and the report receive. `closing` is true while
// one close (or print) runs, so the views can disable their buttons.
struct CloseShiftState {
    ScreenState screenState = ScreenState::loading;
    QString msg;
    bool isInit = true;
    QList<Staff> staffs;
    QList<OrderStatus> allOrderStatuses;
    std::optional<Staff> currentStaff;
    QList<ShiftInventoryDto> inventoryDetails;
    QList<FundsDto> fundsInSafe;
    QList<FundsDto> fundsVerification;
    std::optional<ShopOptions> shopOptions;
    QList<AssetInfoDto> assets;
    std::optional<ShiftInfoDto> shiftInfo;
    double totalSalesAmount = 0;
    double revenueGenerated = 0;
    double otherIncome = 0;
    double otherExpenses = 0;
    double grandTotal = 0;
    QList<ShiftOrderProductDto> units;
    QList<ShiftOrderProductDto> products;
    QList<ShiftOrderProductDto> productGroups;
    QStringList files;                             // photo paths of the product comparison
    QMap<std::int64_t, QStringList> mapImageAssets;  // photo paths per fund id
    QList<double> denominations;
    QList<DiscrepancyReasonDto> discrepancyReasons;
    std::optional<QDateTime> timeOpenShift;
    bool closing = false;
    QList<Order> orders;    // the deal history
    bool isRefresh = false;  // the deal history is being reloaded
};
