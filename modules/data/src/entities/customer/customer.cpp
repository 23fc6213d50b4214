#include "data/entities/customer/customer.h"

#include "common/utils/parse_utils.h"
#include "customer_json.h"
#include "data/store/box.h"

#include <variant>

namespace {

using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;

using CustomerMember = std::variant<std::optional<std::int64_t> Customer::*, std::optional<double> Customer::*,
                                    std::optional<QString> Customer::*>;

// How the customer map writes a field, and whether it reads it back.
enum class CustomerWrite { plain, zeroWhenUnset, oneWhenUnset, alwaysZero };

struct CustomerKey {
    const char* key;
    CustomerMember member;
    CustomerWrite write = CustomerWrite::plain;
    bool read = true;
};

// The customer map in key order. "otp_code" and "token" are left out: they are secrets the
// server must never get back from a form or find in a draft.
const std::vector<CustomerKey>& customerKeys() {
    using W = CustomerWrite;
    static const std::vector<CustomerKey> keys = {
        {"access_account_id", &Customer::accessAccountId, W::zeroWhenUnset},
        {"address", &Customer::address},
        {"address_delivery", &Customer::deliveryAddress},
        {"allow_debt_percent", &Customer::allowDebtPercent},
        {"allow_order_flg", &Customer::allowOrderFlg},
        {"birthday", &Customer::birthday},
        {"code", &Customer::code},
        {"company_address", &Customer::companyAddress},
        {"company_name", &Customer::companyName},
        {"country_id", &Customer::countryId},
        {"country_name", &Customer::countryName},
        {"created_shop_id", &Customer::shopId, W::plain, false},
        {"customer_flg", &Customer::customerFlg},
        {"customer_require_update_info_flg", &Customer::customerFlg, W::alwaysZero, false},
        {"customer_sex", &Customer::customerSex},
        {"debt", &Customer::debt, W::zeroWhenUnset},
        {"email", &Customer::email},
        {"group_name", &Customer::groupName},
        {"groupid", &Customer::groupid},
        {"id", &Customer::customerId},
        {"invalid", &Customer::invalid, W::zeroWhenUnset},
        {"member_card_type", &Customer::membercardType},
        {"member_card_type_name", &Customer::memberCardTypeName},
        {"membercard_type", &Customer::membercardType, W::plain, false},
        {"name", &Customer::name},
        {"notes", &Customer::notes},
        {"order_count", &Customer::orderCount},
        {"otp_expire_date", &Customer::otpExpireDate},
        {"otp_verify_flg", &Customer::otpVerifyFlg},
        {"payment_method", &Customer::paymentMethod},
        {"payment_method_id", &Customer::paymentMethodId},
        {"payment_method_name", &Customer::paymentMethodName},
        {"price_policy_id", &Customer::pricePolicyId},
        {"pricegroup_update_flg", &Customer::pricegroupUpdateFlg},
        {"priceplan", &Customer::priceplan},
        {"product_categories_do_not_apply_prepaid_card", &Customer::productCategoriesDoNotApplyPrepaidCard},
        {"product_categories_do_not_apply_scholarship", &Customer::productCategoriesDoNotApplyScholarship},
        {"rank_card_expire_date", &Customer::cardrankExpireDate},
        {"rank_card_start_date", &Customer::rankCardStartDate},
        {"regdate", &Customer::regdate},
        {"region", &Customer::regionName},
        {"region_id", &Customer::regionId},
        {"ward_id", &Customer::wardId, W::plain, false},
        {"ward_name", &Customer::wardName, W::plain, false},
        {"scan_card_id", &Customer::scanCardId},
        {"card_id", &Customer::cardId},
        {"status", &Customer::status, W::oneWhenUnset},
        {"street", &Customer::street},
        {"supplier_flg", &Customer::supplierFlg},
        {"identification_number", &Customer::identificationNumber},
        {"position", &Customer::position},
        {"invite_staff_id", &Customer::inviteStaffId, W::zeroWhenUnset, false},
        {"tax_code", &Customer::taxCode},
        {"tel", &Customer::tel},
        {"total_earn_point", &Customer::totalEarnPoint},
        {"total_point", &Customer::totalPoint},
        {"total_remain_amount", &Customer::totalRemainAmount},
        {"town_id", &Customer::townId},
        {"town_name", &Customer::townName},
        {"type_customer", &Customer::customerType},
        {"warning_low_credit_debt", &Customer::warningLowCreditDebt, W::zeroWhenUnset},
        {"warning_very_low_credit_debt", &Customer::warningVeryLowCreditDebt, W::zeroWhenUnset},
        {"website", &Customer::website},
        {"shop_id", &Customer::shopId},
        {"allow_use_order_customer_info_for_invoice", &Customer::allowUseOrderCustomerInfoForInvoice},
    };
    return keys;
}

// What a draft adds to the customer map, read back only from drafts.
const std::vector<CustomerKey>& customerDraftKeys() {
    static const std::vector<CustomerKey> keys = {
        {"customer_username", &Customer::customerUserName}, {"image", &Customer::image},
        {"search_name", &Customer::searchName},             {"ward_id", &Customer::wardId},
        {"ward_name", &Customer::wardName},                 {"invite_staff_id", &Customer::inviteStaffId},
    };
    return keys;
}


void customerWrite(const Customer& c, const CustomerKey& k, Json& out) {
    std::visit(
        [&](auto member) {
            const auto& value = c.*member;
            using V = typename std::decay_t<decltype(value)>::value_type;
            switch (k.write) {
                case CustomerWrite::plain:
                    out[k.key] = customerJsonValue(value);
                    break;
                case CustomerWrite::zeroWhenUnset:
                    out[k.key] = customerJsonValue(std::optional<V>(value.value_or(V{})));
                    break;
                case CustomerWrite::oneWhenUnset:
                    if constexpr (std::is_arithmetic_v<V>) {
                        out[k.key] = customerJsonValue(std::optional<V>(value.value_or(V{1})));
                    }
                    break;
                case CustomerWrite::alwaysZero:
                    out[k.key] = 0;
                    break;
            }
        },
        k.member);
}

void customerRead(Customer& c, const CustomerKey& k, const Json& map) {
    const auto it = map.find(k.key);
    const Json& value = it == map.end() ? Json() : *it;
    std::visit(
        [&](auto member) {
            using V = typename std::decay_t<decltype(c.*member)>::value_type;
            if constexpr (std::is_same_v<V, QString>) {
                c.*member = ParseUtils::getString(value);
            } else if constexpr (std::is_same_v<V, double>) {
                c.*member = ParseUtils::getDouble(value);
            } else {
                c.*member = ParseUtils::getInt(value);
            }
        },
        k.member);
}

Customer customerReadMap(const Json& map, bool draft) {
    Customer c;
    const Json source = map.is_object() ? map : Json::object();
    for (const CustomerKey& k : customerKeys()) {
        if (k.read) customerRead(c, k, source);
    }
    if (!c.allowUseOrderCustomerInfoForInvoice) c.allowUseOrderCustomerInfoForInvoice = 1;
    if (draft) {
        for (const CustomerKey& k : customerDraftKeys()) customerRead(c, k, source);
        c.wholeRecord = ParseUtils::getBool(source.value("whole_record", Json())).value_or(false);
    }
    return c;
}

// The stored row holds exactly what the row had: a property the row lacks reads as null, not as
// the default of a new record. The id is read first, so clearing there comes before every other
// property is read.
store::Field<Customer> customerIdField(store::Field<Customer> f) {
    f.read = [](const store::Statement& s, int i, Customer& c) {
        c = Customer{.customerFlg = {}, .supplierFlg = {}, .priceplan = {}, .feeShip = {},
                     .allowDebtPercent = {}, .customerUserName = {}, .warningLowCreditDebt = {},
                     .warningVeryLowCreditDebt = {}, .token = {}, .isLocal = {}, .totalPoint = {},
                     .memberCardTypeName = {}, .otpCode = {}, .otpVerifyFlg = {}, .position = {},
                     .identificationNumber = {}, .code = {}, .deliveryAddress = {},
                     .productCategoriesDoNotApplyPrepaidCard = {},
                     .productCategoriesDoNotApplyScholarship = {}, .customerType = {},
                     .otpExpireDate = {}, .countryId = {}, .countryName = {}, .searchName = {},
                     .allowUseOrderCustomerInfoForInvoice = {}};
        c.id = s.columnInt64(i);
    };
    return f;
}

// Secrets are never written, and a value an older build stored is not read back.
store::Field<Customer> customerSecretField(store::Field<Customer> f) {
    f.bind = [](store::Statement& s, int i, const Customer&) { s.bindNull(i); };
    f.read = [](const store::Statement&, int, Customer&) {};
    return f;
}

}  // namespace

