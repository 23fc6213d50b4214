#include "data/entities/promotion/promotion_ext.h"

#include <QTime>
#include <cmath>
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "../order/bounded_json.h"
#include "common/clock.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/double_text.h"
#include "common/utils/parse_utils.h"
#include "data/entities/promotion/promotion.h"

namespace {

bool promotionExtBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

// Stored texts came from the server and are decoded within the size and depth limits, so a
// hostile text reads as unreadable instead of exhausting the stack. The automatic pass asks the
// same few texts (slots, channel and group lists) of every promotion after each change of the
// order: decoded values are kept per thread, a bounded number of them.
std::optional<Json> promotionExtDecode(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    thread_local std::unordered_map<QString, std::optional<Json>> memo;
    const auto found = memo.find(*text);
    if (found != memo.end()) return found->second;
    std::optional<Json> decoded = BoundedJson::parse(*text);
    if (memo.size() >= 512) memo.clear();
    memo.emplace(*text, decoded);
    return decoded;
}

// A JSON list of ids: an element counts when it is the number itself. A text that is no JSON
// list (comma text, an object) restricts to nothing that a numeric id could equal.
enum class PromotionExtTargets { unrestricted, listed, unlisted };
PromotionExtTargets promotionExtTargetList(const std::optional<QString>& text, std::int64_t id) {
    if (!text || text->trimmed().isEmpty()) return PromotionExtTargets::unrestricted;
    const std::optional<Json> list = promotionExtDecode(text);
    if (!list) {
        // Comma text: items are texts, which never equal a numeric id.
        return PromotionExtTargets::unlisted;
    }
    if (!list->is_array()) return PromotionExtTargets::unrestricted;
    if (list->empty()) return PromotionExtTargets::unrestricted;
    for (const Json& element : *list) {
        if (element.is_number_integer() && element.get<std::int64_t>() == id)
            return PromotionExtTargets::listed;
        if (element.is_number_float() && element.get<double>() == double(id))
            return PromotionExtTargets::listed;
    }
    return PromotionExtTargets::unlisted;
}

// The slot texts: a JSON list of texts, or comma-separated items for a text that is no JSON.
std::vector<QString> promotionExtSlots(const std::optional<QString>& text) {
    std::vector<QString> slotTexts;
    if (!text || text->trimmed().isEmpty()) return slotTexts;
    const std::optional<Json> list = promotionExtDecode(text);
    if (list) {
        if (!list->is_array()) return slotTexts;
        for (const Json& element : *list) {
            if (element.is_string())
                slotTexts.push_back(QString::fromStdString(element.get<std::string>()));
        }
        return slotTexts;
    }
    for (const QString& item : text->split(QLatin1Char(','))) slotTexts.push_back(item);
    return slotTexts;
}

// "HH:mm-HH:mm" as two times of day; none for any other shape, which then matches nothing.
std::optional<std::pair<QTime, QTime>> promotionExtSlotTimes(const QString& slot) {
    const QStringList parts = slot.split(QLatin1Char('-'));
    if (parts.size() != 2) return std::nullopt;
    const auto readTime = [](const QString& part) -> std::optional<QTime> {
        const QStringList hm = part.trimmed().split(QLatin1Char(':'));
        if (hm.size() != 2) return std::nullopt;
        const std::optional<std::int64_t> h = DoubleText::parseInt(hm[0]);
        const std::optional<std::int64_t> m = DoubleText::parseInt(hm[1]);
        if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59) return std::nullopt;
        return QTime(int(*h), int(*m));
    };
    const std::optional<QTime> start = readTime(parts[0]);
    const std::optional<QTime> end = readTime(parts[1]);
    if (!start || !end) return std::nullopt;
    return std::pair{*start, *end};
}

