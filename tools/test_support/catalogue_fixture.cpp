#include "catalogue_fixture.h"

#include <QString>
#include <QStringList>
#include <array>

#include "common/utils/text_helpers.h"

namespace catalogue_fixture {

namespace {

// splitmix64: a fixed sequence on every platform, unlike the standard distributions.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return int(next() % std::uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& list) {
        return list[std::size_t(below(int(N)))];
    }

private:
    std::uint64_t state_;
};

constexpr std::array<const char*, 12> kCategoryNames = {
    "Cà phê",  "Trà sữa",   "Trà trái cây", "Sinh tố", "Nước ép",         "Bánh ngọt",
    "Bánh mì", "Món chính", "Đồ ăn vặt",    "Kem",     "Combo tiết kiệm", "Hàng đóng gói"};

constexpr std::array<const char*, 16> kProductBases = {
    "Cà phê", "Trà",       "Trà sữa",  "Sinh tố", "Nước ép", "Bánh mì",  "Phở", "Bún",
    "Cơm",    "Bánh flan", "Sữa chua", "Kem",     "Mì xào",  "Gỏi cuốn", "Chè", "Bánh bao"};

constexpr std::array<const char*, 16> kProductFlavours = {
    "sữa đá",     "đào cam sả", "vải",     "bơ",         "xoài",    "dâu tây",
    "thịt nướng", "bò tái",     "gà xé",   "trứng muối", "dừa non", "khoai môn",
    "ổi hồng",    "chanh dây",  "hạt sen", "mãng cầu"};

constexpr std::array<const char*, 6> kProductStyles = {"",          " đặc biệt", " nóng",
                                                       " ít đường", " size lớn", " truyền thống"};

constexpr std::array<const char*, 8> kToppingNames = {
    "Trân châu đen", "Trân châu trắng", "Thạch phô mai", "Pudding trứng",
    "Kem cheese",    "Thạch đào",       "Hạt é",         "Sương sáo"};

struct UnitSeed {
    std::int64_t id;
    const char* name;
    std::int64_t type;
    std::int64_t value;
    std::int64_t time;
};
constexpr std::array<UnitSeed, 8> kUnitSeeds = {{{1, "Ly", 1, 0, 0},
                                                 {2, "Chai", 1, 0, 0},
                                                 {3, "Hộp", 1, 0, 0},
                                                 {4, "Thùng", 1, 0, 0},
                                                 {5, "Phần", 1, 0, 0},
                                                 {6, "Cái", 1, 0, 0},
                                                 {7, "30 phút", 2, 30, 0},
                                                 {8, "1 giờ", 2, 1, 1}}};

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString productCode(int index) {
    return QStringLiteral("SP%1").arg(index + 1, 6, 10, QLatin1Char('0'));
}

Json categoryJson(int index, std::int64_t shopId) {
    const QString base =
        QString::fromUtf8(kCategoryNames[std::size_t(index) % kCategoryNames.size()]);
    const int round = index / int(kCategoryNames.size());
    const QString name = round == 0 ? base : base + QStringLiteral(" %1").arg(round + 1);
    Json c = Json::object();
    c["category_id"] = 100 + index;
    c["shop_id"] = shopId;
    c["category_name"] = utf8(name);
    c["category_group"] = 3;
    c["status"] = 1;
    c["category_desc"] = utf8(QStringLiteral("Nhóm ") + name.toLower());
    c["parent_id"] = nullptr;
    c["order_index_category"] = index;
    c["category_thumbnail"] = "";
    c["allow_retail_flg"] = 1;
    c["allow_online_sale"] = 1;
    c["place1"] = 1;
    return c;
}

Json unitJson(const UnitSeed& seed) {
    Json u = Json::object();
    u["id"] = seed.id;
    u["unitname"] = seed.name;
    u["unit_time"] = seed.time;
    u["unit_value"] = seed.value;
    u["unit_type"] = seed.type;
    u["unit_master_root_id"] = seed.id;
    u["unit_code"] = "U" + std::to_string(seed.id);
    return u;
}

