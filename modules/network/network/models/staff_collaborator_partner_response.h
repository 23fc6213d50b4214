#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A person the shop works with: staff, collaborator, shipper or customer.
struct StaffCollaboratorPartnerResponse {
    std::int64_t id = 0;
    QString name;
    std::optional<std::int64_t> customerFlg;
    std::optional<std::int64_t> staffFlg;
    std::optional<std::int64_t> collaboratorFlg;
    std::optional<std::int64_t> shippingFlg;

    static StaffCollaboratorPartnerResponse fromJson(const Json& json);

    bool operator==(const StaffCollaboratorPartnerResponse&) const = default;
};
