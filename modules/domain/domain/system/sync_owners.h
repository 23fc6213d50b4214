#pragma once

namespace QCoro {
template <typename T>
class Task;
}

// Downloads whose owners are not part of this build yet. An owner implements its interface and
// registers it in the container under that interface; until one is registered, the sync notice
// of its kind has no operation.

// Staff work and commission details.
class CommissionDetailsSync {
public:
    virtual ~CommissionDetailsSync() = default;
    virtual QCoro::Task<void> syncCommissionDetails() = 0;
};

// Customer and partner groups.
class CustomerGroupSync {
public:
    virtual ~CustomerGroupSync() = default;
    virtual QCoro::Task<void> syncCustomerGroup() = 0;
};
