#include "data/entities/promotion/promotion.h"

#include "../order/bounded_json.h"
#include "data/entities/promotion/promotion_ext.h"
#include "data/store/box.h"

namespace {

using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;
using store::PropertyFlags::kStringKey;
using store::PropertyFlags::kValueIndex;

// The relation from a promotion to its rule lines.
constexpr std::uint32_t kPromotionDetailRelation = 8;

std::vector<FoodPromotionDto> promotionFoodEntries(const std::optional<QString>& text) {
    std::vector<FoodPromotionDto> entries;
    if (!text) return entries;
    const std::optional<Json> decoded = BoundedJson::parse(*text);
    if (!decoded || !decoded->is_array()) return entries;
    for (const Json& element : *decoded) {
        if (element.is_string()) {
            // An entry kept as the JSON text of an object; one such text that does not decode
            // spoils the whole list, since a half-read rule would match the wrong products.
            const std::optional<Json> inner =
                BoundedJson::parse(std::string_view(element.get_ref<const std::string&>()));
            if (!inner) return {};
            if (inner->is_object()) entries.push_back(FoodPromotionDto::fromJson(*inner));
        } else if (element.is_object()) {
            entries.push_back(FoodPromotionDto::fromJson(element));
        }
    }
    return entries;
}

// The key is computed from the record's values whenever it is written (and at the store's
// replace-by-key lookup): a record whose code or cache flag changed without a refresh would
// otherwise replace the row of its old key, and a null key would escape the unique index. The
// written key is what the record holds afterwards (the store writes only records it was handed
// by non-const reference).
store::Field<Promotion> promotionCompositeIdField(std::uint32_t id, std::uint64_t uid) {
    store::Field<Promotion> f = store::field<&Promotion::compositeId>("compositeId", id, uid, kStringKey);
    f.bind = [](store::Statement& s, int i, const Promotion& p) {
        Promotion& written = const_cast<Promotion&>(p);
        PromotionExt::refreshCompositeId(written);
        s.bindText(i, *written.compositeId);
    };
    return f;
}

std::vector<PromotionDetailList::Item> promotionLoadDetails(const std::weak_ptr<store::Store>& weak,
                                                            std::int64_t ownerId) {
    const std::shared_ptr<store::Store> s = weak.lock();
    if (!s) store::detail::throwStoreClosed();
    std::vector<PromotionDetail> rows =
        s->box<PromotionDetail>().loadLinked(kPromotionDetailRelation, ownerId);
    std::vector<PromotionDetailList::Item> items;
    items.reserve(rows.size());
    for (PromotionDetail& row : rows) items.push_back(std::make_shared<const PromotionDetail>(std::move(row)));
    return items;
}

void promotionAttachDetails(const std::shared_ptr<store::Store>& s, Promotion& p, std::uint32_t,
                            std::int64_t ownerId) {
    std::weak_ptr<store::Store> weak = s;
    p.promotionDetail.attach([weak, ownerId] { return promotionLoadDetails(weak, ownerId); });
}

// Rule lines are shared and immutable: each is written as a copy, and the list then holds the
// copies with their row ids, so storing the same record again updates those rows.
void promotionWriteDetails(store::Store& s, Promotion& p, std::uint32_t relationId,
                           std::int64_t ownerId) {
    store::Box<PromotionDetail>& box = s.box<PromotionDetail>();
    std::vector<PromotionDetailList::Item> written;
    std::vector<std::int64_t> ids;
    written.reserve(p.promotionDetail.size());
    ids.reserve(p.promotionDetail.size());
    for (const PromotionDetailList::Item& item : p.promotionDetail) {
        if (!item) continue;
        PromotionDetail copy = *item;
        ids.push_back(box.putInTransaction(copy));
        written.push_back(std::make_shared<const PromotionDetail>(std::move(copy)));
    }
    for (std::int64_t& id : ids) id = s.currentId(box.entityId(), id);
    s.writeLinks(relationId, ownerId, ids);
    p.promotionDetail.setLoaded(std::move(written));
    promotionAttachDetails(s.shared_from_this(), p, relationId, ownerId);
}

store::RelationField<Promotion> promotionDetailRelation() {
    store::RelationField<Promotion> r;
    r.name = "promotionDetail";
    r.id = kPromotionDetailRelation;
    r.tag = store::detail::memberTag<&Promotion::promotionDetail>();
    r.targetEntityId = [] { return store::detail::entityIdOf<PromotionDetail>(); };
    r.isDirty = [](const Promotion& p) { return p.promotionDetail.isDirty(); };
    r.write = &promotionWriteDetails;
    r.attach = &promotionAttachDetails;
    return r;
}

}  // namespace

