#include "data/entities/catalogue/menu.h"

#include "catalogue_fields.h"
#include "common/models/time_of_day.h"
#include "data/store/box.h"

namespace {

const TimeRange kMenuAllDay{TimeOfDay{0, 0}, TimeOfDay{23, 59}};

// Day ids split at ","; pieces that are no integer or name no day are skipped.
std::vector<DayOfWeek> menuReadDays(const QString& text) {
    std::vector<DayOfWeek> days;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        bool ok = false;
        const qlonglong number = piece.trimmed().toLongLong(&ok);
        if (!ok) continue;
        if (const auto day = dayOfWeekFromId(std::int64_t(number))) days.push_back(*day);
    }
    return days;
}

QString menuDaysText(const std::optional<std::vector<DayOfWeek>>& days) {
    if (!days) return QString(QLatin1String(""));
    QStringList ids;
    for (DayOfWeek day : *days) ids.push_back(QString::number(dayOfWeekServerId(day)));
    return ids.join(QLatin1Char(','));
}

// 24:00 exists only inside a window; on the wire a window ending at midnight ends at 00:00,
// which every reader turns back into 24:00.
QString menuTimesText(const TimeRange& range) {
    const TimeOfDay end = range.end.hour >= 24 ? TimeOfDay{0, 0} : range.end;
    return range.start.formattedString() + QLatin1Char('-') + end.formattedString();
}

Json menuProductEntry(const Product& p) {
    Json entry = Json::object();
    entry["product_id"] = catalogue_fields::optionalJson(p.productId);
    entry["product_master_id"] = catalogue_fields::optionalJson(p.productMasterId);
    entry["status"] = 1;
    entry["product_price"] = entity_table::finiteOrZero(p.productPrice);
    entry["product_name"] = catalogue_fields::optionalJson(p.productName);
    entry["price"] = entity_table::finiteOrZero(p.price);
    entry["amount_select"] = entity_table::finiteOrZero(p.amountSelect);
    return entry;
}

}  // namespace

Menu Menu::fromMenuResponse(const Json& map) {
    auto text = [&map](const char* key) {
        return ParseUtils::getString(catalogue_fields::valueAt(map, key));
    };
    Menu menu;
    menu.menuId = ParseUtils::getInt(catalogue_fields::valueAt(map, "id"));
    menu.name = text("name");
    menu.description = text("description");
    menu.thumbnail = text("thumbnail");
    menu.applyDates = text("apply_dates");
    menu.applyTimes = text("apply_times");
    menu.createdAt = text("created_at");
    menu.updatedAt = text("updated_at");
    menu.deletedAt = text("deleted_at");
    menu.parentId = ParseUtils::getInt(catalogue_fields::valueAt(map, "parent_id"));
    for (const Json& detail :
         catalogue_fields::listMaps(catalogue_fields::valueAt(map, "menu_detail"))) {
        menu.productIds.push_back(
            ParseUtils::getInt(catalogue_fields::valueAt(detail, "product_id")).value_or(0));
    }
    return menu;
}

Menu Menu::fromMenuDto(const MenuDto& dto) {
    Menu menu;
    menu.menuId = dto.id;
    menu.shopId = dto.shopId;
    menu.name = dto.name;
    menu.status = dto.status;
    menu.applyDates = menuDaysText(dto.applyDates);
    for (const Product& product : dto.menuDetail) {
        menu.productIds.push_back(product.productId.value_or(0));
    }
    return menu;
}

std::optional<TimeRange> Menu::applyTimeRange() const {
    return TimeRange::tryParse(applyTimes);
}

std::optional<QList<std::int64_t>> Menu::applyWeekdays() const {
    if (!applyDates || applyDates->isEmpty()) return std::nullopt;
    QList<std::int64_t> days;
    for (const QString& piece : applyDates->split(QLatin1Char(','))) {
        if (const auto number = ParseUtils::getInt(Json(BoundedJson::toStd(piece)))) {
            days.push_back(*number);
        }
    }
    return days;
}

bool operator==(const Menu& a, const Menu& b) {
    return store::equalFields(a, b);
}

