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

// Objects are built key by key in a fixed order: append without looking the key up first and
// with room reserved, so a large catalogue is not dominated by copying half-built objects.
Json fixtureObject(std::size_t keys) {
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(keys);
    return object;
}
void fixturePut(Json& object, const char* key, Json value) {
    object.get_ref<Json::object_t&>().emplace_back(key, std::move(value));
}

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
    Json c = fixtureObject(16);
    fixturePut(c, "category_id", 100 + index);
    fixturePut(c, "shop_id", shopId);
    fixturePut(c, "category_name", utf8(name));
    fixturePut(c, "category_group", 3);
    fixturePut(c, "status", 1);
    fixturePut(c, "category_desc", utf8(QStringLiteral("Nhóm ") + name.toLower()));
    fixturePut(c, "parent_id", nullptr);
    fixturePut(c, "order_index_category", index);
    fixturePut(c, "category_thumbnail", "");
    fixturePut(c, "allow_retail_flg", 1);
    fixturePut(c, "allow_online_sale", 1);
    fixturePut(c, "place1", 1);
    return c;
}

Json unitJson(const UnitSeed& seed) {
    Json u = fixtureObject(16);
    fixturePut(u, "id", seed.id);
    fixturePut(u, "unitname", seed.name);
    fixturePut(u, "unit_time", seed.time);
    fixturePut(u, "unit_value", seed.value);
    fixturePut(u, "unit_type", seed.type);
    fixturePut(u, "unit_master_root_id", seed.id);
    fixturePut(u, "unit_code", "U" + std::to_string(seed.id));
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
        Json u = fixtureObject(16);
        fixturePut(u, "id", productId * 10 + i);
        fixturePut(u, "product_id", productId);
        fixturePut(u, "unit_id", seed.id);
        fixturePut(u, "unit_name", seed.name);
        fixturePut(u, "unit_exchange", kExchanges[std::size_t(i)]);
        fixturePut(u, "price", price * kExchanges[std::size_t(i)] * (i == 0 ? 1.0 : 0.95));
        fixturePut(u, "cost_price", price * 0.4 * kExchanges[std::size_t(i)]);
        fixturePut(u, "is_primary", i == 0 ? 1 : 0);
        fixturePut(u, "sell_flg", i == 0 ? 1 : 0);
        fixturePut(u, "default_inventory_management_flg", i == 0);
        u["product_barcode"] =
            utf8(ean13(893'0000'000'000ULL / 10 + std::uint64_t(productId) * 10 + i));
        fixturePut(u, "old_price", nullptr);
        fixturePut(u, "product_material", "[]");
        units.push_back(std::move(u));
    }
    return units;
}

Json toppingGroupJson(Sequence& seq, const std::vector<std::int64_t>& toppingIds, int groupIndex) {
    Json g = fixtureObject(12);
    fixturePut(g, "group_local_id", "g" + std::to_string(groupIndex));
    fixturePut(g, "title", groupIndex == 0 ? "Chọn topping" : "Chọn mức đường");
    fixturePut(g, "max_choose", groupIndex == 0 ? 3.0 : 1.0);
    fixturePut(g, "select_type", groupIndex == 0 ? 2 : 1);
    fixturePut(g, "show_option", 2);
    fixturePut(g, "available", 1);
    fixturePut(g, "topping_flg", 1);
    fixturePut(g, "product_master_id", nullptr);
    Json items = Json::array();
    const int count = groupIndex == 0 ? 2 + seq.below(3) : 3;
    for (int i = 0; i < count; ++i) {
        Json item = fixtureObject(12);
        fixturePut(item, "local_id", "t" + std::to_string(groupIndex) + "_" + std::to_string(i));
        fixturePut(item, "group_local_id", g["group_local_id"]);
        if (groupIndex == 0 && !toppingIds.empty()) {
            const std::int64_t topping = toppingIds[std::size_t(seq.below(int(toppingIds.size())))];
            fixturePut(item, "name", kToppingNames[std::size_t(topping) % kToppingNames.size()]);
            fixturePut(item, "product_id", topping);
            fixturePut(item, "price", 5000.0 + 1000.0 * double(i));
        } else {
            constexpr std::array<const char*, 3> kSugar = {"Ít đường", "Vừa đường", "Nhiều đường"};
            fixturePut(item, "name", kSugar[std::size_t(i)]);
            fixturePut(item, "product_id", 0);
            fixturePut(item, "price", 0.0);
        }
        fixturePut(item, "quantity", 1.0);
        fixturePut(item, "unit_exchange", 1.0);
        fixturePut(item, "quantitative", 1.0);
        items.push_back(std::move(item));
    }
    fixturePut(g, "products", std::move(items));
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
        Json item = fixtureObject(12);
        fixturePut(item, "local_id", "c" + std::to_string(i));
        fixturePut(item, "group_id", "combo");
        fixturePut(item, "name", utf8(part.second));
        fixturePut(item, "quantity", 1.0);
        fixturePut(item, "price", 0.0);
        fixturePut(item, "product_id", part.first);
        fixturePut(item, "combo_price", 20000.0);
        fixturePut(item, "unit_exchange", 1.0);
        items.push_back(std::move(item));
    }
    group["products"] = std::move(items);
    combo.push_back(std::move(group));
    return combo;
}