std::vector<FoodPromotionDto> PromotionDetail::foodsList() const {
    return promotionFoodEntries(foods);
}

std::vector<FoodPromotionDto> PromotionDetail::foods2List() const {
    return promotionFoodEntries(foods2);
}

bool operator==(const PromotionDetail& a, const PromotionDetail& b) {
    return store::equalFields(a, b);
}

const store::EntityDef<PromotionDetail>& PromotionDetail::storeEntity() {
    static const store::EntityDef<PromotionDetail> def{
        "PromotionDetail",
        27,
        {
            STORE_FIELD(PromotionDetail, id, 1, 1578929854979894007ULL, kObjectId),
            STORE_FIELD(PromotionDetail, promotionDetailId, 2, 8701649486703987029ULL, kLongKey),
            STORE_FIELD(PromotionDetail, promotionId, 3, 5877531363035373051ULL),
            STORE_FIELD(PromotionDetail, amount, 4, 913128736488496841ULL),
            STORE_FIELD(PromotionDetail, amount2, 5, 4710762913125000166ULL),
            STORE_FIELD(PromotionDetail, amountUsed, 6, 6043770027286551350ULL),
            STORE_FIELD(PromotionDetail, discountType, 7, 532061290481731151ULL),
            STORE_FIELD(PromotionDetail, discountValue, 8, 7754265054385461472ULL),
            STORE_FIELD(PromotionDetail, changePrice, 9, 9213986889613035155ULL),
            STORE_FIELD(PromotionDetail, isCategory, 10, 5032263085457959832ULL),
            STORE_FIELD(PromotionDetail, isCategory2, 11, 5639634632486087409ULL),
            STORE_FIELD(PromotionDetail, isAll, 12, 4443288593194494210ULL),
            STORE_FIELD(PromotionDetail, isAll2, 13, 6061202442081800320ULL),
            STORE_FIELD(PromotionDetail, parentComboLocalId, 14, 2710771134424659060ULL),
            STORE_FIELD(PromotionDetail, plusPrice, 15, 6378337167540462962ULL),
            STORE_FIELD(PromotionDetail, detailType, 16, 5709230813364457170ULL),
            STORE_FIELD(PromotionDetail, additionalCondition, 17, 5567187720683626878ULL),
            STORE_FIELD(PromotionDetail, comboLocalId, 18, 3911201203836218772ULL),
            STORE_FIELD(PromotionDetail, comboPrice, 19, 2916513354568861906ULL),
            STORE_FIELD(PromotionDetail, comboTitle, 20, 5163570040008608890ULL),
            STORE_FIELD(PromotionDetail, detailMaxPrice, 21, 1720049266533507855ULL),
            STORE_FIELD(PromotionDetail, comboSelectType, 22, 9193988433823990889ULL),
            STORE_FIELD(PromotionDetail, comboMaxChoose, 23, 2332155274568512389ULL),
            STORE_FIELD(PromotionDetail, optionsComboParent, 24, 9074588167859142898ULL),
            STORE_FIELD(PromotionDetail, comboProductMasterId, 25, 5897981765939992998ULL),
            STORE_FIELD(PromotionDetail, comboPriceOnline, 26, 5340096703484468468ULL),
            STORE_FIELD(PromotionDetail, foods, 27, 2452597190501282379ULL),
            STORE_FIELD(PromotionDetail, foods2, 28, 8547005165584667310ULL),
            STORE_FIELD(PromotionDetail, unitMasterIds, 29, 6071352399315726480ULL),
            STORE_FIELD(PromotionDetail, unitMaster2Ids, 30, 1693987533065060408ULL),
            STORE_FIELD(PromotionDetail, foodId, 31, 5698169865052204792ULL),
        },
        {}};
    return def;
}

