#include "data/entities/shop/agency_setting.h"

#include "../order/entity_table.h"
#include "data/store/box.h"

namespace {

using entity_table::kNoJson;
using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;

const entity_table::Table<AgencySetting>& agencySettingTable() {
    using A = AgencySetting;
    static const entity_table::Table<A> table(
        "AgencySetting",
        {
            TABLE_FIELD(A, id, nullptr).store(1, 7579897353754326887ULL, kObjectId).with(kNoJson),
            TABLE_FIELD(A, agencyId, "id").store(2, 3836784517590050124ULL, kLongKey),
            TABLE_FIELD(A, mainShopid, "main_shopid").store(3, 1012704412189201471ULL),
            TABLE_FIELD(A, accountId, "account_id").store(4, 7592326768043602013ULL),
            TABLE_FIELD(A, name, "name").store(5, 1864446403055043994ULL),
            TABLE_FIELD(A, tel, "tel").store(6, 4226797101805156008ULL),
            TABLE_FIELD(A, email, "email").store(7, 3448867730391203901ULL),
            TABLE_FIELD(A, city, "city").store(8, 4347374723231844418ULL),
            TABLE_FIELD(A, district, "district").store(9, 3964408727789884224ULL),
            TABLE_FIELD(A, address, "address").store(10, 309669641662718338ULL),
            TABLE_FIELD(A, latitude, "latitude").store(11, 1360973161090452001ULL),
            TABLE_FIELD(A, longitude, "longitude").store(12, 1796888274204528313ULL),
            TABLE_FIELD(A, image, "image").store(13, 1328393868147562341ULL),
            TABLE_FIELD(A, webTitle, "web_title").store(14, 8256839567568652397ULL),
            TABLE_FIELD(A, logoImage, "logo_image").store(15, 147585109245142624ULL),
            TABLE_FIELD(A, sidebarColor, "sidebar_color").store(16, 133217257719087759ULL),
            TABLE_FIELD(A, sidebarTextColor, "sidebar_text_color").store(17, 6573732962978152158ULL),
            TABLE_FIELD(A, sidebarTextSelectedColor, "sidebar_text_selected_color").store(18, 7695144643679527419ULL),
            TABLE_FIELD(A, description, "description").store(19, 7251912889869413677ULL),
            TABLE_FIELD(A, extra, "extra").store(20, 4155645673928222303ULL),
            TABLE_FIELD(A, tax, "tax").store(21, 8357437062180343995ULL),
            TABLE_FIELD(A, type, "type").store(22, 45520491113506504ULL),
            TABLE_FIELD(A, status, "status").store(23, 6007759668186272394ULL),
            TABLE_FIELD(A, langcode, "langcode").store(24, 8247604100349749923ULL),
            TABLE_FIELD(A, region, "region").store(25, 5143042170015282733ULL),
            TABLE_FIELD(A, timezone, "timezone").store(26, 580766198114187058ULL),
            TABLE_FIELD(A, countryCode, "country_code").store(27, 4811142548225944422ULL),
            TABLE_FIELD(A, publicShopFlg, "public_shop_flg").store(28, 4452493091957603325ULL),
            TABLE_FIELD(A, ip, "ip").store(29, 4510665764767239196ULL),
            TABLE_FIELD(A, dateOfWeekStart, "date_of_week_start").store(30, 2702853841087185732ULL),
            TABLE_FIELD(A, businessStartHour, "business_start_hour").store(31, 7263586933049282003ULL),
            TABLE_FIELD(A, openHour, "open_hour").store(32, 1048994070237618345ULL),
            TABLE_FIELD(A, showDateFormat, "show_date_format").store(33, 458237774568734988ULL),
            TABLE_FIELD(A, maxNum, "max_num").store(34, 2066699111645459741ULL),
            TABLE_FIELD(A, maxNumCustomerAgency, "max_num_customer_agency").store(35, 5091550051047039945ULL),
            TABLE_FIELD(A, autoTransFlg, "auto_trans_flg").store(36, 2354980165699826738ULL),
            TABLE_FIELD(A, shiftFlg, "shift_flg").store(37, 2017542072914249257ULL),
            TABLE_FIELD(A, autoShift, "auto_shift").store(38, 3806123306240233378ULL),
            TABLE_FIELD(A, tableType, "table_type").store(39, 5545222251526999260ULL),
            TABLE_FIELD(A, syncFlg, "sync_flg").store(40, 5071863500218623589ULL),
            TABLE_FIELD(A, syncDate, "sync_date").store(41, 4593131747837735023ULL),
            TABLE_FIELD(A, rate, "rate").store(42, 3097432157373087451ULL),
            TABLE_FIELD(A, rateTimes, "rate_times").store(43, 727245078391600178ULL),
            TABLE_FIELD(A, priority, "priority").store(44, 1353892191389326090ULL),
            TABLE_FIELD(A, regdate, "regdate").store(45, 9034220426460902290ULL),
            TABLE_FIELD(A, lastUpdateDate, "last_update_date").store(46, 6121450110011655432ULL),
            TABLE_FIELD(A, totalOrderDay, "total_order_day").store(47, 3566966838637890362ULL),
            TABLE_FIELD(A, totalOrderYear, "total_order_year").store(48, 8124186019149216943ULL),
            TABLE_FIELD(A, totalPromotionYear, "total_promotion_year").store(49, 1058423402515763862ULL),
            TABLE_FIELD(A, spare50, nullptr).store(50, 773060147700674622ULL).with(kNoJson),
            TABLE_FIELD(A, spare51, nullptr).store(51, 4875192911768573793ULL).with(kNoJson),
            TABLE_FIELD(A, spare52, nullptr).store(52, 7293839258331606602ULL).with(kNoJson),
            TABLE_FIELD(A, spare53, nullptr).store(53, 2310533244351172261ULL).with(kNoJson),
            TABLE_FIELD(A, spare54, nullptr).store(54, 1649019567171241671ULL).with(kNoJson),
            TABLE_FIELD(A, spare55, nullptr).store(55, 4866179022816536735ULL).with(kNoJson),
            TABLE_FIELD(A, spare56, nullptr).store(56, 5909822635700128843ULL).with(kNoJson),
            TABLE_FIELD(A, inviteCode, "invite_code").store(57, 9058776158439435391ULL),
            TABLE_FIELD(A, managerAccountId, "manager_account_id").store(58, 9162151863552831923ULL),
            TABLE_FIELD(A, registerChannel, "register_channel").store(59, 7929848754948609728ULL),
            TABLE_FIELD(A, invalid, "invalid").store(60, 7356869485325754787ULL),
            TABLE_FIELD(A, branchFlg, "branch_flg").store(61, 7375231751178893653ULL),
            TABLE_FIELD(A, parentShopId, "parent_shop_id").store(62, 2622294024315048999ULL),
            TABLE_FIELD(A, cityId, "city_id").store(63, 8400176368005856487ULL),
            TABLE_FIELD(A, cityName, "city_name").store(64, 2004371793499354497ULL),
            TABLE_FIELD(A, themeKey, "theme_key").store(65, 9165414566745489938ULL),
            TABLE_FIELD(A, emailReceiveNotiAdminLogin, "email_receive_noti_admin_login").store(66, 8690723720898657414ULL),
            TABLE_FIELD(A, emailReceiveCodeAccountLogin, "email_receive_code_account_login").store(67, 3230838072105893533ULL),
            TABLE_FIELD(A, spare68, nullptr).store(68, 1527398437485277826ULL).with(kNoJson),
            TABLE_FIELD(A, useCustomerMainShop, "use_customer_main_shop").store(69, 7849762418630690303ULL),
            TABLE_FIELD(A, usePointMainShop, "use_point_main_shop").store(70, 8192428146143517745ULL),
            TABLE_FIELD(A, regionId, "region_id").store(71, 6312791428112599378ULL),
            TABLE_FIELD(A, code, "code").store(72, 4822194904261275897ULL),
            TABLE_FIELD(A, countryId, "country_id").store(73, 2564171250093073672ULL),
            TABLE_FIELD(A, countryName, "country_name").store(74, 3219723051352065024ULL),
            TABLE_FIELD(A, notes, "notes").store(75, 2142615790022003530ULL),
            TABLE_FIELD(A, regionName, "region_name").store(76, 8974870230270299392ULL),
            TABLE_FIELD(A, townId, "town_id").store(77, 7612656946976978675ULL),
            TABLE_FIELD(A, townName, "town_name").store(78, 3573288706663986026ULL),
            TABLE_FIELD(A, wardId, "ward_id").store(79, 7817846712523277967ULL),
            TABLE_FIELD(A, wardName, "ward_name").store(80, 1280314108282664060ULL),
            TABLE_FIELD(A, shopCode, "shop_code").store(81, 8826492174351075810ULL),
            TABLE_FIELD(A, taxCode, "tax_code").store(82, 5143714532318769103ULL),
        });
    return table;
}

template <class T>
Json agencyJsonOf(const std::optional<T>& value) {
    if (!value) return Json();
    if constexpr (std::is_same_v<T, QString>) {
        return Json(value->toStdString());
    } else {
        return Json(*value);
    }
}

template <class T>
void agencyTake(std::optional<T>& field, const std::optional<T>& given) {
    if (given) field = given;
}

}  // namespace