std::optional<QDateTime> promotionExtReadDate(const std::optional<QString>& text) {
    if (promotionExtBlank(text)) return std::nullopt;
    std::optional<QDateTime> date = DateTimeUtils::tryParse(text->trimmed());
    if (!date) date = DateTimeUtils::tryParse(text->trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return date;
}

// A date or date and time as local wall-clock values. The automatic pass reads the same few date
// texts of every promotion on every change of the order; building a local QDateTime asks the C
// library for the time zone (a file check) each time, so texts are read once and compared as
// plain dates and times. The memo is per thread and bounded.
struct PromotionExtWall {
    QDate date;
    QTime time;
    bool operator<(const PromotionExtWall& other) const {
        return date != other.date ? date < other.date : time < other.time;
    }
};

std::optional<PromotionExtWall> promotionExtReadWall(const std::optional<QString>& text) {
    if (promotionExtBlank(text)) return std::nullopt;
    thread_local std::unordered_map<QString, std::optional<PromotionExtWall>> memo;
    const auto found = memo.find(*text);
    if (found != memo.end()) return found->second;
    std::optional<PromotionExtWall> wall;
    if (const std::optional<QDateTime> read = promotionExtReadDate(text)) {
        wall = PromotionExtWall{read->date(), read->time()};
    }
    if (memo.size() >= 512) memo.clear();
    memo.emplace(*text, wall);
    return wall;
}

double promotionExtNumber(const std::optional<QString>& text) {
    if (!text) return 0;
    const std::optional<double> value = DoubleText::parseDouble(*text);
    return value && std::isfinite(*value) ? *value : 0;
}

}  // namespace