const std::vector<PromotionDetailList::Item>& PromotionDetailList::items() const {
    if (!items_) {
        static const std::vector<Item> kNone;
        if (!lazy_) return kNone;
        // Every copy made before the load shares the lazy state: one store read serves them all.
        if (!lazy_->loaded) {
            lazy_->loaded = std::make_shared<const std::vector<Item>>(lazy_->loader());
        }
        items_ = lazy_->loaded;
    }
    return *items_;
}

void PromotionDetailList::set(std::vector<Item> items) {
    items_ = std::make_shared<const std::vector<Item>>(std::move(items));
    dirty_ = true;
}

void PromotionDetailList::add(Item item) {
    std::vector<Item> next = items();
    next.push_back(std::move(item));
    set(std::move(next));
}

void PromotionDetailList::attach(Loader loader) {
    lazy_ = std::make_shared<Lazy>();
    lazy_->loader = std::move(loader);
    if (items_) lazy_->loaded = items_;
    dirty_ = false;
}

void PromotionDetailList::setLoaded(std::vector<Item> items) {
    items_ = std::make_shared<const std::vector<Item>>(std::move(items));
    if (lazy_) lazy_->loaded = items_;
    dirty_ = false;
}

Promotion Promotion::clone() const {
    promotionDetail.items();
    Promotion copy = *this;
    copy.id.reset();
    // The copy is a new record: its lines are written with it when it is stored.
    copy.promotionDetail = PromotionDetailList(promotionDetail.items());
    return copy;
}

void Promotion::resolveRelations() const {
    promotionDetail.items();
}

void Promotion::resolveRelations(const std::vector<Promotion>& promotions) {
    for (const Promotion& promotion : promotions) promotion.resolveRelations();
}

void Promotion::afterStoreRead() {
    if (!compositeId) PromotionExt::refreshCompositeId(*this);
}

bool operator==(const Promotion& a, const Promotion& b) {
    return store::equalFields(a, b);
}

