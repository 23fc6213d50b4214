#include "printing/printer/advanced_config.h"

#include "common/utils/parse_utils.h"

#include <array>
#include <cmath>
#include <variant>

namespace {
using AdvancedConfigField =
    std::variant<double AdvancedConfig::*, std::int64_t AdvancedConfig::*, bool AdvancedConfig::*>;
struct AdvancedConfigKey {
    const char* key;
    AdvancedConfigField field;
};
// The stored keys in their written order.
const std::array<AdvancedConfigKey, 30> kAdvancedConfigKeys = {{
    {"restTime", &AdvancedConfig::restTime},
    {"typePrint", &AdvancedConfig::typePrint},
    {"showShopName", &AdvancedConfig::showShopName},
    {"showNameTable", &AdvancedConfig::showNameTable},
    {"showPrice", &AdvancedConfig::showPrice},
    {"showTime", &AdvancedConfig::showTime},
    {"showCodeOfBill", &AdvancedConfig::showCodeOfBill},
    {"showShopPhone", &AdvancedConfig::showShopPhone},
    {"showNoteItem", &AdvancedConfig::showNoteItem},
    {"showToppingItems", &AdvancedConfig::showToppingItems},
    {"showPriceKitchen", &AdvancedConfig::showPriceKitchen},
    {"textLargeForKitchen", &AdvancedConfig::textLargeForKitchen},
    {"printUnicode", &AdvancedConfig::printUnicode},
    {"printTextAnotherDevice", &AdvancedConfig::printTextAnotherDevice},
    {"showCustomerName", &AdvancedConfig::showCustomerName},
    {"showCustomerPhoneNumber", &AdvancedConfig::showCustomerPhoneNumber},
    {"showCustomerAddress", &AdvancedConfig::showCustomerAddress},
    {"showNoteOfBill", &AdvancedConfig::showNoteOfBill},
    {"showAtCounter", &AdvancedConfig::showAtCounter},
    {"showZentil", &AdvancedConfig::showZentil},
    {"rotateImage", &AdvancedConfig::rotateImage},
    {"showBorder", &AdvancedConfig::showBorder},
    {"waitConnect", &AdvancedConfig::waitConnect},
    {"printX", &AdvancedConfig::printX},
    {"printY", &AdvancedConfig::printY},
    {"delayPrintSticker", &AdvancedConfig::delayPrintSticker},
    {"disconnectEachPrint", &AdvancedConfig::disconnectEachPrint},
    {"useTemplateForDispenser", &AdvancedConfig::useTemplateForDispenser},
    {"dispenserQrEndWithPipe", &AdvancedConfig::dispenserQrEndWithPipe},
    {"showChannelName", &AdvancedConfig::showChannelName},
}};
}  // namespace

AdvancedConfig AdvancedConfig::fromJson(const std::optional<QString>& text) {
    AdvancedConfig none;
    none.printTextAnotherDevice = false;
    if (!text || text->isEmpty()) return none;
    const Json parsed = Json::parse(text->toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return none;
    return fromMap(parsed);
}

AdvancedConfig AdvancedConfig::fromMap(const Json& map) {
    AdvancedConfig c;
    if (!map.is_object()) return c;
    for (const AdvancedConfigKey& k : kAdvancedConfigKeys) {
        const auto it = map.find(k.key);
        if (it == map.end()) continue;
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(c.*member)>;
                std::optional<T> v;
                if constexpr (std::is_same_v<T, double>) v = ParseUtils::getDouble(*it);
                if constexpr (std::is_same_v<T, std::int64_t>) v = ParseUtils::getInt(*it);
                if constexpr (std::is_same_v<T, bool>) v = ParseUtils::getBool(*it);
                if (v) c.*member = *v;
            },
            k.field);
    }
    return c;
}

Json AdvancedConfig::toJson() const {
    Json out = Json::object();
    for (const AdvancedConfigKey& k : kAdvancedConfigKeys) {
        std::visit([&](auto member) { out[k.key] = this->*member; }, k.field);
    }
    return out;
}

int AdvancedConfig::countRowUse() const {
    int rows = 1 + int(showShopName) + int(showNoteItem) + 2 * int(showToppingItems);
    rows += int(showPrice || showTime) + int(showNameTable || showCodeOfBill || showPrice);
    rows += int(showChannelName) + int(showShopPhone || showShopName);
    rows += int(showCustomerName) + int(showCustomerPhoneNumber) + int(showCustomerAddress) +
            int(showNoteOfBill) + int(showZentil);
    return rows;
}

int AdvancedConfig::restMs() const {
    const double ms = std::round(restTime * 1000);
    return ms <= 0 ? 200 : int(ms);
}
