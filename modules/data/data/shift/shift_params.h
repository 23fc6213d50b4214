#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/enums/small_enums.h"
#include "common/json.h"
#include "data/base_param.h"

// The opening of a cash-register shift ("actionflg" 1). The signed-in user's account id and
// name are read when the map is built.
class OpenShiftParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    // Keys in the server's order; empty values are sent as null.
    Json toMap() const override;

    QString openLocalRegdate;  // local ISO-8601 date-time with milliseconds
    double preAmount = 0;
    std::int64_t preInOrderNum = 0;
    std::int64_t shiftLocalId = 0;  // the current time in ms since the epoch, made by the screen
    std::int64_t preTransferAccountId = 0;
    std::optional<QString> preTransferAccountName;
    std::int64_t assetId = 0;
    std::optional<std::int64_t> shiftId;  // the chosen work shift
    QString inventoryDetails;
    QString shiftNameLocal;
    std::optional<QString> openDeviceCode;
    QString otherWallets;
    double orderProductCount = 0;
    QString note;
};

// The closing of a shift ("actionflg" 3): all 39 keys, empty ones as null.
class CloseShiftParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;

    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> shiftLocalId;
    std::optional<QString> shiftName;
    std::optional<std::int64_t> assetId;
    std::optional<std::int64_t> afterTransferAccountId;
    std::optional<QString> afterTransferAccountName;
    double tranferAmount = 0;
    std::optional<double> infactAmount;
    double afterAmount = 0;
    double saleAmount = 0;
    std::optional<std::int64_t> saleOrderNum, saleServedNum, saleServeNum, saleCancelNum,
        saleDebtNum, saleDiscountNum, saleSurchargeNum, saleReturnNum;
    std::optional<double> saleServedGrandTotal, saleServeGrandTotal, saleCancelGrandTotal,
        saleDebtGrandTotal, saleDiscountGrandTotal, saleSurchargeGrandTotal, saleReturnGrandTotal;
    std::optional<QString> note;
    std::optional<std::int64_t> customersNumber;
    std::optional<QString> closeLocalRegdate;
    std::optional<QString> deviceId;
    std::optional<QString> closeDeviceCode;
    std::optional<double> orderProductCount;
    std::optional<double> actualOrderProductCount;
    std::optional<QString> attachments;
    std::optional<QString> extraInfoOrders;
    std::optional<QString> inventoryDetails;
    std::optional<QString> otherWallets;
};

// One entry of the shop's activity log; the caller sets the shop. Keys whose value is null are
// left out.
class ActivityLogParam : public BaseParam {
public:
    ActivityLogParam(ActivityLogName name, ActivityAction logAction, std::int64_t causer,
                     std::optional<std::int64_t> shop = std::nullopt)
        : BaseParam(shop), logName(name), action(logAction), causerId(causer) {}
    Json toMap() const override;

    static const char* wireText(ActivityLogName name);
    static const char* wireText(ActivityAction action);

    ActivityLogName logName;
    ActivityAction action;
    std::optional<QString> description;
    Json subjectId;
    Json subjectType;
    std::int64_t causerId;
    Json causerType;
    Json properties;
    Json batchUuid;
    Json orderId;
    Json orderCode;
    Json json;
};