Customer Customer::fake() {
    return Customer{.name = QStringLiteral("Nguyễn Văn An"), .tel = QStringLiteral("0901234567")};
}

Json Customer::toJson() const {
    Json out = Json::object();
    for (const CustomerKey& k : customerKeys()) customerWrite(*this, k, out);
    return out;
}

Customer Customer::fromJson(const Json& map) {
    return customerReadMap(map, false);
}

Json Customer::toDraftJson() const {
    Json out = toJson();
    for (const CustomerKey& k : customerDraftKeys()) customerWrite(*this, k, out);
    out["whole_record"] = wholeRecord;
    return out;
}

Customer Customer::fromDraftJson(const Json& map) {
    return customerReadMap(map, true);
}

Customer Customer::fromTaxCode(const Json& company) {
    const Json source = company.is_object() ? company : Json::object();
    const auto text = [&](const char* key) { return ParseUtils::getString(source.value(key, Json())); };
    Customer c;
    c.name = text("representative");
    c.taxCode = text("tax_code");
    c.companyName = text("name");
    c.address = text("address");
    c.companyAddress = c.address;
    c.identificationNumber = text("identification_number");
    return c;
}

Json Customer::toJsonIssueCard() const {
    Json out = Json::object();
    out["id"] = customerJsonValue(customerId);
    out["code"] = customerJsonValue(code);
    out["name"] = customerJsonValue(name);
    out["tel"] = customerJsonValue(tel);
    out["email"] = customerJsonValue(email);
    out["customer_group_id"] = customerJsonValue(groupid);
    out["customer_group_name"] = customerJsonValue(groupName);
    out["card_id"] = customerJsonValue(cardId);
    out["scan_card_id"] = customerJsonValue(scanCardId);
    return out;
}

