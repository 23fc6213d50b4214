#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One partner agency or branch.
struct CustomerAgencyResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<std::int64_t> branchFlg;
    std::optional<std::int64_t> mainShopId;
    std::optional<std::int64_t> systemShopId;

    static CustomerAgencyResponse fromJson(const Json& json);

    bool operator==(const CustomerAgencyResponse&) const = default;
};

// The partner agencies and the branches, offered as the other party of a stock document.
struct CustomerAgencyListResponse {
    std::optional<QList<CustomerAgencyResponse>> agencyList;
    std::optional<QList<CustomerAgencyResponse>> branchList;

    static CustomerAgencyListResponse fromJson(const Json& json);

    bool operator==(const CustomerAgencyListResponse&) const = default;
};
