#include "data/entities/customer/treatment_card.h"

#include "common/utils/parse_utils.h"
#include "data/store/box.h"
#include "network/models/treatment_card_response.h"

#include <cmath>

namespace {

using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;

// The relation from a card to its lines.
constexpr std::uint32_t kTreatmentCardInventoriesRelation = 13;

std::optional<std::int64_t> treatmentCardWholeUses(const std::optional<double>& count) {
    if (!count || !std::isfinite(*count) || std::fabs(*count) >= 9.0e18) return std::nullopt;
    return std::int64_t(*count);
}

std::optional<QString> treatmentCardText(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() ? std::nullopt : ParseUtils::getString(*it);
}

}  // namespace

TreatmentCardSubjectValueResponse TreatmentCardSubjectValueResponse::fromJson(const Json& json) {
    TreatmentCardSubjectValueResponse v;
    v.fieldKey = treatmentCardText(json, "field_key").value_or(QString());
    v.label = treatmentCardText(json, "label").value_or(QString());
    v.value = treatmentCardText(json, "value");
    return v;
}

Json TreatmentCardSubjectValueResponse::toJson() const {
    Json out = Json::object();
    out["field_key"] = fieldKey.toStdString();
    out["label"] = label.toStdString();
    out["value"] = value ? Json(value->toStdString()) : Json();
    return out;
}

TreatmentCardSubjectResponse TreatmentCardSubjectResponse::fromJson(const Json& json) {
    TreatmentCardSubjectResponse s;
    const auto id = json.find("id");
    if (id != json.end()) s.id = ParseUtils::getInt(*id);
    s.title = treatmentCardText(json, "title");
    s.subjectType = treatmentCardText(json, "subject_type");
    const auto values = json.find("values");
    if (values != json.end()) {
        s.values = ParseUtils::getList(*values, TreatmentCardSubjectValueResponse::fromJson)
                       .value_or(QList<TreatmentCardSubjectValueResponse>{});
    }
    return s;
}

Json TreatmentCardSubjectResponse::toJson() const {
    Json out = Json::object();
    out["id"] = id ? Json(*id) : Json();
    out["title"] = title ? Json(title->toStdString()) : Json();
    out["subject_type"] = subjectType ? Json(subjectType->toStdString()) : Json();
    Json list = Json::array();
    for (const TreatmentCardSubjectValueResponse& v : values) list.push_back(v.toJson());
    out["values"] = std::move(list);
    return out;
}

CustomerInventory CustomerInventory::fromResponse(const CustomerInventoryResponse& r) {
    CustomerInventory i;
    i.inventoryId = r.id;
    i.shopId = r.shopId;
    i.customerId = r.customerId;
    i.sourceType = r.sourceType;
    i.sourceId = r.sourceId;
    i.parentProductMasterId = r.parentProductMasterId;
    i.parentProductId = r.parentProductId;
    i.parentProductName = r.parentProductName;
    i.parentProductType = r.parentProductType;
    i.productMasterId = r.productMasterId;
    i.productId = r.productId;
    i.productName = r.productName;
    i.productType = r.productType;
    i.priceEditableFlg = r.priceEditableFlg;
    i.quantity = treatmentCardWholeUses(r.quantity);
    i.usedQuantity = treatmentCardWholeUses(r.usedQuantity);
    i.price = r.price;
    i.grandTotal = r.grandTotal;
    i.repeatType = r.repeatType;
    i.editableFlg = r.editableFlg;
    i.cardType = r.cardType;
    i.cardAmount = r.cardAmount;
    i.cardAmountBalance = r.cardAmountBalance;
    i.cardUsedAmount = r.cardUsedAmount;
    i.cardDiscountPercent = r.cardDiscountPercent;
    i.cardDecreaseCommissionFlg = r.cardDecreaseCommissionFlg;
    i.cardLimitUsePerTimeFlg = r.cardLimitUsePerTimeFlg;
    i.cardLimitUsePerTime = r.cardLimitUsePerTime;
    i.cardLimitUsePerTimeType = r.cardLimitUsePerTimeType;
    i.targetType = r.targetType;
    i.targetDetailtype = r.targetDetailType;
    return i;
}