const store::EntityDef<Promotion>& Promotion::storeEntity() {
    static const store::EntityDef<Promotion> def{
        "Promotion",
        26,
        {
            STORE_FIELD(Promotion, id, 1, 7227223767582819782ULL, kObjectId),
            STORE_FIELD(Promotion, promotionId, 2, 7764431726038588088ULL, kValueIndex),
            STORE_FIELD(Promotion, shopId, 3, 3259008417339905056ULL),
            STORE_FIELD(Promotion, promotionType, 4, 2705488705399730184ULL),
            STORE_FIELD(Promotion, promotionSubtype, 5, 6330828603924467001ULL),
            STORE_FIELD(Promotion, promotionSubtype2, 6, 9022397412879388238ULL),
            STORE_FIELD(Promotion, promotionValue, 7, 7704167124180981095ULL),
            STORE_FIELD(Promotion, promotionCode, 8, 2802808813635428778ULL),
            STORE_FIELD(Promotion, promotionName, 9, 8623430879156328521ULL),
            STORE_FIELD(Promotion, promotionDesc, 10, 6035352096354192342ULL),
            STORE_FIELD(Promotion, promotionImage, 11, 852590610582545112ULL),
            STORE_FIELD(Promotion, targetType, 12, 8751492013941570345ULL),
            STORE_FIELD(Promotion, targetDetailtype, 13, 7087554615608849309ULL),
            STORE_FIELD(Promotion, startDate, 14, 3692021346123222995ULL),
            STORE_FIELD(Promotion, endDate, 15, 7491466058375053042ULL),
            STORE_FIELD(Promotion, isWeekdays, 16, 5435206111952980359ULL),
            STORE_FIELD(Promotion, weekdays, 17, 5968834760024652032ULL),
            STORE_FIELD(Promotion, isTime, 18, 7900781401312287069ULL),
            STORE_FIELD(Promotion, startTime, 19, 8643932737816787470ULL),
            STORE_FIELD(Promotion, toTime, 20, 6482100017655897862ULL),
            STORE_FIELD(Promotion, conditionFlag, 21, 2032547097551439984ULL),
            STORE_FIELD(Promotion, conditionDetail, 22, 3653211050389410308ULL),
            STORE_FIELD(Promotion, promotionExtraCondition, 23, 4363367019833595688ULL),
            STORE_FIELD(Promotion, promotionSubtype2Option, 24, 1895761304763322747ULL),
            STORE_FIELD(Promotion, regdate, 25, 3595496016690853869ULL),
            STORE_FIELD(Promotion, lastupdate, 26, 5292070950097580996ULL),
            STORE_FIELD(Promotion, invalid, 27, 5228374777282597638ULL),
            STORE_FIELD(Promotion, branchIds, 28, 4946145656736690152ULL),
            STORE_FIELD(Promotion, promotionMaxPrice, 29, 1872890666868598143ULL),
            STORE_FIELD(Promotion, autoApplyFlag, 30, 7696021785328501744ULL),
            STORE_FIELD(Promotion, targetChannel, 31, 1660781852905934185ULL),
            STORE_FIELD(Promotion, externalAppIdentifies, 32, 7533754458192897321ULL),
            STORE_FIELD(Promotion, promotionGroupId, 33, 6276479572720506218ULL),
            STORE_FIELD(Promotion, maxUse, 34, 7530557611072224119ULL),
            STORE_FIELD(Promotion, onlineFlg, 35, 2259125367948889748ULL),
            STORE_FIELD(Promotion, branchesAreApplicable, 36, 3856835932034368253ULL),
            STORE_FIELD(Promotion, comboLocalId, 37, 7374347650637317265ULL),
            STORE_FIELD(Promotion, toppingFlg, 38, 8106600714372059622ULL),
            STORE_FIELD(Promotion, reachAmountFlg, 39, 9179631001484638868ULL),
            STORE_FIELD(Promotion, minimumQuantity, 40, 9016739765758484900ULL),
            STORE_FIELD(Promotion, status, 41, 5253094400806683611ULL),
            STORE_FIELD(Promotion, maxUseDaily, 42, 3052391605937747503ULL),
            STORE_FIELD(Promotion, promotionTimeSlots, 43, 8590331715397485093ULL),
            STORE_FIELD(Promotion, countUsed, 44, 4409399382778352937ULL),
            STORE_FIELD(Promotion, countUsedToday, 45, 5166515505665136865ULL),
            STORE_FIELD(Promotion, lastUpdateLocal, 46, 7475080228722503846ULL),
            STORE_FIELD(Promotion, childPromotions, 47, 2135488909158690794ULL),
            STORE_FIELD(Promotion, mainPromotionId, 48, 892124786892819030ULL),
            STORE_FIELD(Promotion, maxNumberGift, 49, 831978256732021745ULL),
            STORE_FIELD(Promotion, allowApplyConcurrentFlg, 50, 1085669021372079135ULL),
            STORE_FIELD(Promotion, applyOnOriginalPriceFlg, 51, 6891667676322563390ULL),
            STORE_FIELD(Promotion, promotionCodeCacheFlg, 52, 4562812004774109893ULL),
            promotionCompositeIdField(53, 2470294624349462759ULL),
            STORE_FIELD(Promotion, promotionCodeExpiredDate, 54, 1172118142916735183ULL),
            STORE_FIELD(Promotion, promotionCodeCustomerId, 55, 4856572009030103519ULL),
            STORE_FIELD(Promotion, allowApplySameProgramConcurrentFlg, 56, 4433640534438028348ULL),
        },
        {promotionDetailRelation()}};
    return def;
}