namespace PromotionExt {

std::optional<PromotionTypeEnum> promotionTypeEnum(const Promotion& promotion) {
    if (promotion.promotionType == 0 && promotion.promotionSubtype2 == 2)
        return PromotionTypeEnum::discountItem;
    return enumFromId<PromotionTypeEnum>(promotion.promotionType);
}

bool isSpcb(const Promotion& promotion) {
    const std::optional<PromotionTypeEnum> type = promotionTypeEnum(promotion);
    return type == PromotionTypeEnum::samePrice || type == PromotionTypeEnum::combo;
}

bool isOrderPromotion(const Promotion& promotion) {
    const std::optional<PromotionTypeEnum> type = promotionTypeEnum(promotion);
    return type == PromotionTypeEnum::discountBill || type == PromotionTypeEnum::surchargeBill;
}

bool isItemPromotion(const Promotion& promotion) {
    const std::optional<PromotionTypeEnum> type = promotionTypeEnum(promotion);
    return type == PromotionTypeEnum::discountItem || type == PromotionTypeEnum::discountTopping ||
           type == PromotionTypeEnum::surchargeItem || type == PromotionTypeEnum::samePrice ||
           type == PromotionTypeEnum::combo;
}

bool isItemParent(const Promotion& promotion) {
    return !promotion.mainPromotionId || *promotion.mainPromotionId == 0;
}

bool isSameProgramAs(const Promotion& a, const Promotion& b) {
    const std::optional<std::int64_t> first = effectiveProgramId(a);
    return first && first == effectiveProgramId(b);
}

bool isPromotionCodeApply(const Promotion& promotion) {
    return !promotionExtBlank(promotion.promotionCode);
}

std::optional<std::int64_t> effectiveProgramId(const Promotion& promotion) {
    if (promotion.mainPromotionId && *promotion.mainPromotionId != 0)
        return promotion.mainPromotionId;
    return promotion.promotionId;
}

QString applyInstanceKey(const Promotion& promotion) {
    const QString number = QString::number(effectiveProgramId(promotion).value_or(0));
    if (!isPromotionCodeApply(promotion)) return number;
    return number + QLatin1Char('-') + *promotion.promotionCode;
}

bool isSameApplyInstanceAs(const Promotion& a, const Promotion& b) {
    return applyInstanceKey(a) == applyInstanceKey(b);
}

QString storeKey(const Promotion& promotion) {
    // Synced keys start with the programme number, so the prefix never meets one of them.
    if (promotion.promotionCodeCacheFlg) return QStringLiteral("cache:") + applyInstanceKey(promotion);
    return applyInstanceKey(promotion);
}

Promotion& refreshCompositeId(Promotion& promotion) {
    promotion.compositeId = storeKey(promotion);
    return promotion;
}

QString baseName(const Promotion& promotion) {
    const QString name = promotion.promotionName.value_or(QString());
    if (!isPromotionCodeApply(promotion)) return name;
    const QString ending = QStringLiteral(" - ") + *promotion.promotionCode;
    if (name.endsWith(ending)) return name.left(name.size() - ending.size());
    return name;
}

QString displayName(const Promotion& promotion) {
    QStringList parts;
    const QString base = baseName(promotion);
    if (!base.isEmpty()) parts << base;
    if (promotion.promotionCode && !promotion.promotionCode->isEmpty())
        parts << *promotion.promotionCode;
    return parts.join(QStringLiteral(" - "));
}

bool allowSameProgramCodeConcurrent(const Promotion& promotion) {
    return isPromotionCodeApply(promotion) && promotion.allowApplySameProgramConcurrentFlg;
}

bool canCoexistWith(const Promotion& promotion, const std::vector<Promotion>& others) {
    const QString key = applyInstanceKey(promotion);
    const std::optional<std::int64_t> program = effectiveProgramId(promotion);
    for (const Promotion& other : others) {
        if (applyInstanceKey(other) == key) return false;
        const std::optional<std::int64_t> otherProgram = effectiveProgramId(other);
        const bool sameProgram = program && otherProgram && *program == *otherProgram;
        if (sameProgram) {
            if (!allowSameProgramCodeConcurrent(promotion) ||
                !allowSameProgramCodeConcurrent(other))
                return false;
        } else if (promotion.allowApplyConcurrentFlg != 1 || other.allowApplyConcurrentFlg != 1) {
            return false;
        }
    }
    return true;
}

bool conditionsProductLowestIncludeToppings(const Promotion& promotion) {
    const std::optional<Json> decoded = promotionExtDecode(promotion.promotionExtraCondition);
    if (!decoded) return false;
    const auto counts = [](const Json& map) {
        if (!map.is_object()) return false;
        const auto it = map.find("conditions_product_lowest_include_toppings");
        if (it == map.end()) return true;
        return ParseUtils::getInt(*it) == 1;
    };
    if (decoded->is_object()) return counts(*decoded);
    if (!decoded->is_array()) return false;
    return std::any_of(decoded->begin(), decoded->end(), counts);
}

bool validateTime(const Promotion& promotion, const QString& orderDate, const QDateTime& now) {
    if (promotionExtBlank(promotion.startDate) || promotionExtBlank(promotion.endDate))
        return false;
    const std::optional<PromotionExtWall> start = promotionExtReadWall(promotion.startDate);
    const std::optional<PromotionExtWall> endDay = promotionExtReadWall(promotion.endDate);
    // A date the server would never send is no window at all: the promotion is not valid
    // rather than valid for ever.
    if (!start || !endDay) return false;
    const PromotionExtWall present{now.date(), now.time()};
    // The window runs from the start of the first day through the end of the last day, or to
    // the code's expiry moment; both ends belong to it.
    if (present.date < start->date) return false;
    if (promotionExtBlank(promotion.promotionCodeExpiredDate)) {
        if (endDay->date < present.date) return false;
    } else {
        const std::optional<PromotionExtWall> expiry =
            promotionExtReadWall(promotion.promotionCodeExpiredDate);
        if (!expiry || *expiry < present) return false;
    }

    const std::optional<PromotionExtWall> orderTime = promotionExtReadWall(orderDate);
    const PromotionExtWall at = orderTime ? *orderTime : present;
    if (promotionTypeEnum(promotion) != PromotionTypeEnum::samePrice) {
        const std::vector<QString> slotTexts = promotionExtSlots(promotion.promotionTimeSlots);
        if (!slotTexts.empty()) {
            const QTime t(at.time.hour(), at.time.minute());
            const bool matched = std::any_of(slotTexts.begin(), slotTexts.end(), [&](const QString& slot) {
                if (slot.trimmed().isEmpty()) return true;
                const auto times = promotionExtSlotTimes(slot);
                if (!times) return false;
                // A slot that passes midnight runs from its start to the end of the day and
                // from the day's start to its end, as the countdown below counts it.
                if (times->second < times->first) return times->first <= t || t <= times->second;
                return times->first <= t && t <= times->second;
            });
            if (!matched) return false;
        }
    }
    if (promotion.isWeekdays != 1 || promotionExtBlank(promotion.weekdays)) return true;
    const int weekday = present.date.dayOfWeek() % 7;  // Sunday is 0
    return promotion.weekdays->contains(QString::number(weekday));
}

bool validateTime(const Promotion& promotion, const QString& orderDate) {
    return validateTime(promotion, orderDate, Clock::instance().now());
}

std::optional<std::pair<std::int64_t, std::int64_t>> validateTimeSlots(const Promotion& promotion) {
    return validateTimeSlots(promotion, Clock::instance().now());
}

bool validateSaleChannel(const Promotion& promotion, std::int64_t channelId) {
    return promotionExtTargetList(promotion.targetChannel, channelId) !=
           PromotionExtTargets::unlisted;
}

bool validatePromotionCodeCustomer(const Promotion& promotion,
                                   std::optional<std::int64_t> customerId) {
    if (!promotion.promotionCodeCacheFlg) return true;
    if (!promotion.promotionCodeCustomerId || *promotion.promotionCodeCustomerId == 0) return true;
    return customerId == promotion.promotionCodeCustomerId;
}

bool validateGroupCustomer(const Promotion& promotion,
                           std::optional<std::int64_t> customerGroupId) {
    if (!customerGroupId) {
        return promotionExtTargetList(promotion.targetDetailtype,
                                      std::numeric_limits<std::int64_t>::min()) ==
               PromotionExtTargets::unrestricted;
    }
    return promotionExtTargetList(promotion.targetDetailtype, *customerGroupId) !=
           PromotionExtTargets::unlisted;
}

bool validateNumberItems(const Promotion& promotion, double quantity) {
    const std::optional<PromotionTypeEnum> type =
        enumFromId<PromotionTypeEnum>(promotion.promotionType);
    const bool checked =
        (promotion.mainPromotionId && *promotion.mainPromotionId != 0) ||
        (type == PromotionTypeEnum::discountItem &&
         (promotion.promotionSubtype == 2 || promotion.promotionSubtype == 3)) ||
        type == PromotionTypeEnum::group ||
        (type == PromotionTypeEnum::freeGift && promotion.promotionSubtype2 == 2);
    if (!checked) return true;
    return quantity >= promotion.minimumQuantity.value_or(1);
}

std::optional<std::pair<std::int64_t, std::int64_t>> validateTimeSlots(const Promotion& promotion,
                                                                       const QDateTime& now) {
    const std::vector<QString> slotTexts = promotionExtSlots(promotion.promotionTimeSlots);
    // Slots are wall-clock times of the shop's day, so they are compared as seconds of that day:
    // building local date-times for every slot of every promotion made each check read the
    // time-zone file, which dominated the automatic promotion pass.
    constexpr std::int64_t kDay = 24 * 60 * 60;
    const QTime nowTime = now.time();
    const std::int64_t minute = nowTime.hour() * 3600 + nowTime.minute() * 60;
    const std::int64_t wholeNow = minute + nowTime.second();
    std::optional<std::int64_t> runningEnd;
    std::optional<std::pair<std::int64_t, std::int64_t>> next;
    for (const QString& slot : slotTexts) {
        if (slot.trimmed().isEmpty()) return std::pair<std::int64_t, std::int64_t>{0, 0};
        const auto times = promotionExtSlotTimes(slot);
        if (!times) continue;
        std::int64_t start = times->first.msecsSinceStartOfDay() / 1000;
        std::int64_t end = times->second.msecsSinceStartOfDay() / 1000;
        if (end < start) {
            if (minute < start && minute <= end)
                start -= kDay;
            else
                end += kDay;
        }
        if (minute >= start) {
            if (minute <= end && (!runningEnd || end > *runningEnd)) runningEnd = end;
        } else if (!next || start < next->first) {
            next = std::pair{start, end};
        }
    }
    // A slot runs to the end of its last minute: counting to the minute's start would answer 0
    // or less during that minute, and the offer would flip off and on until it passed.
    const auto secondsTo = [&](std::int64_t at) { return at - wholeNow; };
    const auto secondsPast = [&](std::int64_t at) { return at + 60 - wholeNow; };
    if (runningEnd) return std::pair<std::int64_t, std::int64_t>{0, secondsPast(*runningEnd)};
    if (next) return std::pair{secondsTo(next->first), secondsPast(next->second)};
    if (slotTexts.empty()) return std::pair<std::int64_t, std::int64_t>{0, 0};
    return std::nullopt;
}

double minimumOrderValue(const Promotion& promotion) {
    return promotionExtNumber(promotion.conditionDetail);
}

double value(const Promotion& promotion) {
    return promotionExtNumber(promotion.promotionValue);
}

}  // namespace PromotionExt
