#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace store {
template <class E>
struct EntityDef;
}

// An order request from a handheld (store entity 21, keyed by `key`). Part of the stored model
// so that databases holding such records open and keep them; nothing creates or reads them.
struct OrderPda {
    std::optional<std::int64_t> id;
    std::optional<QString> key;
    std::optional<QString> orderId;
    std::optional<QString> orderJson;
    std::optional<std::int64_t> typePrint;
    std::optional<QString> deviceCode;
    std::optional<QString> printOptionJson;
    std::optional<std::int64_t> hasPrint;
    std::optional<std::int64_t> isPayment;
    std::optional<double> refundMoney;
    std::optional<std::int64_t> isPdaWaiting;
    std::optional<QString> staffNameCancel;
    std::optional<QString> qrCode;
    std::optional<QString> accountName;
    std::optional<QString> accountNumber;
    std::optional<QString> nameBank;
    std::optional<std::int64_t> printStamp;

    friend bool operator==(const OrderPda&, const OrderPda&) = default;
    static const store::EntityDef<OrderPda>& storeEntity();
};
