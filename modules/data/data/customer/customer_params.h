#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/base_param.h"

struct CustomerAgencyResponse;

// The request of one customer's debt report; `toJson` writes its nine keys in order, nulls
// included.
struct GetCustomerDebtParam {
    std::int64_t customerId = 0;
    std::optional<QString> dateFrom;
    std::optional<QString> dateTo;
    std::optional<std::int64_t> partnerFlg;
    std::optional<std::int64_t> customerFlg;
    QString customerSupplierId = QStringLiteral("0");
    QString reportType = QStringLiteral("order");
    std::optional<QString> type;
    QString debtTrackingFlg = QStringLiteral("0");

    Json toJson() const;
};

// The partner and branch choices of stock documents.
class GetListCustomerAgencyParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    std::optional<std::int64_t> customerSupplierId;
    std::optional<std::int64_t> inventoryTransactionFlg;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> parentFlg;
    std::optional<std::int64_t> excludeSelf;

    // The five keys, then "shop_id"; null entries dropped.
    Json toMap() const override;
};

// The partner customers the product editor offers as suppliers.
class GetListCustomerParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> customerFlg;
    std::optional<std::int64_t> customerSupplierId;

    Json toMap() const override;
};

// One customer's line of the debt list report.
struct CustomerDebtDetail {
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<std::int64_t> totalOrders;
    std::optional<double> totalDebt;
    std::optional<double> totalPaid;
    std::optional<double> totalRevenue;
    std::optional<QString> inviteStaffName;
    std::optional<QString> customerEmail;
    std::optional<QString> customerPhoneNumber;
    std::optional<std::int64_t> customerFlg;
    std::optional<std::int64_t> partnerFlg;
    std::optional<std::int64_t> branchFlg;

    static CustomerDebtDetail fromJson(const Json& json);
};

// The debt list report: the total and the lines (none when "details" holds no readable list).
struct CustomerDebtDto {
    std::optional<double> totalDebt;
    std::optional<QList<CustomerDebtDetail>> details;

    static CustomerDebtDto fromJson(const Json& json);
};

// One customer's debt report: the total and its order lines as the server sent them.
struct OrderDebtDto {
    std::optional<double> totalDebt;
    QList<Json> details;

    static OrderDebtDto fromJson(const Json& json);
};

// A partner or branch choice; two choices with one id are equal.
struct PartnerOrBranchDto {
    std::int64_t id = -1;
    QString name;
    std::optional<std::int64_t> systemShopId;

    static PartnerOrBranchDto fromResponse(const CustomerAgencyResponse& response);
    bool operator==(const PartnerOrBranchDto& other) const { return id == other.id; }
};
