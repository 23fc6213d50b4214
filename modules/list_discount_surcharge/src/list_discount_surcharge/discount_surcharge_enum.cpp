#include "list_discount_surcharge/discount_surcharge_enum.h"

#include "resources/s.h"

namespace DiscountSurchargeKind {

const char* key(DiscountSurchargeEnum kind) {
    return kind == DiscountSurchargeEnum::discount ? "list_discount" : "list_surcharge";
}

std::int64_t typeCode(DiscountSurchargeEnum kind) {
    return kind == DiscountSurchargeEnum::discount ? 0 : 1;
}

QString title(DiscountSurchargeEnum kind) {
    return kind == DiscountSurchargeEnum::discount ? S::current().listDiscount()
                                                   : S::current().listSurcharge();
}

QString createTitle(DiscountSurchargeEnum kind) {
    return kind == DiscountSurchargeEnum::discount ? S::current().createNewDiscount()
                                                   : S::current().createNewSurcharge();
}

QString editTitle(DiscountSurchargeEnum kind) {
    return kind == DiscountSurchargeEnum::discount ? S::current().editDiscount()
                                                   : S::current().editSurcharge();
}

QString name(DiscountSurchargeEnum kind) {
    return kind == DiscountSurchargeEnum::discount ? S::current().discountName()
                                                   : S::current().surchargeName();
}

QString hintName(DiscountSurchargeEnum kind) {
    return kind == DiscountSurchargeEnum::discount ? S::current().inputDiscountName()
                                                   : S::current().inputSurchargeName();
}

}  // namespace DiscountSurchargeKind

namespace EventActionInfo {

QString key(EventAction action) {
    return action == EventAction::add ? QStringLiteral("add") : QStringLiteral("edit");
}

QString title(EventAction action) {
    return action == EventAction::add ? S::current().more() : S::current().edit();
}

}  // namespace EventActionInfo
