#include "data/entities/printer/printer_config.h"

#include "../catalogue/catalogue_fields.h"
#include "../order/entity_table.h"
#include "data/entities/device/lan_target.h"
#include "data/store/box.h"

#include <QRegularExpression>

namespace {

using entity_table::kNoJson;
using entity_table::kReadOnly;
using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;

// Rows in the order of the server form; the store's property ids are their own.
const entity_table::Table<PrinterConfig>& printerConfigTable() {
    using P = PrinterConfig;
    static const entity_table::Table<P> table(
        "PrinterConfig",
        {
            TABLE_FIELD(P, id, nullptr).store(1, 7766560899912079731ULL, kObjectId).with(kNoJson),
            TABLE_FIELD(P, idSetting, "idSetting").store(2, 1243584498241464792ULL, kLongKey),
            TABLE_FIELD(P, typePrinter, "typePrinter").store(3, 4271377899192459488ULL),
            TABLE_FIELD(P, status, "status").store(4, 8049319792179931035ULL),
            TABLE_FIELD(P, namePrinter, "namePrinter").store(5, 1618996319016372385ULL),
            TABLE_FIELD(P, mac, "mac").store(6, 4463556773058734590ULL),
            TABLE_FIELD(P, typePaper, "typePaper").store(7, 6004732731209584843ULL).orElse(1),
            TABLE_FIELD(P, timeCreate, "timeCreate").store(8, 6117590122886280824ULL),
            TABLE_FIELD(P, ipAddress, "ipAddress").store(9, 8763031871501529159ULL),
            TABLE_FIELD(P, port, "port").store(10, 200539971016932358ULL),
            TABLE_FIELD(P, advancedSettings, "advancedSettings").store(11, 5934878105834632545ULL),
            TABLE_FIELD(P, vendorId, "vendorId").store(13, 5453644676931974159ULL),
            TABLE_FIELD(P, productId, "productId").store(12, 9009323408957863702ULL),
            TABLE_FIELD(P, blueName, "blueName").store(14, 4920953061947033033ULL),
            TABLE_FIELD(P, blueId, "blueId").store(15, 898290112662803526ULL),
            TABLE_FIELD(P, kitchenBillId, "kitchenBillId").store(16, 2110084185999936630ULL),
            TABLE_FIELD(P, paymentBillId, "paymentBillId").store(17, 2035364462748799499ULL),
            TABLE_FIELD(P, provisionBillId, "provisionBillId").store(18, 5908213726774538422ULL),
            TABLE_FIELD(P, windowsConfig, "windowsConfig").store(19, 3957682976954311056ULL),
            TABLE_FIELD(P, deviceId, "deviceId").store(20, 6268414767074031268ULL),
            TABLE_FIELD(P, usbName, "usbName").store(21, 3313798309581302953ULL),
            TABLE_FIELD(P, windowsDeviceId, "windowsDeviceId").store(23, 6283716574687587634ULL),
            TABLE_FIELD(P, serial, "serial").store(24, 8548955661709556543ULL),
            TABLE_FIELD(P, manufacturerName, "manufacturerName").store(25, 4911615395976479206ULL),
            TABLE_FIELD(P, sourceValue, "sourceValue").store(26, 5664566414423038546ULL).with(kReadOnly),
        });
    return table;
}

// A text that reaches a device driver or a connection: no control characters (they could end a
// device path or a command line early) and of a sane length.
std::optional<QString> printerConfigTextProblem(const char* field, const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    if (text->size() > PrinterConfig::kMaxDeviceText) {
        return QStringLiteral("%1 is longer than %2 characters")
            .arg(QLatin1String(field))
            .arg(PrinterConfig::kMaxDeviceText);
    }
    for (const QChar c : *text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            return QStringLiteral("%1 holds a control character").arg(QLatin1String(field));
        }
    }
    return std::nullopt;
}

// Four decimal parts of 0 to 255, nothing else: no host names (a name would be looked up and
// could lead anywhere), no spaces, no IPv6, no octal or hexadecimal forms.
bool printerConfigIsDottedIpv4(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])"
                       "(\\.(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])){3}$"));
    return pattern.match(text).hasMatch();
}

}  // namespace

QString printer_enum::key(PrinterEnum slot) {
    return QStringLiteral("printer_%1").arg(id(slot));
}

Json PrinterConfig::toJson() const {
    Json out = Json::object();
    printerConfigTable().write(*this, out, false);
    return out;
}

PrinterConfig PrinterConfig::fromJson(const Json& map) {
    PrinterConfig config;
    printerConfigTable().read(map, config);
    return config;
}

std::optional<PrinterConfig> PrinterConfig::fromJsonNullable(const Json& value) {
    return ParseUtils::fromJsonNullable(value, &PrinterConfig::fromJson);
}

std::optional<QString> PrinterConfig::connectionProblem() const {
    if (ipAddress && !ipAddress->isEmpty() && !printerConfigIsDottedIpv4(*ipAddress)) {
        return QStringLiteral("ipAddress is not a dotted IPv4 address");
    }
    if (port && (*port < 1 || *port > 65535)) return QStringLiteral("port is out of range");
    if (vendorId && (*vendorId < 0 || *vendorId > 0xFFFF)) return QStringLiteral("vendorId is out of range");
    if (productId && (*productId < 0 || *productId > 0xFFFF)) {
        return QStringLiteral("productId is out of range");
    }
    if (deviceId < -1) return QStringLiteral("deviceId is out of range");
    const std::pair<const char*, const std::optional<QString>*> texts[] = {
        {"namePrinter", &namePrinter}, {"mac", &mac},
        {"ipAddress", &ipAddress},     {"blueName", &blueName},
        {"blueId", &blueId},           {"usbName", &usbName},
        {"windowsDeviceId", &windowsDeviceId}, {"serial", &serial},
        {"manufacturerName", &manufacturerName}};
    for (const auto& [field, text] : texts) {
        if (std::optional<QString> problem = printerConfigTextProblem(field, *text)) return problem;
    }
    return std::nullopt;
}

bool operator==(const PrinterConfig& a, const PrinterConfig& b) {
    return printerConfigTable().equal(a, b);
}

const store::EntityDef<PrinterConfig>& PrinterConfig::storeEntity() {
    static const store::EntityDef<PrinterConfig> def{
        "PrinterConfig", 53, printerConfigTable().storeFields(), {}};
    return def;
}

Json PrinterConfig::advancedConfigMap() const {
    const std::optional<Json> decoded = catalogue_fields::decodeStored(advancedSettings);
    return decoded && decoded->is_object() ? *decoded : Json::object();
}

std::optional<QString> PrinterConfig::lanAddress() const {
    return LanTarget::privateAddress(ipAddress);
}