const store::EntityDef<CustomerInventory>& CustomerInventory::storeEntity() {
    static const store::EntityDef<CustomerInventory> def{"CustomerInventory",
                                                         12,
                                                         {
            STORE_FIELD(CustomerInventory, id, 1, 3088661858085762554ULL, kObjectId),
            STORE_FIELD(CustomerInventory, shopId, 2, 7882667380388013518ULL),
            STORE_FIELD(CustomerInventory, customerId, 3, 218158268531525079ULL),
            STORE_FIELD(CustomerInventory, sourceType, 4, 968219345281894115ULL),
            STORE_FIELD(CustomerInventory, sourceId, 5, 9015142801616390259ULL),
            STORE_FIELD(CustomerInventory, parentProductMasterId, 6, 3472896233605577892ULL),
            STORE_FIELD(CustomerInventory, parentProductId, 7, 7927178896026852375ULL),
            STORE_FIELD(CustomerInventory, parentProductName, 8, 5624649228801678886ULL),
            STORE_FIELD(CustomerInventory, parentProductType, 9, 4600994920620112329ULL),
            STORE_FIELD(CustomerInventory, productMasterId, 10, 3155327534775037363ULL),
            STORE_FIELD(CustomerInventory, productId, 11, 8142427575477449480ULL),
            STORE_FIELD(CustomerInventory, productName, 12, 8765936896262775740ULL),
            STORE_FIELD(CustomerInventory, productType, 13, 9037346694193589433ULL),
            STORE_FIELD(CustomerInventory, priceEditableFlg, 14, 4584896398159204244ULL),
            STORE_FIELD(CustomerInventory, quantity, 15, 7652166229720014675ULL),
            STORE_FIELD(CustomerInventory, usedQuantity, 16, 2380523221134925534ULL),
            STORE_FIELD(CustomerInventory, price, 17, 3079861923142815937ULL),
            STORE_FIELD(CustomerInventory, grandTotal, 18, 7406150599760846177ULL),
            STORE_FIELD(CustomerInventory, repeatType, 19, 1382165340778026089ULL),
            STORE_FIELD(CustomerInventory, editableFlg, 20, 361969286539738836ULL),
            STORE_FIELD(CustomerInventory, cardType, 21, 584862651928902349ULL),
            STORE_FIELD(CustomerInventory, cardAmount, 22, 548258698594705013ULL),
            STORE_FIELD(CustomerInventory, cardAmountBalance, 23, 2171878444203203977ULL),
            STORE_FIELD(CustomerInventory, cardUsedAmount, 24, 3695351382857876485ULL),
            STORE_FIELD(CustomerInventory, cardDiscountPercent, 25, 1225649479188901740ULL),
            STORE_FIELD(CustomerInventory, cardDecreaseCommissionFlg, 26, 7873441627906757537ULL),
            STORE_FIELD(CustomerInventory, cardLimitUsePerTimeFlg, 27, 4288795291710034614ULL),
            STORE_FIELD(CustomerInventory, cardLimitUsePerTime, 28, 1378294025794425739ULL),
            STORE_FIELD(CustomerInventory, cardLimitUsePerTimeType, 29, 4554891948858052269ULL),
            STORE_FIELD(CustomerInventory, targetType, 30, 1195926992073804880ULL),
            STORE_FIELD(CustomerInventory, targetDetailtype, 31, 3922401678188452722ULL),
            STORE_FIELD(CustomerInventory, inventoryId, 32, 9061439365023237031ULL, kLongKey),
                                                         },
                                                         {}};
    return def;
}

QList<TreatmentCardSubjectResponse> TreatmentCard::subjects() const {
    if (!subjectsJson) return {};
    return ParseUtils::getList(Json(subjectsJson->toStdString()), TreatmentCardSubjectResponse::fromJson)
        .value_or(QList<TreatmentCardSubjectResponse>{});
}

const store::EntityDef<TreatmentCard>& TreatmentCard::storeEntity() {
    static const store::EntityDef<TreatmentCard> def{
        "TreatmentCard",
        42,
        {
            STORE_FIELD(TreatmentCard, id, 1, 2186851700318821227ULL, kObjectId),
            STORE_FIELD(TreatmentCard, shopId, 2, 5613350856019334128ULL),
            STORE_FIELD(TreatmentCard, customerId, 3, 235495868060405669ULL),
            STORE_FIELD(TreatmentCard, customerName, 4, 3519450898818887346ULL),
            STORE_FIELD(TreatmentCard, customerTel, 5, 6156778008914889138ULL),
            STORE_FIELD(TreatmentCard, cardType, 6, 182876494679371458ULL),
            STORE_FIELD(TreatmentCard, expiration, 7, 5329090142620235457ULL),
            STORE_FIELD(TreatmentCard, expirationDate, 8, 7152665638618529123ULL),
            STORE_FIELD(TreatmentCard, buyerId, 9, 1102587178105189153ULL),
            STORE_FIELD(TreatmentCard, buyerName, 10, 6055830507891758394ULL),
            STORE_FIELD(TreatmentCard, buyerTel, 11, 724287907466830143ULL),
            STORE_FIELD(TreatmentCard, verifyOtpFlg, 12, 3909968716339717482ULL),
            STORE_FIELD(TreatmentCard, note, 13, 5020261389694619892ULL),
            STORE_FIELD(TreatmentCard, createdAt, 14, 7770899173445146625ULL),
            STORE_FIELD(TreatmentCard, updatedAt, 15, 4745684013923097798ULL),
            STORE_FIELD(TreatmentCard, deletedAt, 16, 3893481140730190572ULL),
            STORE_FIELD(TreatmentCard, cardId, 17, 2735904428990762068ULL),
            STORE_FIELD(TreatmentCard, scanCardId, 18, 7693344992309386829ULL),
            STORE_FIELD(TreatmentCard, customerInventoryGenerateLogId, 19, 8600949483763839672ULL),
            STORE_FIELD(TreatmentCard, topupFlg, 20, 7767175764312604024ULL),
            STORE_FIELD(TreatmentCard, warningDebtAlert, 21, 7126719298026305748ULL),
            STORE_FIELD(TreatmentCard, status, 22, 3403209634332444929ULL),
            STORE_FIELD(TreatmentCard, treatmentCardId, 23, 8786510702143626896ULL, kLongKey),
            STORE_FIELD(TreatmentCard, subjectsJson, 24, 179495120542025777ULL),
        },
        {STORE_RELATION(TreatmentCard, customerInventories, kTreatmentCardInventoriesRelation)}};
    return def;
}
