#pragma once

#include <QStringView>

#include <array>

#include "common/enums/enum_table.h"

// The outcome of an order upload, by the text of the answer's "server_status_return".
enum class SyncOrderStatus {
    success,
    systemError,
    dataInvalid,
    quantityInvalid,
    oldVersion,
    deviceNotFound,
    duplicate,
    assetInvalid,
    unknown,
};

template <>
struct EnumTable<SyncOrderStatus> {
    static constexpr std::string_view typeName = "SyncOrderStatus";
    using C = SyncOrderStatus;
    // key: the wire text, frozen.
    static constexpr std::array rows = {
        EnumKeyRow<C>{C::success, "success", "success"},
        EnumKeyRow<C>{C::systemError, "systemError", "transaction_rollback_server"},
        EnumKeyRow<C>{C::dataInvalid, "dataInvalid", "data_invalid"},
        EnumKeyRow<C>{C::quantityInvalid, "quantityInvalid", "quantity_invalid"},
        EnumKeyRow<C>{C::oldVersion, "oldVersion", "old_version"},
        EnumKeyRow<C>{C::deviceNotFound, "deviceNotFound", "device_not_found"},
        EnumKeyRow<C>{C::duplicate, "duplicate", "order_duplicate"},
        EnumKeyRow<C>{C::assetInvalid, "assetInvalid", "asset_invalid"},
        EnumKeyRow<C>{C::unknown, "unknown", "unknown"},
    };
};

// The value whose wire text equals the text exactly (letter case included); unknown otherwise.
inline SyncOrderStatus syncOrderStatusFromValue(QStringView text) {
    return enumFromKey<SyncOrderStatus>(text).value_or(SyncOrderStatus::unknown);
}
