#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/catalogue/food_promotion_dto.h"

namespace store {
template <class E>
struct EntityDef;
}

// One rule line of a promotion: the products or categories it targets, how many units one
// application needs and, for discounts, the kind and value of the discount. Store entity 27,
// reached only through its promotion's `promotionDetail` list. Rule lines are never changed once
// read, so copies of a promotion share them.
struct PromotionDetail {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> promotionDetailId;
    std::optional<std::int64_t> promotionId;
    std::optional<double> amount;  // the server's absent value reads as 1
    std::optional<double> amount2;
    std::optional<std::int64_t> amountUsed;
    std::optional<std::int64_t> discountType;
    std::optional<double> discountValue;
    std::optional<double> changePrice;
    std::optional<std::int64_t> isCategory;
    std::optional<std::int64_t> isCategory2;
    std::optional<std::int64_t> isAll;
    std::optional<std::int64_t> isAll2;
    std::optional<QString> parentComboLocalId;
    std::optional<double> plusPrice;
    std::optional<std::int64_t> detailType;
    std::optional<std::int64_t> additionalCondition;
    std::optional<QString> comboLocalId;
    std::optional<double> comboPrice;
    std::optional<QString> comboTitle;
    std::optional<double> detailMaxPrice;
    std::optional<std::int64_t> comboSelectType;
    std::optional<std::int64_t> comboMaxChoose;
    std::optional<QString> optionsComboParent;
    std::optional<std::int64_t> comboProductMasterId;
    std::optional<std::int64_t> comboPriceOnline;
    std::optional<QString> foods;  // JSON list of FoodPromotionDto
    std::optional<QString> foods2;
    std::optional<QString> unitMasterIds;
    std::optional<QString> unitMaster2Ids;
    std::optional<std::int64_t> foodId;

    // The entries of `foods` (`foods2`); empty when absent, unreadable or when any entry cannot
    // be read. Parsed on every call: hot loops take the list once.
    std::vector<FoodPromotionDto> foodsList() const;
    std::vector<FoodPromotionDto> foods2List() const;

    // Stored fields, the id included.
    friend bool operator==(const PromotionDetail& a, const PromotionDetail& b);
    static const store::EntityDef<PromotionDetail>& storeEntity();
};

// The rule lines of a promotion. A new list is empty; a list read from the store is tied to the
// row's id and loads on first use (or when the promotion local source loads many at once).
// Copies share the loaded lines and, until then, the loader: the lines are immutable, so sharing
// is safe and a clone never copies rule lines.
class PromotionDetailList {
public:
    using Item = std::shared_ptr<const PromotionDetail>;
    using Loader = std::function<std::vector<Item>()>;

    PromotionDetailList() = default;
    PromotionDetailList(std::initializer_list<Item> items)
        : items_(std::make_shared<std::vector<Item>>(items)), dirty_(true) {}
    PromotionDetailList(std::vector<Item> items)  // NOLINT: assigned from plain lists
        : items_(std::make_shared<std::vector<Item>>(std::move(items))), dirty_(true) {}

    const std::vector<Item>& items() const;
    std::size_t size() const { return items().size(); }
    bool empty() const { return items().empty(); }
    const Item& operator[](std::size_t i) const { return items()[i]; }
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }

    // A new list of lines, written with the promotion at its next store.
    void set(std::vector<Item> items);
    void add(Item item);

    bool isLoaded() const { return items_ != nullptr; }
    // True when the lines differ from what the store holds for the row.
    bool isDirty() const { return dirty_; }

    // Store side.
    void attach(Loader loader);
    void setLoaded(std::vector<Item> items);
    void markClean() { dirty_ = false; }

private:
    // Shared between copies so that loading once serves every copy made before the load.
    struct Lazy {
        Loader loader;
        std::shared_ptr<const std::vector<Item>> loaded;
    };
    mutable std::shared_ptr<const std::vector<Item>> items_;
    std::shared_ptr<Lazy> lazy_;
    bool dirty_ = false;
};