QString translationsText(const QString& vietnamese, int index) {
    // One pass over a fixed text: only the name needs JSON escaping.
    return QStringLiteral(R"([{"langcode":"vi","text":%1,"description_text":""},)"
                          R"({"langcode":"en","text":"Item %2","description_text":""}])")
        .arg(QString::fromStdString(Json(utf8(vietnamese)).dump()), QString::number(index + 1));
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

        Json p = fixtureObject(48);
        fixturePut(p, "product_id", productId);
        fixturePut(p, "shop_id", options.shopId);
        fixturePut(p, "product_master_id", productId);
        fixturePut(p, "product_master_code", utf8(productCode(i)));
        fixturePut(p, "product_name", utf8(name));
        fixturePut(p, "product_code", utf8(productCode(i)));
        p["product_barcode"] =
            utf8(ean13(893'0000'000'000ULL / 10 + std::uint64_t(productId) * 10));
        fixturePut(p, "short_name", utf8(name.left(12)));
        fixturePut(p, "available", 1);
        fixturePut(p, "product_category_id", 100 + categoryIndex);
        p["product_category_name"] =
            c.categoriesJson.empty()
                ? Json("")
                : c.categoriesJson[std::size_t(categoryIndex)]["category_name"];
        fixturePut(p, "product_type", type);
        fixturePut(p, "product_price", price);
        fixturePut(p, "in_price", price * 0.4);
        fixturePut(p, "cost_price", price * 0.4);
        fixturePut(p, "reseller_flg", 1);
        fixturePut(p, "topup_flg", topup ? 1 : 0);
        fixturePut(p, "inventory_tracking_type", serial ? "serial" : "quantity");
        fixturePut(p, "inventory_management_flg", type == 1 ? 1 : 0);
        fixturePut(p, "allow_overselling", i % 9 == 0 ? 1 : 0);
        fixturePut(p, "quantity_in_stock", double(seq.below(200)));
        fixturePut(p, "order_index_product", i);
        fixturePut(p, "place1", 1);
        fixturePut(p, "price_editable_flg", topup ? 1 : 0);
        fixturePut(p, "allows_enter_amount_at_purchasing", topup ? 1 : 0);
        fixturePut(p, "product_name_translations", utf8(translationsText(name, i)));
        fixturePut(p, "is_tax_deduction", 0);
        fixturePut(p, "product_master_unit", productUnitsJson(seq, productId, price, unitCount));
        Json groups = Json::array();
        if (!topping && type == 1 && !topup && i % 3 == 0) {
            groups.push_back(toppingGroupJson(seq, toppingIds, 0));
            if (i % 6 == 0) groups.push_back(toppingGroupJson(seq, toppingIds, 1));
        }
        fixturePut(p, "options", std::move(groups));
        fixturePut(p, "combo", type == 5 ? comboJson(seq, comboParts) : Json::array());
        fixturePut(p, "price_adjustments", Json::array());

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

        Json stock = fixtureObject(6);
        fixturePut(stock, "product_id", productId);
        fixturePut(stock, "quantity_in_stock", product.quantityInStock.value_or(0));
        fixturePut(stock, "allow_overselling", product.allowOverselling.value_or(0));
        fixturePut(stock, "partner_warehouse_code", i % 2 == 0 ? "WH1" : "WH2");
        c.stocks.emplace_back(
            QString::fromStdString(stock["partner_warehouse_code"].get<std::string>()), productId,
            *product.quantityInStock, 0.0, product.allowOverselling == 1);
        c.stocksJson.push_back(std::move(stock));

        if (!topping && i % 4 == 1 && !toppingIds.empty()) {
            Json item = fixtureObject(12);
            fixturePut(item, "model_type", "upsell_topping");
            fixturePut(item, "product_id", productId);
            Json suggestions = Json::array();
            for (int s = 0; s < 2; ++s) {
                const std::int64_t suggested =
                    toppingIds[std::size_t(seq.below(int(toppingIds.size())))];
                suggestions.push_back(Json{{"suggested_id", suggested}});
                c.suggestions.emplace_back(productId, suggested, QStringLiteral("upsell_topping"));
            }
            fixturePut(item, "suggestions", std::move(suggestions));
            c.suggestionsJson.push_back(std::move(item));
        }

        c.productsJson.push_back(std::move(p));
        c.products.push_back(std::move(product));
    }

    // Two menus: drinks all day, food at lunch on weekdays.
    for (int m = 0; m < 2; ++m) {
        Json menu = fixtureObject(12);
        fixturePut(menu, "id", 500 + m);
        fixturePut(menu, "shop_id", options.shopId);
        fixturePut(menu, "name", m == 0 ? "Thực đơn đồ uống" : "Thực đơn trưa");
        fixturePut(menu, "status", 1);
        fixturePut(menu, "apply_dates", m == 0 ? "" : "1,2,3,4,5");
        fixturePut(menu, "apply_times", m == 0 ? "00:00-23:59" : "10:30-14:00");
        fixturePut(menu, "parent_id", 0);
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
        fixturePut(menu, "menu_detail", std::move(detail));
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