const store::EntityDef<Menu>& Menu::storeEntity() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    static const store::EntityDef<Menu> def{
        "Menu",
        16,
        {
            STORE_FIELD(Menu, id, 1, 3367858011544473193ULL, kObjectId),
            STORE_FIELD(Menu, menuId, 2, 2602175730086269343ULL, kLongKey),
            STORE_FIELD(Menu, shopId, 3, 2723320739148142083ULL),
            STORE_FIELD(Menu, name, 4, 7936236502913742513ULL),
            STORE_FIELD(Menu, description, 5, 1321967149534974583ULL),
            STORE_FIELD(Menu, status, 6, 3355431304349743067ULL),
            STORE_FIELD(Menu, thumbnail, 7, 6362573887218764773ULL),
            STORE_FIELD(Menu, applyDates, 8, 3299543426315687828ULL),
            STORE_FIELD(Menu, applyTimes, 9, 6897062597635714236ULL),
            STORE_FIELD(Menu, createdAt, 10, 5817267550922532520ULL),
            STORE_FIELD(Menu, updatedAt, 11, 6639115806238975296ULL),
            STORE_FIELD(Menu, deletedAt, 12, 5513589204759907974ULL),
            STORE_FIELD(Menu, parentId, 14, 1507103596690744003ULL),
            STORE_FIELD(Menu, productIds, 15, 9133700041399173580ULL),
        },
        {}};
    return def;
}

MenuGroupDto MenuGroupDto::fromResponse(const Json& map) {
    return MenuGroupDto{
        ParseUtils::getInt(catalogue_fields::valueAt(map, "id")).value_or(0),
        ParseUtils::getString(catalogue_fields::valueAt(map, "name")).value_or(QString())};
}

Json MenuDto::toJson() const {
    Json out = Json::object();
    out["id"] = id.value_or(0);
    out["shop_id"] = catalogue_fields::optionalJson(shopId);
    out["name"] = entity_table::textJson(name);
    out["menu_group_id"] = menuGroupId.value_or(0);
    out["apply_dates"] = entity_table::textJson(menuDaysText(applyDates));
    out["apply_times"] = entity_table::textJson(menuTimesText(applyTimes));
    out["status"] = status;
    out["parent_id"] = parentId.value_or(0);
    Json detail = Json::array();
    for (const Product& product : menuDetail) detail.push_back(menuProductEntry(product));
    out["menu_detail"] = std::move(detail);
    if (!defaultProducts.empty()) {
        Json texts = Json::array();
        for (const Json& entry : defaultProducts) {
            texts.push_back(BoundedJson::toStd(BoundedJson::dumpText(entry)));
        }
        out["default_product"] = BoundedJson::toStd(BoundedJson::dumpText(texts));
    }
    if (shiftId) out["shift_id"] = *shiftId;
    if (shiftName) out["shift_name"] = catalogue_fields::optionalJson(shiftName);
    out["new_format"] = true;
    return out;
}

MenuDto MenuDto::fromJson(const Json& map) {
    MenuDto dto;
    const std::optional<QString> days =
        ParseUtils::getString(catalogue_fields::valueAt(map, "apply_dates"));
    if (days && !days->isEmpty()) dto.applyDates = menuReadDays(*days);
    dto.id = ParseUtils::getInt(catalogue_fields::valueAt(map, "id"));
    dto.name = ParseUtils::getString(catalogue_fields::valueAt(map, "name")).value_or(QString());
    dto.shopId = ParseUtils::getInt(catalogue_fields::valueAt(map, "shop_id"));
    dto.applyTimes =
        TimeRange::tryParse(ParseUtils::getString(catalogue_fields::valueAt(map, "apply_times")))
            .value_or(kMenuAllDay);
    dto.status = ParseUtils::getInt(catalogue_fields::valueAt(map, "status")).value_or(0);
    dto.shiftId = ParseUtils::getInt(catalogue_fields::valueAt(map, "shift_id"));
    dto.shiftName = ParseUtils::getString(catalogue_fields::valueAt(map, "shift_name"));
    dto.parentId = ParseUtils::getInt(catalogue_fields::valueAt(map, "parent_id"));
    for (const Json& entry :
         catalogue_fields::listMaps(catalogue_fields::valueAt(map, "menu_detail"))) {
        dto.menuDetail.push_back(Product::fromCompactJson(entry));
    }
    const QString defaults =
        ParseUtils::getString(catalogue_fields::valueAt(map, "default_product"))
            .value_or(QString());
    if (const std::optional<Json> list = BoundedJson::parse(defaults)) {
        for (const Json& entry : catalogue_fields::listMaps(*list))
            dto.defaultProducts.push_back(entry);
    }
    return dto;
}

