#include "data/entities/printing/printer_config.h"

#include "../catalogue/catalogue_fields.h"
#include "data/entities/device/lan_target.h"
#include "data/store/box.h"

namespace {

const entity_table::Table<PrinterConfig>& printerConfigTable() {
    using entity_table::kReadOnly;
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using P = PrinterConfig;
    // JSON rows in the written order; the store ids follow the model (22 is retired).
    static const entity_table::Table<P> table(
        "PrinterConfig",
        {
            TABLE_FIELD(P, id, nullptr).store(1, 7885197306483112373ULL, kObjectId),
            TABLE_FIELD(P, idSetting, "idSetting").store(2, 8210416780264177389ULL, kLongKey),
            TABLE_FIELD(P, typePrinter, "typePrinter").store(3, 5577427515291773744ULL),
            TABLE_FIELD(P, status, "status").store(4, 3906297427154118731ULL),
            TABLE_FIELD(P, namePrinter, "namePrinter").store(5, 6717062546453498235ULL),
            TABLE_FIELD(P, mac, "mac").store(6, 1260883585232185035ULL),
            TABLE_FIELD(P, typePaper, "typePaper").store(7, 8356410409339574226ULL).orElse(1),
            TABLE_FIELD(P, timeCreate, "timeCreate").store(8, 2178063541302412557ULL),
            TABLE_FIELD(P, ipAddress, "ipAddress").store(9, 5401836839839512337ULL),
            TABLE_FIELD(P, port, "port").store(10, 4733914419935412962ULL),
            TABLE_FIELD(P, advancedSettings, "advancedSettings").store(11, 7092646311364216779ULL),
            TABLE_FIELD(P, vendorId, "vendorId").store(13, 1833839446436372117ULL),
            TABLE_FIELD(P, productId, "productId").store(12, 4423290040063302307ULL),
            TABLE_FIELD(P, blueName, "blueName").store(14, 6913063946592925113ULL),
            TABLE_FIELD(P, blueId, "blueId").store(15, 2987286651880930733ULL),
            TABLE_FIELD(P, kitchenBillId, "kitchenBillId").store(16, 8667718012395806911ULL),
            TABLE_FIELD(P, paymentBillId, "paymentBillId").store(17, 3346577104224516599ULL),
            TABLE_FIELD(P, provisionBillId, "provisionBillId").store(18, 7763001449853590133ULL),
            TABLE_FIELD(P, windowsConfig, "windowsConfig").store(19, 4187946312279785549ULL),
            TABLE_FIELD(P, deviceId, "deviceId").store(20, 5560118406938218463ULL),
            TABLE_FIELD(P, usbName, "usbName").store(21, 2716474069283014383ULL),
            TABLE_FIELD(P, windowsDeviceId, "windowsDeviceId").store(23, 6434186930396591683ULL),
            TABLE_FIELD(P, serial, "serial").store(24, 1567096906532880953ULL),
            TABLE_FIELD(P, manufacturerName, "manufacturerName").store(25, 8032975373049431019ULL),
            TABLE_FIELD(P, sourceValue, "sourceValue").store(26, 3089137312264829459ULL).with(kReadOnly),
        });
    return table;
}

}  // namespace

PrinterConfig PrinterConfig::fromJson(const Json& map) {
    PrinterConfig p;
    printerConfigTable().read(map, p);
    return p;
}

Json PrinterConfig::toJson() const {
    Json out = Json::object();
    printerConfigTable().write(*this, out, false);
    return out;
}

std::optional<PrinterConfig> PrinterConfig::fromJsonNullable(const Json& value) {
    std::optional<Json> storage;
    const Json* map = BoundedJson::viewIfText(value, storage);
    if (map == nullptr || !map->is_object() || map->empty()) return std::nullopt;
    return fromJson(*map);
}

Json PrinterConfig::advancedConfigMap() const {
    const std::optional<Json> decoded = catalogue_fields::decodeStored(advancedSettings);
    return decoded && decoded->is_object() ? *decoded : Json::object();
}

std::optional<QString> PrinterConfig::lanAddress() const {
    return LanTarget::privateAddress(ipAddress);
}

bool operator==(const PrinterConfig& a, const PrinterConfig& b) {
    return printerConfigTable().equal(a, b);
}

const store::EntityDef<PrinterConfig>& PrinterConfig::storeEntity() {
    static const store::EntityDef<PrinterConfig> def{"PrinterConfig", 53,
                                                     printerConfigTable().storeFields(), {}};
    return def;
}
