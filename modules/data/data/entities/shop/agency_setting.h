#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"
#include "common/models/wrapped.h"

namespace store {
template <class E>
struct EntityDef;
}

struct AgencySettingChanges;

// The shop account's own settings record as the server keeps it, and the device's copy of the
// current shop's record. Store entity 1, keyed by `agencyId` (replace on conflict); `id` is the
// store's row id. Every field may be absent; the store writes only the fields that hold a value.
// The `spare…` fields are properties the store's schema declares for this entity that no
// operation reads or writes.
struct AgencySetting {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> agencyId;
    std::optional<std::int64_t> mainShopid;
    std::optional<std::int64_t> accountId;
    std::optional<QString> name;
    std::optional<QString> tel;
    std::optional<QString> email;
    std::optional<std::int64_t> city;
    std::optional<std::int64_t> district;
    std::optional<QString> address;
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    std::optional<QString> image;
    std::optional<QString> webTitle;
    std::optional<QString> logoImage;
    std::optional<QString> sidebarColor;
    std::optional<QString> sidebarTextColor;
    std::optional<QString> sidebarTextSelectedColor;
    std::optional<QString> description;
    std::optional<QString> extra;
    std::optional<QString> tax;
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> status;
    std::optional<QString> langcode;
    std::optional<QString> region;
    std::optional<QString> timezone;
    std::optional<QString> countryCode;
    std::optional<std::int64_t> publicShopFlg;
    std::optional<QString> ip;
    std::optional<std::int64_t> dateOfWeekStart;
    std::optional<QString> businessStartHour;
    std::optional<QString> openHour;
    std::optional<QString> showDateFormat;
    std::optional<std::int64_t> maxNum;
    std::optional<std::int64_t> maxNumCustomerAgency;
    std::optional<std::int64_t> autoTransFlg;
    std::optional<std::int64_t> shiftFlg;
    std::optional<std::int64_t> autoShift;
    std::optional<std::int64_t> tableType;
    std::optional<std::int64_t> syncFlg;
    std::optional<QString> syncDate;
    std::optional<QString> rate;
    std::optional<QString> rateTimes;
    std::optional<std::int64_t> priority;
    std::optional<QString> regdate;
    std::optional<QString> lastUpdateDate;
    std::optional<std::int64_t> totalOrderDay;
    std::optional<std::int64_t> totalOrderYear;
    std::optional<std::int64_t> totalPromotionYear;
    std::optional<QString> spare50;
    std::optional<QString> spare51;
    std::optional<QString> spare52;
    std::optional<QString> spare53;
    std::optional<QString> spare54;
    std::optional<QString> spare55;
    std::optional<QString> spare56;
    std::optional<QString> inviteCode;
    std::optional<std::int64_t> managerAccountId;
    std::optional<QString> registerChannel;
    std::optional<std::int64_t> invalid;
    std::optional<std::int64_t> branchFlg;
    std::optional<std::int64_t> parentShopId;
    std::optional<std::int64_t> cityId;
    std::optional<QString> cityName;
    std::optional<std::int64_t> themeKey;
    std::optional<QString> emailReceiveNotiAdminLogin;
    std::optional<QString> emailReceiveCodeAccountLogin;
    std::optional<QString> spare68;
    std::optional<std::int64_t> useCustomerMainShop;
    std::optional<std::int64_t> usePointMainShop;
    std::optional<std::int64_t> regionId;
    std::optional<QString> code;
    std::optional<std::int64_t> countryId;
    std::optional<QString> countryName;
    std::optional<QString> notes;
    std::optional<QString> regionName;
    std::optional<std::int64_t> townId;
    std::optional<QString> townName;
    std::optional<std::int64_t> wardId;
    std::optional<QString> wardName;
    std::optional<QString> shopCode;
    std::optional<QString> taxCode;

    // Tolerant: a number sent as text reads as a number, the text "null" as absent.
    static AgencySetting fromJson(const Json& json);
    // The update body, keys in the server's order, absent values as null. "shop_id" is always
    // `currentShopId`, whatever shop the record belongs to; the two sharing switches are sent
    // only for a main shop (`mainShopid` 0).
    Json toJson(std::optional<std::int64_t> currentShopId) const;
    // Equal to this record but for the given changes and the row id, which the copy drops.
    AgencySetting copyWith(const AgencySettingChanges& changes) const;

    friend bool operator==(const AgencySetting& a, const AgencySetting& b);
    static const store::EntityDef<AgencySetting>& storeEntity();
};

// The changes of AgencySetting::copyWith: a plain member that holds a value replaces its field;
// a Wrapped member replaces its field with the wrapped value, absent included, so a location can
// be cleared.
struct AgencySettingChanges {
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<QString> tel;
    std::optional<QString> email;
    std::optional<QString> taxCode;
    std::optional<QString> shopCode;
    std::optional<QString> code;
    std::optional<QString> notes;
    std::optional<QString> timezone;
    std::optional<QString> showDateFormat;
    std::optional<std::int64_t> dateOfWeekStart;
    std::optional<QString> businessStartHour;
    std::optional<QString> openHour;
    std::optional<std::int64_t> useCustomerMainShop;
    std::optional<std::int64_t> usePointMainShop;
    std::optional<std::int64_t> countryId;
    std::optional<QString> countryName;
    std::optional<QString> countryCode;
    std::optional<Wrapped<std::int64_t>> regionId;
    std::optional<Wrapped<QString>> regionName;
    std::optional<Wrapped<std::int64_t>> townId;
    std::optional<Wrapped<QString>> townName;
    std::optional<Wrapped<std::int64_t>> wardId;
    std::optional<Wrapped<QString>> wardName;
};

// The request of a record fetch: "account_id", then "shop_agency_id" and "shop_id" when given.
struct GetAgencyParam {
    std::int64_t accountId = 0;
    std::optional<std::int64_t> shopAgencyId;
    std::optional<std::int64_t> shopId;

    Json toMap() const;
};
