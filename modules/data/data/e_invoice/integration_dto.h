#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One invoice template of an e-invoice provider.
struct SerialPatternTemplateDto {
    // The full symbol: its first character is the form number, the rest the series.
    std::optional<QString> khhdon;
    std::optional<QString> invoiceTypeName;
    std::optional<QString> id;
    std::optional<QString> pattern;
    std::optional<QString> serial;
    std::optional<std::int64_t> isDefault;

    static SerialPatternTemplateDto fromJson(const Json& map);
    Json toJson() const;
    // "<type name> - Mẫu số: <form> - Kí hiệu: <series>".
    QString title() const;
    SerialPatternTemplateDto copyWith(std::optional<std::int64_t> isDefault,
                                      std::optional<QString> pattern,
                                      std::optional<QString> serial) const;
    bool operator==(const SerialPatternTemplateDto&) const = default;
};

// One template entry as the server takes it back.
struct SerialPatternInput {
    QString id;
    QString pattern;
    QString serial;
    std::int64_t isDefault = 0;

    // "1" for a missing pattern or serial; default only when the template's flag is exactly 1.
    static SerialPatternInput fromTemplate(const SerialPatternTemplateDto& dto);
    // The single entry a provider without templates is linked with.
    static SerialPatternInput fresh();
    Json toJson() const;
    bool operator==(const SerialPatternInput&) const = default;
};

// A partner's settings as the e-invoice screens use them; the rest is kept as received.
struct IntegrationOptionDto {
    std::optional<QString> taxCode;
    std::optional<QString> pattern;
    std::optional<QString> serial;
    std::optional<std::int64_t> isSign;
    std::optional<std::int64_t> isSend;
    QList<SerialPatternTemplateDto> listSerialPattern;
    Json raw = Json::object();

    static IntegrationOptionDto fromJson(const Json& map);
    bool operator==(const IntegrationOptionDto&) const = default;
};

// One partner linked (or linkable) to the shop; e-invoice providers have category 3 and the
// shop's default provider status 1.
struct IntegrationDto {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<std::int64_t> categoryId;
    std::optional<QString> logoUrl;
    std::optional<QString> description;
    std::optional<std::int64_t> authenticationType;
    std::optional<std::int64_t> status;
    std::optional<QString> partnerShopId;
    std::optional<QList<QString>> partnerShopIds;
    std::optional<IntegrationOptionDto> options;
    std::optional<QString> clientName;
    std::optional<bool> isSaleChannel;

    static IntegrationDto fromJson(const Json& map);
    static IntegrationDto fake();
    // The partner shop id is passed wrapped so that it can be cleared.
    IntegrationDto copyWith(std::optional<IntegrationOptionDto> options,
                            std::optional<std::optional<QString>> partnerShopId,
                            std::optional<std::int64_t> status) const;
    bool operator==(const IntegrationDto&) const = default;
};
