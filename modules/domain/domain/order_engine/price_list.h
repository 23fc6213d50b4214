#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/entities/commission/commission_detail.h"

// A staff member who can be assigned to a line.
struct AssignableStaff {
    std::optional<std::int64_t> customerSupplierId;
    std::optional<QString> fullName;
    std::optional<std::int64_t> customerSupplierGroupId;
};