MenuDto MenuDto::fromOldJson(const QString& text) {
    MenuDto dto;
    dto.id = 0;
    dto.name = QStringLiteral("Menu");
    dto.status = 1;
    if (const std::optional<Json> list = BoundedJson::parse(text)) {
        for (const Json& entry : catalogue_fields::listMaps(*list)) {
            dto.menuDetail.push_back(Product::fromOldCompactJson(entry));
            dto.defaultProducts.push_back(entry);
        }
    }
    return dto;
}

MenuDto MenuDto::fromResponse(const Json& map) {
    MenuDto dto;
    if (const auto days = ParseUtils::getString(catalogue_fields::valueAt(map, "apply_dates"))) {
        dto.applyDates = menuReadDays(*days);
    }
    dto.applyTimes = kMenuAllDay;
    if (const auto times = ParseUtils::getString(catalogue_fields::valueAt(map, "apply_times"))) {
        const QStringList pieces = times->split(QLatin1Char('-'));
        if (pieces.size() >= 2) {
            const auto start = TimeOfDayUtils::tryParse(pieces[0]);
            const auto end = TimeOfDayUtils::tryParse(pieces[1]);
            if (start && end) dto.applyTimes = TimeRange(*start, *end);
        }
    }
    for (const Json& entry :
         catalogue_fields::listMaps(catalogue_fields::valueAt(map, "menu_detail"))) {
        auto integer = [&entry](const char* key) {
            return ParseUtils::getInt(catalogue_fields::valueAt(entry, key));
        };
        auto text = [&entry](const char* key) {
            return ParseUtils::getString(catalogue_fields::valueAt(entry, key));
        };
        Product p = Product::create();
        p.shopId = integer("shop_id");
        p.productMasterId = integer("product_master_id");
        p.productId = integer("product_id");
        p.productName = text("product_name");
        p.productCode = text("product_code");
        p.productPrice =
            ParseUtils::getDouble(catalogue_fields::valueAt(entry, "product_price")).value_or(0);
        p.inventoryManagementFlg = integer("inventory_management_flg");
        p.productManufacturingFlg = integer("product_management_flg");
        p.automaticallyCreateInventory = integer("automatically_create_inventory_items");
        p.productThumbnail1 = text("product_thumbnail1");
        p.productThumbnail2 = text("product_thumbnail2");
        p.productThumbnail3 = text("product_thumbnail3");
        p.productThumbnail4 = text("product_thumbnail4");
        p.productNameTranslations = text("product_name_translations");
        dto.menuDetail.push_back(std::move(p));
    }
    dto.id = ParseUtils::getInt(catalogue_fields::valueAt(map, "id"));
    dto.name = ParseUtils::getString(catalogue_fields::valueAt(map, "name")).value_or(QString());
    dto.menuGroupId =
        ParseUtils::getInt(catalogue_fields::valueAt(map, "menu_group_id")).value_or(0);
    dto.menuGroupName = ParseUtils::getString(catalogue_fields::valueAt(map, "menu_group_name"))
                            .value_or(QString());
    dto.status = ParseUtils::getInt(catalogue_fields::valueAt(map, "status")).value_or(0);
    dto.shopId = ParseUtils::getInt(catalogue_fields::valueAt(map, "shop_id"));
    dto.parentId = ParseUtils::getInt(catalogue_fields::valueAt(map, "parent_id"));
    return dto;
}

MenuDto MenuDto::fake() {
    MenuDto dto;
    dto.id = 0;
    dto.name = QStringLiteral("Menu name");
    dto.menuGroupId = 0;
    dto.menuGroupName = QStringLiteral("Group name");
    dto.applyDates =
        std::vector<DayOfWeek>{DayOfWeek::monday, DayOfWeek::tuesday, DayOfWeek::wednesday};
    dto.applyTimes = TimeRange(TimeOfDay{9, 0}, TimeOfDay{11, 0});
    dto.status = 1;
    return dto;
}

std::vector<MenuDto> MenuDto::listFromStoredText(const QString& text) {
    std::vector<MenuDto> menus;
    if (text.isEmpty()) return menus;
    if (!text.contains(QLatin1String("new_format"))) {
        menus.push_back(fromOldJson(text));
        return menus;
    }
    if (const std::optional<Json> list = BoundedJson::parse(text)) {
        for (const Json& map : catalogue_fields::listMaps(*list)) menus.push_back(fromJson(map));
    }
    return menus;
}