// One promotion or voucher programme as the device keeps it (store entity 26, keyed by
// `compositeId`, replace on conflict), with the per-order state the order engine writes into its
// own copies (the code entered, the gift flags, the time-slot seconds, the restore reason).
// Listed or stored records are never changed in place: the engine works on clones, which share
// the rule lines.
struct Promotion {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> promotionId;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> promotionType;
    std::optional<std::int64_t> promotionSubtype;
    std::optional<std::int64_t> promotionSubtype2;
    std::optional<QString> promotionValue;
    std::optional<QString> promotionCode;
    std::optional<QString> promotionName;
    std::optional<QString> promotionDesc;
    std::optional<QString> promotionImage;
    std::optional<std::int64_t> targetType;
    std::optional<QString> targetDetailtype;  // JSON list of customer-group ids
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<std::int64_t> isWeekdays;
    std::optional<QString> weekdays;
    std::optional<std::int64_t> isTime;
    std::optional<QString> startTime;
    std::optional<QString> toTime;
    std::optional<std::int64_t> conditionFlag;
    std::optional<QString> conditionDetail;  // minimum order value as text
    std::optional<QString> promotionExtraCondition;
    std::optional<std::int64_t> promotionSubtype2Option;
    std::optional<QString> regdate;
    std::optional<QString> lastupdate;
    std::optional<std::int64_t> invalid;
    std::optional<QString> branchIds;
    std::optional<double> promotionMaxPrice;
    std::optional<std::int64_t> autoApplyFlag;
    std::optional<QString> targetChannel;  // JSON list of sale-channel ids
    std::optional<std::int64_t> externalAppIdentifies;
    std::optional<std::int64_t> promotionGroupId;
    std::optional<std::int64_t> maxUse;
    std::optional<std::int64_t> onlineFlg;
    std::optional<QString> branchesAreApplicable;
    std::optional<QString> comboLocalId;
    std::optional<std::int64_t> toppingFlg;
    std::optional<std::int64_t> reachAmountFlg;
    std::optional<double> minimumQuantity;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> maxUseDaily;
    std::optional<QString> promotionTimeSlots;
    std::optional<std::int64_t> countUsed;
    std::optional<std::int64_t> countUsedToday;
    std::optional<QString> lastUpdateLocal;
    std::optional<QString> childPromotions;
    std::optional<std::int64_t> mainPromotionId;
    std::optional<double> maxNumberGift;
    std::optional<std::int64_t> allowApplyConcurrentFlg;
    std::optional<std::int64_t> applyOnOriginalPriceFlg;
    bool promotionCodeCacheFlg = false;
    // The apply instance key when the record was made or last refreshed; a record stored
    // without one is stored (and read back) under its computed key.
    std::optional<QString> compositeId;
    std::optional<QString> promotionCodeExpiredDate;
    std::optional<std::int64_t> promotionCodeCustomerId;
    bool allowApplySameProgramConcurrentFlg = false;

    PromotionDetailList promotionDetail;

    // Kept in memory only.
    bool giftMatched = false;
    bool giftAvailable = false;
    std::optional<std::int64_t> secondsToStart;
    std::optional<std::int64_t> secondsToEnd;
    std::optional<QString> restoreReasonCode;

    // A copy without the store id; the rule lines are the same objects (a stored source loads
    // them now).
    Promotion clone() const;

    // Loads the rule lines now, so the record needs no store later.
    void resolveRelations() const;
    static void resolveRelations(const std::vector<Promotion>& promotions);

    // Called by the store after a row is read: a row without a key gets the computed one.
    void afterStoreRead();

    // Stored fields, the id included (rule lines and memory-only fields are not compared).
    friend bool operator==(const Promotion& a, const Promotion& b);
    static const store::EntityDef<Promotion>& storeEntity();
};
