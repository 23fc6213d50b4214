#include "data/e_invoice/integration_dto.h"

#include <QRandomGenerator>

#include "common/utils/parse_utils.h"
#include "data/e_invoice/e_invoice_json.h"

using namespace EInvoiceJson;

SerialPatternTemplateDto SerialPatternTemplateDto::fromJson(const Json& map) {
    SerialPatternTemplateDto dto;
    dto.khhdon = text(map, "khhdon");
    dto.invoiceTypeName = text(map, "invoiceTypeName");
    dto.id = text(map, "_id");
    dto.pattern = text(map, "pattern");
    dto.serial = text(map, "serial");
    dto.isDefault = integer(map, "is_default");
    return dto;
}

Json SerialPatternTemplateDto::toJson() const {
    Json json = Json::object();
    put(json, "khhdon", khhdon);
    put(json, "invoiceTypeName", invoiceTypeName);
    put(json, "_id", id);
    put(json, "pattern", pattern);
    put(json, "serial", serial);
    put(json, "is_default", isDefault);
    return json;
}

QString SerialPatternTemplateDto::title() const {
    const QString symbol = khhdon.value_or(QString());
    return invoiceTypeName.value_or(QString()) + QStringLiteral(" - Mẫu số: ") + symbol.left(1) +
           QStringLiteral(" - Kí hiệu: ") + symbol.mid(1);
}

SerialPatternTemplateDto SerialPatternTemplateDto::copyWith(std::optional<std::int64_t> isDefaultValue,
                                                            std::optional<QString> patternValue,
                                                            std::optional<QString> serialValue) const {
    SerialPatternTemplateDto copy = *this;
    if (isDefaultValue) copy.isDefault = isDefaultValue;
    if (patternValue) copy.pattern = patternValue;
    if (serialValue) copy.serial = serialValue;
    return copy;
}

SerialPatternInput SerialPatternInput::fromTemplate(const SerialPatternTemplateDto& dto) {
    SerialPatternInput input;
    input.id = dto.id.value_or(QString());
    input.pattern = dto.pattern && !dto.pattern->isEmpty() ? *dto.pattern : QStringLiteral("1");
    input.serial = dto.serial && !dto.serial->isEmpty() ? *dto.serial : QStringLiteral("1");
    input.isDefault = dto.isDefault == 1 ? 1 : 0;
    return input;
}

SerialPatternInput SerialPatternInput::fresh() {
    SerialPatternInput input;
    input.id = QString::number(QRandomGenerator::system()->generate64(), 36);
    input.pattern = QStringLiteral("1");
    input.serial = QStringLiteral("1");
    input.isDefault = 1;
    return input;
}

Json SerialPatternInput::toJson() const {
    return Json{{"_id", id.toStdString()},
                {"pattern", pattern.toStdString()},
                {"serial", serial.toStdString()},
                {"is_default", isDefault}};
}

IntegrationOptionDto IntegrationOptionDto::fromJson(const Json& map) {
    IntegrationOptionDto dto;
    dto.taxCode = text(map, "tax_code");
    dto.pattern = text(map, "pattern");
    dto.serial = text(map, "serial");
    dto.isSign = integer(map, "is_sign");
    dto.isSend = integer(map, "is_send");
    if (map.is_object() && map.contains("list_serial_pattern")) {
        dto.listSerialPattern = ParseUtils::getList(map["list_serial_pattern"], [](const Json& entry) {
                                    return SerialPatternTemplateDto::fromJson(entry);
                                }).value_or(QList<SerialPatternTemplateDto>{});
    }
    if (map.is_object()) dto.raw = map;
    return dto;
}

IntegrationDto IntegrationDto::fromJson(const Json& map) {
    IntegrationDto dto;
    dto.id = integer(map, "id");
    dto.name = text(map, "name");
    dto.categoryId = integer(map, "category_id");
    dto.logoUrl = text(map, "logo_url");
    dto.description = text(map, "description");
    dto.authenticationType = integer(map, "authentication_type");
    dto.status = integer(map, "status");
    dto.partnerShopId = text(map, "partner_shop_id");
    if (map.is_object() && map.contains("partner_shop_ids")) {
        dto.partnerShopIds = ParseUtils::getPrimitiveList<QString>(map["partner_shop_ids"]);
    }
    if (const std::optional<Json> options = object(map, "options")) {
        dto.options = IntegrationOptionDto::fromJson(*options);
    }
    dto.clientName = text(map, "client_name");
    dto.isSaleChannel = boolean(map, "is_sale_channel");
    return dto;
}

IntegrationDto IntegrationDto::fake() {
    IntegrationDto dto;
    dto.id = 1;
    dto.name = QStringLiteral("name");
    dto.categoryId = 1;
    dto.logoUrl = QStringLiteral("logoUrl");
    dto.description = QStringLiteral("description");
    dto.authenticationType = 1;
    dto.status = 1;
    dto.partnerShopId = QStringLiteral("partnerShopId");
    dto.partnerShopIds = QList<QString>{QStringLiteral("partnerShopIds")};
    return dto;
}

IntegrationDto IntegrationDto::copyWith(std::optional<IntegrationOptionDto> optionsValue,
                                        std::optional<std::optional<QString>> partnerShopIdValue,
                                        std::optional<std::int64_t> statusValue) const {
    IntegrationDto copy = *this;
    if (optionsValue) copy.options = std::move(optionsValue);
    if (partnerShopIdValue) copy.partnerShopId = *partnerShopIdValue;
    if (statusValue) copy.status = statusValue;
    return copy;
}
