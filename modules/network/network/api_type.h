#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "common/json.h"

// The API families. Each has its own HTTP client, base address, default headers and request chain.
// The order is frozen: it is the order of the environment map and of the developer console.
enum class ApiType {
    system,
    systemV2,
    operation,
    zalo,
    momo,
    vnpay,
    vnpayTransaction,
    vnPayPos,
    mpos,
    mposQR,
    eximbank,
    uni,
    acb,
    acbToken,
    payoo,
    ninePay,
    custom,
};

struct ApiTypeInfo {
    ApiType value;
    const char* name;       // also the family's configuration key ("system", "vnPayPos", ...)
    const char* configKey;  // the key of "configDomain" whose environment sets the address
};

namespace api_type {

inline constexpr std::array<ApiTypeInfo, 17> kTable{{
    {ApiType::system, "system", "system"},
    {ApiType::systemV2, "systemV2", nullptr},
    {ApiType::operation, "operation", "operation"},
    {ApiType::zalo, "zalo", "zalo"},
    {ApiType::momo, "momo", "momo"},
    {ApiType::vnpay, "vnpay", "vnpay"},
    {ApiType::vnpayTransaction, "vnpayTransaction", "vnpay"},
    {ApiType::vnPayPos, "vnPayPos", "vnpay"},
    {ApiType::mpos, "mpos", nullptr},
    {ApiType::mposQR, "mposQR", nullptr},
    {ApiType::eximbank, "eximbank", "eximbank"},
    {ApiType::uni, "uni", "uni"},
    {ApiType::acb, "acb", "acb"},
    {ApiType::acbToken, "acbToken", "acb"},
    {ApiType::payoo, "payoo", "payoo"},
    {ApiType::ninePay, "ninePay", "ninePay"},
    {ApiType::custom, "custom", nullptr},
}};

constexpr const ApiTypeInfo& info(ApiType type) {
    return kTable[static_cast<size_t>(type)];
}

// The family's name, which is also its configuration key.
QString name(ApiType type);
// "ApiType.system".
QString toString(ApiType type);
std::optional<ApiType> fromName(const QString& name);
// Every family in enumeration order.
std::vector<ApiType> values();
// The eleven families whose environment the developer console switches, in its order.
std::vector<ApiType> valuesConfigDomain();
// Every family's configuration key at 0 (production), in enumeration order.
Json defaultConfig();

// Families of our own cloud service that carry the signed-in account's token: only their
// authorization failures mean that the session is over.
constexpr bool isOwnSession(ApiType type) {
    return type == ApiType::system || type == ApiType::systemV2;
}

}  // namespace api_type