AgencySetting AgencySetting::fromJson(const Json& json) {
    AgencySetting record;
    agencySettingTable().read(json, record);
    return record;
}

Json AgencySetting::toJson(std::optional<std::int64_t> currentShopId) const {
    const bool mainShop = mainShopid && *mainShopid == 0;
    Json out = Json::object();
    out["id"] = agencyJsonOf(agencyId);
    out["name"] = agencyJsonOf(name);
    // The form calls the tax number its tax code; the server's own "tax_code" is not sent back.
    out["tax_code"] = agencyJsonOf(tax);
    out["address"] = agencyJsonOf(address);
    out["email"] = agencyJsonOf(email);
    out["tel"] = agencyJsonOf(tel);
    out["country_id"] = agencyJsonOf(countryId);
    out["region_id"] = agencyJsonOf(regionId);
    out["region_name"] = agencyJsonOf(regionName);
    out["town_id"] = agencyJsonOf(townId);
    out["town_name"] = agencyJsonOf(townName);
    out["ward_id"] = agencyJsonOf(wardId);
    out["ward_name"] = agencyJsonOf(wardName);
    out["city"] = agencyJsonOf(city);
    out["note"] = agencyJsonOf(notes);
    out["branch_flg"] = mainShop ? 0 : 1;
    if (mainShop) out["use_customer_main_shop"] = agencyJsonOf(useCustomerMainShop);
    out["shop_code"] = agencyJsonOf(shopCode);
    if (mainShop) out["use_point_main_shop"] = agencyJsonOf(usePointMainShop);
    out["account_id"] = agencyJsonOf(accountId);
    out["country_name"] = agencyJsonOf(countryName);
    out["region"] = agencyJsonOf(region);
    out["date_of_week_start"] = agencyJsonOf(dateOfWeekStart);
    out["business_start_hour"] = agencyJsonOf(businessStartHour);
    out["show_date_format"] = agencyJsonOf(showDateFormat);
    out["timezone"] = agencyJsonOf(timezone);
    out["open_hour"] = agencyJsonOf(openHour);
    out["shop_id"] = agencyJsonOf(currentShopId);
    return out;
}