// The units of sale of one product as "product_master_unit" carries them: the first is the
// primary and sold unit, larger ones hold 6 or 24 of it.
Json productUnitsJson(Sequence& seq, std::int64_t productId, double price, int count) {
    Json units = Json::array();
    constexpr std::array<double, 3> kExchanges = {1, 6, 24};
    for (int i = 0; i < count; ++i) {
        // The sold unit is never one of the pack units (3, 4), so a product's unit ids differ.
        constexpr std::array<std::size_t, 4> kSoldUnits = {0, 1, 4, 5};
        const UnitSeed& seed =
            kUnitSeeds[i == 0 ? kSoldUnits[std::size_t(seq.below(4))] : std::size_t(1 + i)];
        Json u = Json::object();
        u["id"] = productId * 10 + i;
        u["product_id"] = productId;
        u["unit_id"] = seed.id;
        u["unit_name"] = seed.name;
        u["unit_exchange"] = kExchanges[std::size_t(i)];
        u["price"] = price * kExchanges[std::size_t(i)] * (i == 0 ? 1.0 : 0.95);
        u["cost_price"] = price * 0.4 * kExchanges[std::size_t(i)];
        u["is_primary"] = i == 0 ? 1 : 0;
        u["sell_flg"] = i == 0 ? 1 : 0;
        u["default_inventory_management_flg"] = i == 0;
        u["product_barcode"] =
            utf8(ean13(893'0000'000'000ULL / 10 + std::uint64_t(productId) * 10 + i));
        u["old_price"] = nullptr;
        u["product_material"] = "[]";
        units.push_back(std::move(u));
    }
    return units;
}

Json toppingGroupJson(Sequence& seq, const std::vector<std::int64_t>& toppingIds, int groupIndex) {
    Json g = Json::object();
    g["group_local_id"] = "g" + std::to_string(groupIndex);
    g["title"] = groupIndex == 0 ? "Chọn topping" : "Chọn mức đường";
    g["max_choose"] = groupIndex == 0 ? 3.0 : 1.0;
    g["select_type"] = groupIndex == 0 ? 2 : 1;
    g["show_option"] = 2;
    g["available"] = 1;
    g["topping_flg"] = 1;
    g["product_master_id"] = nullptr;
    Json items = Json::array();
    const int count = groupIndex == 0 ? 2 + seq.below(3) : 3;
    for (int i = 0; i < count; ++i) {
        Json item = Json::object();
        item["local_id"] = "t" + std::to_string(groupIndex) + "_" + std::to_string(i);
        item["group_local_id"] = g["group_local_id"];
        if (groupIndex == 0 && !toppingIds.empty()) {
            const std::int64_t topping = toppingIds[std::size_t(seq.below(int(toppingIds.size())))];
            item["name"] = kToppingNames[std::size_t(topping) % kToppingNames.size()];
            item["product_id"] = topping;
            item["price"] = 5000.0 + 1000.0 * double(i);
        } else {
            constexpr std::array<const char*, 3> kSugar = {"Ít đường", "Vừa đường", "Nhiều đường"};
            item["name"] = kSugar[std::size_t(i)];
            item["product_id"] = 0;
            item["price"] = 0.0;
        }
        item["quantity"] = 1.0;
        item["unit_exchange"] = 1.0;
        item["quantitative"] = 1.0;
        items.push_back(std::move(item));
    }
    g["products"] = std::move(items);
    return g;
}

// A combo's parts in the group map form of the product list's "combo".
Json comboJson(Sequence& seq, const std::vector<std::pair<std::int64_t, QString>>& parts) {
    Json combo = Json::array();
    Json group = Json::object();
    group["title"] = "Thành phần combo";
    group["group_local_id"] = "combo";
    group["select_type"] = 0;
    group["max_choose"] = 0.0;
    group["show_option"] = 1;
    group["available"] = 1;
    Json items = Json::array();
    const int count = 2 + seq.below(2);
    for (int i = 0; i < count && !parts.empty(); ++i) {
        const auto& part = parts[std::size_t(seq.below(int(parts.size())))];
        Json item = Json::object();
        item["local_id"] = "c" + std::to_string(i);
        item["group_id"] = "combo";
        item["name"] = utf8(part.second);
        item["quantity"] = 1.0;
        item["price"] = 0.0;
        item["product_id"] = part.first;
        item["combo_price"] = 20000.0;
        item["unit_exchange"] = 1.0;
        items.push_back(std::move(item));
    }
    group["products"] = std::move(items);
    combo.push_back(std::move(group));
    return combo;
}

QString translationsText(const QString& vietnamese, int index) {
    Json list = Json::array();
    list.push_back(Json{{"langcode", "vi"}, {"text", utf8(vietnamese)}, {"description_text", ""}});
    list.push_back(Json{{"langcode", "en"},
                        {"text", "Item " + std::to_string(index + 1)},
                        {"description_text", ""}});
    return QString::fromStdString(list.dump());
}

}  // namespace

QString ean13(std::uint64_t number) {
    QString digits =
        QStringLiteral("%1").arg(number % 1'000'000'000'000ULL, 12, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += (digits[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return digits + QString::number((10 - sum % 10) % 10);
}

Catalogue makeCatalogue(const Options& options) {
    Catalogue c;
    Sequence seq(options.seed);
    c.categoriesJson = Json::array();
    c.unitsJson = Json::array();
    c.productsJson = Json::array();
    c.stocksJson = Json::array();
    c.suggestionsJson = Json::array();
    c.menusJson = Json::array();
    c.saleChannelsJson = Json::array();
    c.currenciesJson = Json::array();

    for (int i = 0; i < options.categoryCount; ++i) {
        c.categoriesJson.push_back(categoryJson(i, options.shopId));
        c.categories.push_back(Category::fromResponse(c.categoriesJson.back()));
    }
    for (const UnitSeed& seed : kUnitSeeds) {
        c.unitsJson.push_back(unitJson(seed));
        c.units.push_back(Unit::fromResponse(c.unitsJson.back()));
    }

    c.products.reserve(std::size_t(std::max(0, options.productCount)));
    c.productsJson.get_ref<Json::array_t&>().reserve(c.products.capacity());
    c.stocks.reserve(c.products.capacity());
    c.stocksJson.get_ref<Json::array_t&>().reserve(c.products.capacity());
    // The first products are the toppings every topping group draws from.
    const int toppingCount = std::min<int>(int(kToppingNames.size()), options.productCount);
    std::vector<std::int64_t> toppingIds;
    std::vector<std::pair<std::int64_t, QString>> comboParts;
    for (int i = 0; i < options.productCount; ++i) {
        const std::int64_t productId = 1000 + i;
        const bool topping = i < toppingCount;
        int type = 1;
        if (topping) {
            type = 6;
        } else if (i % 25 == 7) {
            type = 5;
        } else if (i % 40 == 11) {
            type = 2;
        }
        const bool topup = !topping && type == 1 && i % 50 == 13;
        const bool serial = !topping && type == 1 && i % 30 == 17;
        const int categoryIndex = topping ? 0 : seq.below(std::max(1, options.categoryCount));
        QString name = topping ? QString::fromUtf8(kToppingNames[std::size_t(i)])
                               : QString::fromUtf8(seq.pick(kProductBases)) + QLatin1Char(' ') +
                                     QString::fromUtf8(seq.pick(kProductFlavours)) +
                                     QString::fromUtf8(seq.pick(kProductStyles));
        if (topup) name = QStringLiteral("Nạp tiền %1").arg((i % 5 + 1) * 100000);
        const double price = topping ? 5000.0 : double(15 + seq.below(60)) * 1000.0;
        const int unitCount = topping || topup ? 1 : 1 + seq.below(3);

        Json p = Json::object();
        p["product_id"] = productId;
        p["shop_id"] = options.shopId;
        p["product_master_id"] = productId;
        p["product_master_code"] = utf8(productCode(i));
        p["product_name"] = utf8(name);
        p["product_code"] = utf8(productCode(i));
        p["product_barcode"] =
            utf8(ean13(893'0000'000'000ULL / 10 + std::uint64_t(productId) * 10));
        p["short_name"] = utf8(name.left(12));
        p["available"] = 1;
        p["product_category_id"] = 100 + categoryIndex;
        p["product_category_name"] =
            c.categoriesJson.empty()
                ? Json("")
                : c.categoriesJson[std::size_t(categoryIndex)]["category_name"];
        p["product_type"] = type;
        p["product_price"] = price;
        p["in_price"] = price * 0.4;
        p["cost_price"] = price * 0.4;
        p["reseller_flg"] = 1;
        p["topup_flg"] = topup ? 1 : 0;
        p["inventory_tracking_type"] = serial ? "serial" : "quantity";
        p["inventory_management_flg"] = type == 1 ? 1 : 0;
        p["allow_overselling"] = i % 9 == 0 ? 1 : 0;
        p["quantity_in_stock"] = double(seq.below(200));
        p["order_index_product"] = i;
        p["place1"] = 1;
        p["price_editable_flg"] = topup ? 1 : 0;
        p["allows_enter_amount_at_purchasing"] = topup ? 1 : 0;
        p["product_name_translations"] = utf8(translationsText(name, i));
        p["is_tax_deduction"] = 0;
        p["product_master_unit"] = productUnitsJson(seq, productId, price, unitCount);
        Json groups = Json::array();
        if (!topping && type == 1 && !topup && i % 3 == 0) {
            groups.push_back(toppingGroupJson(seq, toppingIds, 0));
            if (i % 6 == 0) groups.push_back(toppingGroupJson(seq, toppingIds, 1));
        }
        p["options"] = std::move(groups);
        p["combo"] = type == 5 ? comboJson(seq, comboParts) : Json::array();
        p["price_adjustments"] = Json::array();

        Product product = Product::create();
        product.productId = productId;
        product.shopId = options.shopId;
        product.productMasterId = productId;
        product.productMasterCode = productCode(i);
        product.productName = name;
        product.productNameNoDiacritics = CommonFunc::removeDiacritics(name);
        product.productCode = productCode(i);
        product.productBarcode = QString::fromStdString(p["product_barcode"].get<std::string>());
        product.shortName = name.left(12);
        product.available = 1;
        product.productCategoryId = 100 + categoryIndex;
        product.productCategoryName =
            QString::fromStdString(p["product_category_name"].get<std::string>());
        product.productType = type;
        product.productPrice = price;
        product.price = price;
        product.inPrice = price * 0.4;
        product.costPrice = price * 0.4;
        product.resellerFlg = 1;
        product.topupFlg = topup ? 1 : 0;
        product.inventoryTrackingType =
            serial ? QStringLiteral("serial") : QStringLiteral("quantity");
        product.inventoryManagementFlg = type == 1 ? 1 : 0;
        product.allowOverselling = i % 9 == 0 ? 1 : 0;
        product.quantityInStock = p["quantity_in_stock"].get<double>();
        product.orderIndexProduct = i;
        product.place1 = 1;
        product.priceEditableFlg = topup ? 1 : 0;
        product.allowEnterAmountWhenPurchasing = topup ? 1 : 0;
        product.productNameTranslations = translationsText(name, i);
        product.isTaxDeduction = 0;

        std::vector<UnitProduct> units;
        QStringList barcodes;
        for (const Json& unit : p["product_master_unit"]) {
            units.push_back(UnitProduct::fromProductMasterUnitResponse(unit));
            barcodes.push_back(*units.back().productBarcode);
        }
        product.unitId = units.front().unitId;
        product.unitName = units.front().unitName;
        product.sellUnitId = units.front().unitId;
        product.sellUnitName = units.front().unitName;
        product.sellUnitExchange = units.front().unitExchange;
        product.unitBarcode = barcodes.join(QLatin1Char(','));
        product.units.set(std::move(units));
        std::vector<ProductOptionGroup> optionGroups;
        for (const Json& group : p["options"]) {
            optionGroups.push_back(ProductOptionGroup::fromResponse(group, productId));
        }
        product.optionGroups.set(std::move(optionGroups));
        std::vector<ProductOptionGroup> comboGroups;
        for (const Json& group : p["combo"]) {
            comboGroups.push_back(ProductOptionGroup::fromMap(group, productId));
        }
        product.comboGroups.set(std::move(comboGroups));

        if (topping) toppingIds.push_back(productId);
        if (!topping && type == 1 && !topup) comboParts.emplace_back(productId, name);

        Json stock = Json::object();
        stock["product_id"] = productId;
        stock["quantity_in_stock"] = product.quantityInStock.value_or(0);
        stock["allow_overselling"] = product.allowOverselling.value_or(0);
        stock["partner_warehouse_code"] = i % 2 == 0 ? "WH1" : "WH2";
        c.stocks.emplace_back(
            QString::fromStdString(stock["partner_warehouse_code"].get<std::string>()), productId,
            *product.quantityInStock, 0.0, product.allowOverselling == 1);
        c.stocksJson.push_back(std::move(stock));

        if (!topping && i % 4 == 1 && !toppingIds.empty()) {
            Json item = Json::object();
            item["model_type"] = "upsell_topping";
            item["product_id"] = productId;
            Json suggestions = Json::array();
            for (int s = 0; s < 2; ++s) {
                const std::int64_t suggested =
                    toppingIds[std::size_t(seq.below(int(toppingIds.size())))];
                suggestions.push_back(Json{{"suggested_id", suggested}});
                c.suggestions.emplace_back(productId, suggested, QStringLiteral("upsell_topping"));
            }
            item["suggestions"] = std::move(suggestions);
            c.suggestionsJson.push_back(std::move(item));
        }

        c.productsJson.push_back(std::move(p));
        c.products.push_back(std::move(product));
    }

    // Two menus: drinks all day, food at lunch on weekdays.
    for (int m = 0; m < 2; ++m) {
        Json menu = Json::object();
        menu["id"] = 500 + m;
        menu["shop_id"] = options.shopId;
        menu["name"] = m == 0 ? "Thực đơn đồ uống" : "Thực đơn trưa";
        menu["status"] = 1;
        menu["apply_dates"] = m == 0 ? "" : "1,2,3,4,5";
        menu["apply_times"] = m == 0 ? "00:00-23:59" : "10:30-14:00";
        menu["parent_id"] = 0;
        Json detail = Json::array();
        for (std::size_t i = std::size_t(m); i < c.productsJson.size() && detail.size() < 20;
             i += 2) {
            const Json& p = c.productsJson[i];
            detail.push_back(Json{{"shop_id", options.shopId},
                                  {"product_master_id", p["product_master_id"]},
                                  {"product_id", p["product_id"]},
                                  {"product_name", p["product_name"]},
                                  {"product_price", p["product_price"]},
                                  {"product_code", p["product_code"]}});
        }
        menu["menu_detail"] = std::move(detail);
        c.menus.push_back(Menu::fromMenuResponse(menu));
        c.menusJson.push_back(std::move(menu));
    }

    constexpr std::array<const char*, 3> kChannels = {"Tại quầy", "Mang về", "Giao hàng đối tác"};
    for (int i = 0; i < int(kChannels.size()); ++i) {
        Json channel = Json{{"id", 700 + i},
                            {"name", kChannels[std::size_t(i)]},
                            {"shop_id", options.shopId},
                            {"is_hidden", false},
                            {"description", nullptr},
                            {"metadata", nullptr},
                            {"settings", Json{{"asset_id", nullptr},
                                              {"discount_percent", 1},
                                              {"discount", i == 2 ? 20.0 : 0.0},
                                              {"pay_after_discount", 1},
                                              {"revenue_after_discount_display_flag", false},
                                              {"auto_accept_order", 0}}}};
        c.saleChannels.push_back(SaleChannel::fromJson(channel));
        c.saleChannelsJson.push_back(std::move(channel));
    }

    c.currenciesJson.push_back(
        Json{{"unit", "đ"},
             {"left", false},
             {"name", "Việt Nam đồng"},
             {"iso", "VND"},
             {"denominations",
              Json::array({500000, 200000, 100000, 50000, 20000, 10000, 5000, 2000, 1000})}});
    c.currenciesJson.push_back(Json{{"unit", "$"},
                                    {"left", true},
                                    {"name", "US dollar"},
                                    {"iso", "USD"},
                                    {"denominations", Json::array({1, 5, 10, 20, 50, 100})}});
    for (const Json& currency : c.currenciesJson) {
        c.currencies.push_back(CurrencyUnit::fromResponse(currency));
    }
    return c;
}

}  // namespace catalogue_fixture