Customer Customer::copyWith(const Changes& x) const {
    Customer c = *this;
    c.id.reset();
    const auto keep = [](auto& field, const auto& given) {
        if (given) field = given;
    };
    keep(c.address, x.address);
    keep(c.allowDebtPercent, x.allowDebtPercent);
    keep(c.allowOrderFlg, x.allowOrderFlg);
    keep(c.allowUseOrderCustomerInfoForInvoice, x.allowUseOrderCustomerInfoForInvoice);
    keep(c.birthday, x.birthday);
    keep(c.code, x.code);
    keep(c.companyAddress, x.companyAddress);
    keep(c.companyName, x.companyName);
    keep(c.countryId, x.countryId);
    keep(c.countryName, x.countryName);
    keep(c.customerId, x.customerId);
    keep(c.customerSex, x.customerSex);
    keep(c.customerType, x.customerType);
    keep(c.deliveryAddress, x.deliveryAddress);
    keep(c.dvcqhvnsnnCode, x.dvcqhvnsnnCode);
    keep(c.email, x.email);
    keep(c.groupName, x.groupName);
    keep(c.groupid, x.groupid);
    keep(c.identificationNumber, x.identificationNumber);
    keep(c.name, x.name);
    keep(c.notes, x.notes);
    keep(c.pricePolicyId, x.pricePolicyId);
    keep(c.productCategoriesDoNotApplyPrepaidCard, x.productCategoriesDoNotApplyPrepaidCard);
    keep(c.productCategoriesDoNotApplyScholarship, x.productCategoriesDoNotApplyScholarship);
    keep(c.shopId, x.shopId);
    keep(c.status, x.status);
    keep(c.street, x.street);
    keep(c.taxCode, x.taxCode);
    keep(c.tel, x.tel);
    keep(c.token, x.token);
    keep(c.website, x.website);
    c.cardId = applyWrapped(x.cardId, c.cardId);
    c.regionId = applyWrapped(x.regionId, c.regionId);
    c.regionName = applyWrapped(x.regionName, c.regionName);
    c.scanCardId = applyWrapped(x.scanCardId, c.scanCardId);
    c.townId = applyWrapped(x.townId, c.townId);
    c.townName = applyWrapped(x.townName, c.townName);
    c.wardId = applyWrapped(x.wardId, c.wardId);
    c.wardName = applyWrapped(x.wardName, c.wardName);
    return c;
}