AgencySetting AgencySetting::copyWith(const AgencySettingChanges& c) const {
    AgencySetting copy = *this;
    copy.id.reset();
    agencyTake(copy.name, c.name);
    agencyTake(copy.address, c.address);
    agencyTake(copy.tel, c.tel);
    agencyTake(copy.email, c.email);
    agencyTake(copy.taxCode, c.taxCode);
    agencyTake(copy.shopCode, c.shopCode);
    agencyTake(copy.code, c.code);
    agencyTake(copy.notes, c.notes);
    agencyTake(copy.timezone, c.timezone);
    agencyTake(copy.showDateFormat, c.showDateFormat);
    agencyTake(copy.dateOfWeekStart, c.dateOfWeekStart);
    agencyTake(copy.businessStartHour, c.businessStartHour);
    agencyTake(copy.openHour, c.openHour);
    agencyTake(copy.useCustomerMainShop, c.useCustomerMainShop);
    agencyTake(copy.usePointMainShop, c.usePointMainShop);
    agencyTake(copy.countryId, c.countryId);
    agencyTake(copy.countryName, c.countryName);
    agencyTake(copy.countryCode, c.countryCode);
    copy.regionId = applyWrapped(c.regionId, regionId);
    copy.regionName = applyWrapped(c.regionName, regionName);
    copy.townId = applyWrapped(c.townId, townId);
    copy.townName = applyWrapped(c.townName, townName);
    copy.wardId = applyWrapped(c.wardId, wardId);
    copy.wardName = applyWrapped(c.wardName, wardName);
    return copy;
}

bool operator==(const AgencySetting& a, const AgencySetting& b) {
    return agencySettingTable().equal(a, b);
}

const store::EntityDef<AgencySetting>& AgencySetting::storeEntity() {
    static const store::EntityDef<AgencySetting> def{"AgencySetting", 1,
                                                     agencySettingTable().storeFields(), {}};
    return def;
}

Json GetAgencyParam::toMap() const {
    Json map = Json::object();
    map["account_id"] = accountId;
    if (shopAgencyId) map["shop_agency_id"] = *shopAgencyId;
    if (shopId) map["shop_id"] = *shopId;
    return map;
}