const store::EntityDef<Customer>& Customer::storeEntity() {
    static const store::EntityDef<Customer> def{"Customer",
                                                10,
                                                {
            customerIdField(STORE_FIELD(Customer, id, 1, 1672092158073656040ULL, kObjectId)),
            STORE_FIELD(Customer, customerId, 2, 6437967932461165449ULL, kLongKey),
            STORE_FIELD(Customer, shopId, 3, 6616462001853613603ULL),
            STORE_FIELD(Customer, name, 4, 4049432656337113542ULL),
            STORE_FIELD(Customer, image, 5, 2303767588189920842ULL),
            STORE_FIELD(Customer, groupid, 6, 8631783971279968186ULL),
            STORE_FIELD(Customer, address, 7, 5247239742598744723ULL),
            STORE_FIELD(Customer, tel, 8, 8784110028602947325ULL),
            STORE_FIELD(Customer, notes, 9, 1800103779361149828ULL),
            STORE_FIELD(Customer, invalid, 10, 8253324438798502106ULL),
            STORE_FIELD(Customer, taxCode, 11, 6266768708127806804ULL),
            STORE_FIELD(Customer, email, 12, 3523747161771367870ULL),
            STORE_FIELD(Customer, website, 13, 7059523695524379848ULL),
            STORE_FIELD(Customer, customerFlg, 14, 5255937750622339916ULL),
            STORE_FIELD(Customer, supplierFlg, 15, 1776466744517465987ULL),
            STORE_FIELD(Customer, debt, 16, 2409110963888131202ULL),
            STORE_FIELD(Customer, priceplan, 17, 3385470427431142100ULL),
            STORE_FIELD(Customer, allowOrderFlg, 18, 5651753272109053009ULL),
            STORE_FIELD(Customer, regdate, 19, 8792385846956522577ULL),
            STORE_FIELD(Customer, birthday, 20, 429085788437209530ULL),
            STORE_FIELD(Customer, barcode, 21, 5011908520200409968ULL),
            STORE_FIELD(Customer, feeShip, 22, 4245087325503879268ULL),
            STORE_FIELD(Customer, pricePolicyId, 23, 3817211207531825759ULL),
            STORE_FIELD(Customer, customerSex, 24, 8627077706288735676ULL),
            STORE_FIELD(Customer, paymentMethod, 25, 7014269465201379677ULL),
            STORE_FIELD(Customer, paymentMethodId, 26, 2786342597963196836ULL),
            STORE_FIELD(Customer, paymentMethodName, 27, 3948384160720791841ULL),
            STORE_FIELD(Customer, extraInfo1, 28, 4250761683028658615ULL),
            STORE_FIELD(Customer, extraInfo2, 29, 6664085748427151748ULL),
            STORE_FIELD(Customer, orderCount, 30, 544369757308505268ULL),
            STORE_FIELD(Customer, pricegroupUpdateFlg, 31, 605185795377901533ULL),
            STORE_FIELD(Customer, membercardType, 32, 3091711869184604055ULL),
            STORE_FIELD(Customer, totalEarnPoint, 33, 6961364401365212060ULL),
            STORE_FIELD(Customer, totalBuyAmount, 34, 969322580746495836ULL),
            STORE_FIELD(Customer, totalRemainAmount, 35, 2588099583736564072ULL),
            STORE_FIELD(Customer, rankCardStartDate, 36, 6421469822006691797ULL),
            STORE_FIELD(Customer, cardrankExpireDate, 37, 2039446072524097761ULL),
            STORE_FIELD(Customer, status, 38, 6520048411458499563ULL),
            customerSecretField(STORE_FIELD(Customer, password, 39, 4920338082312376201ULL)),
            customerSecretField(STORE_FIELD(Customer, emailPassword, 40, 4006412287445605484ULL)),
            STORE_FIELD(Customer, accessAccountId, 41, 2601107415887417368ULL),
            STORE_FIELD(Customer, groupName, 42, 8004219626400324758ULL),
            STORE_FIELD(Customer, inviteStaffId, 43, 8235493761644335232ULL),
            STORE_FIELD(Customer, regionId, 44, 549647503486253171ULL),
            STORE_FIELD(Customer, regionName, 45, 3776993380008161342ULL),
            STORE_FIELD(Customer, townId, 46, 5560356227841086920ULL),
            STORE_FIELD(Customer, townName, 47, 603159780271402303ULL),
            STORE_FIELD(Customer, wardId, 48, 7201555643425105819ULL),
            STORE_FIELD(Customer, wardName, 49, 3124307167372100904ULL),
            STORE_FIELD(Customer, street, 50, 3623927046289701318ULL),
            STORE_FIELD(Customer, allowDebtPercent, 51, 7250226193449658625ULL),
            STORE_FIELD(Customer, customerUserName, 52, 3540228284461447950ULL),
            STORE_FIELD(Customer, scanCardId, 53, 8672292947223726721ULL),
            STORE_FIELD(Customer, warningLowCreditDebt, 54, 3848190090499866762ULL),
            STORE_FIELD(Customer, warningVeryLowCreditDebt, 55, 6034948706349759274ULL),
            customerSecretField(STORE_FIELD(Customer, token, 56, 101683304236676968ULL)),
            STORE_FIELD(Customer, companyName, 57, 3834304067186512782ULL),
            STORE_FIELD(Customer, companyAddress, 58, 1512334861161617310ULL),
            STORE_FIELD(Customer, isLocal, 59, 6225300970294329399ULL),
            STORE_FIELD(Customer, totalPoint, 61, 1247030239175716781ULL),
            STORE_FIELD(Customer, memberCardTypeName, 62, 5353460395074652179ULL),
            customerSecretField(STORE_FIELD(Customer, otpCode, 63, 6752743788579315081ULL)),
            STORE_FIELD(Customer, otpVerifyFlg, 64, 2861453406717873893ULL),
            STORE_FIELD(Customer, position, 65, 1386386330770522687ULL),
            STORE_FIELD(Customer, identificationNumber, 66, 7963914328087323279ULL),
            STORE_FIELD(Customer, code, 67, 8080980741675653585ULL),
            STORE_FIELD(Customer, deliveryAddress, 68, 4461300226444486662ULL),
            STORE_FIELD(Customer, productCategoriesDoNotApplyPrepaidCard, 69, 3277174940969450934ULL),
            STORE_FIELD(Customer, productCategoriesDoNotApplyScholarship, 70, 3888799908596694411ULL),
            STORE_FIELD(Customer, customerType, 71, 3571076823417048071ULL),
            STORE_FIELD(Customer, otpExpireDate, 72, 1382788485970374067ULL),
            STORE_FIELD(Customer, countryId, 73, 7559978400318107269ULL),
            STORE_FIELD(Customer, countryName, 74, 8432741731581452847ULL),
            STORE_FIELD(Customer, searchName, 75, 4606242213466373463ULL),
            STORE_FIELD(Customer, cardId, 76, 2848236740515496402ULL),
            STORE_FIELD(Customer, allowUseOrderCustomerInfoForInvoice, 77, 8627585673536814123ULL),
                                                },
                                                {}};
    return def;
}
