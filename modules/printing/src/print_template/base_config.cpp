#include "printing/print_template/base_config.h"

#include <iterator>

#include "common/utils/text_ref.h"
#include "printing/print_template/topping_price_display.h"

namespace {

using C = ComponentId;
using A = PAlignment;
using W = PFontWeight;

enum class Title { plain, plusPrefix, colonSuffix };

struct BaseConfigRow {
    ComponentId component;
    TextRef title;
    Title titleShape;
    bool enabled;
    PAlignment align;
    double fontSize;
    double fontSizeValue;
    PFontWeight fontWeight;
    PFontWeight fontWeightValue;
};

// The look of each component when no template says otherwise, in declaration order.
constexpr BaseConfigRow kBaseConfigRows[] = {
    {C::informationShop, {}, Title::plain, true, A::center, 15, 16, W::normal, W::normal},
    {C::nameOfBill,
     {"paymentBill", "Phiếu thanh toán"},
     Title::plain,
     true,
     A::center,
     24,
     16,
     W::w500,
     W::normal},
    {C::orderCode,
     {"receiptCode", "Số phiếu"},
     Title::plain,
     true,
     A::center,
     16,
     16,
     W::normal,
     W::normal},
    {C::timeCreatedOrder,
     {"createdDate", "Ngày tạo"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::nameCustomer,
     {"customerName", "Tên khách hàng"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::phoneCustomer,
     {"phoneNumber", "Số điện thoại"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::staffName,
     {"staff", "Nhân viên"},
     Title::plain,
     false,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::discount, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::surcharge, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::tax, {"tax", "Thuế"}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::paidMoney, {}, Title::plain, false, A::left, 16, 16, W::normal, W::normal},
    {C::changeMoney,
     {"changeMoney", "Tiền thối"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::allMethodPayment, {}, Title::plain, true, A::left, 16, 16, W::normal, W::w500},
    {C::totalPrice,
     {"grandTotal", "Thành tiền"},
     Title::plain,
     true,
     A::left,
     17,
     17,
     W::w500,
     W::w500},
    {C::totalPay,
     {"totalPayment", "Tổng thanh toán"},
     Title::plain,
     true,
     A::left,
     17,
     17,
     W::w500,
     W::w500},
    {C::timePrinted,
     {"timePrinted1", "In lúc"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::nameShop, {}, Title::plain, true, A::center, 22, 16, W::w500, W::normal},
    {C::addressShop, {}, Title::plain, true, A::center, 16, 16, W::normal, W::normal},
    {C::phoneShop, {}, Title::plain, true, A::center, 15, 16, W::normal, W::normal},
    {C::serviceItemTitle, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::serviceItemList, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::logoShop, {}, Title::plain, false, A::center, 16, 16, W::normal, W::normal},
    {C::tableName,
     {"tableName", "Tên bàn"},
     Title::plain,
     false,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::viewTitleGeneral, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::viewListItemGeneral, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::tip, {"tipPrice", "Tiền tip"}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::cashier,
     {"cashier", "Thu ngân"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::debt, {"debt1", "Tiền nợ"}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::timeInOut,
     {"timeInOut", "Vào/Ra"},
     Title::plain,
     false,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::addressCustomer,
     {"address", "Địa chỉ"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::cancelReason, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::viewTipInfo, {}, Title::plain, true, A::left, 16, 16, W::normal, W::w500},
    {C::remainMoney,
     {"remaining", "Còn lại"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::topping, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::itemNote, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::noteBill, {"note", "Ghi chú"}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::extendStaffService, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::taxItem, {}, Title::plain, false, A::left, 16, 16, W::normal, W::normal},
    {C::totalTaxItem,
     {"totalTax", "Tổng tiền thuế"},
     Title::plain,
     false,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::totalOfItems,
     {"totalProductQuantity", "Tổng SL món"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::numberOfCustomer,
     {"numberOfCustomer", "Số khách"},
     Title::plain,
     false,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::totalDiscountOfItems,
     {"totalDiscountOfItems", "Tổng giảm giá món"},
     Title::plain,
     false,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::footerBill, {}, Title::plain, true, A::center, 16, 16, W::normal, W::normal},
    {C::taxExtend, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::totalPriceOfItemCancel,
     {"totalPriceOfCancelReturnItems", "Tổng tiền món hủy/trả"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::timeDelivery,
     {"timeDelivery", "Ngày giao"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::shipFee,
     {"shippingPrice", "Phí vận chuyển"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::viewTitleGeneral2, {}, Title::plain, false, A::left, 16, 16, W::normal, W::normal},
    {C::viewListItemGeneral2, {}, Title::plain, false, A::left, 16, 16, W::normal, W::normal},
    {C::shortInfo, {}, Title::plain, true, A::center, 16, 16, W::normal, W::normal},
    {C::headerBill, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::discountReason,
     {"reason", "Lý do"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::surchargeReason,
     {"reason", "Lý do"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::cashierPlace,
     {"cashierShort", "T.Ngân"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::partnerDiscount,
     {"partnerDiscountPrice", "Chiết khấu"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::cardInfo, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::eInvoice, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::moneyBalance,
     {"currentBalance", "Số dư hiện tại"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::moneyDeposit,
     {"moneyDeposit", "Số tiền nạp"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::moneyDiscount,
     {"partnerDiscountPrice", "Chiết khấu"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::moneyBalanceAfter, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::footerQRBill, {}, Title::plain, false, A::left, 16, 16, W::normal, W::normal},
    {C::infoOrderAdvanced, {}, Title::plain, false, A::left, 16, 16, W::normal, W::normal},
    {C::dualPhoneNumberShop, {}, Title::plain, false, A::center, 15, 16, W::normal, W::normal},
    {C::expiredTime,
     {"dateExpire", "Ngày hết hạn"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::qrTicket, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::balanceTicket,
     {"ticketValue", "Giá trị vé"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::timeActive,
     {"issueDate", "Ngày phát hành"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::deposits,
     {"customerPaid", "Khách đã trả"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::namePrepaidCard, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::surchargeItem, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::discountItem, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::shift, {"shift", "Ca"}, Title::plain, false, A::left, 16, 16, W::normal, W::normal},
    {C::listTaxItem,
     {"tax", "Thuế"},
     Title::plusPrefix,
     true,
     A::left,
     15,
     16,
     W::normal,
     W::normal},
    {C::totalSurchargeOfItems,
     {"totalSurchargeOfItems", "Tổng phụ thu món"},
     Title::plain,
     false,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::blank, {}, Title::plain, false, A::left, 16, 16, W::normal, W::normal},
    {C::divider, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::cancelTime, {}, Title::plain, true, A::center, 16, 16, W::normal, W::normal},
    {C::qrInfo, {}, Title::plain, true, A::center, 16, 16, W::normal, W::normal},
    {C::refund, {"refund", "Hoàn tiền"}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::timeServiceInfo, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::tableTo, {"tableTo", "Đến bàn"}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::tableFrom,
     {"tableFrom", "Từ bàn"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::returnItemTitle, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::returnItemList, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::currentPoint,
     {"currentPoint1", "Điểm đang có"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::remainingPoint,
     {"remainingPoint", "Điểm còn lại"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::giftExchangeItemTitle, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::giftExchangeItemList, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::kitchenItemTable, {}, Title::plain, false, A::left, 16, 16, W::normal, W::normal},
    {C::eInvoiceLookup, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::qrPoint, {}, Title::plain, true, A::left, 16, 16, W::normal, W::normal},
    {C::cardCode,
     {"cardCode", "Mã thẻ"},
     Title::plain,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::convertedAmount,
     {"convertToVND", "Quy đổi sang VNĐ"},
     Title::plain,
     true,
     A::left,
     17,
     17,
     W::w500,
     W::w500},
    {C::customerPointInfo, {}, Title::plain, true, A::center, 16, 16, W::normal, W::normal},
    {C::reservationDetail,
     {"reservationDetail", "Chi tiết lịch"},
     Title::colonSuffix,
     true,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
    {C::referenceCode,
     {"referenceCode", "Mã tham chiếu"},
     Title::plain,
     false,
     A::center,
     16,
     16,
     W::normal,
     W::normal},
    {C::pickupDate,
     {"pickupDate", "Ngày hẹn trả"},
     Title::plain,
     false,
     A::left,
     16,
     16,
     W::normal,
     W::normal},
};
static_assert(std::size(kBaseConfigRows) == kComponentCount);

struct BaseColumn {
    TextRef title;
    const char* value;
    PFontWeight fontWeight;
    bool enabled;
};

QList<ExtendContent> baseColumns(std::initializer_list<BaseColumn> columns) {
    QList<ExtendContent> out;
    for (const BaseColumn& column : columns) {
        ExtendContent entry;
        entry.title = column.title.key[0] == '\0' ? QString() : Texts::text(column.title);
        entry.value = QString::fromUtf8(column.value);
        entry.fontSize = 15;
        entry.fontSizeValue = 16;
        entry.fontWeight = column.fontWeight;
        entry.fontWeightContent = W::normal;
        entry.flex = 1;
        entry.align = A::left;
        entry.enabled = column.enabled;
        out.push_back(entry);
    }
    return out;
}

constexpr TextRef kNoTitle{};
constexpr TextRef kSl{"sl", "SL"};
constexpr TextRef kPrice{"price", "Giá"};
constexpr TextRef kTotal1{"total1", "Tổng"};
constexpr TextRef kName{"name", "Tên"};

QList<ExtendContent> baseItemRowColumns() {
    return baseColumns({{kNoTitle, "ITEM_NAME", W::normal, true},
                        {kNoTitle, "ITEM_QUANTITY", W::normal, true},
                        {kNoTitle, "ITEM_PRICE", W::normal, false},
                        {kNoTitle, "ITEM_TOTAL_PRICE", W::normal, true}});
}

QList<ExtendContent> baseColumnsOf(ComponentId component) {
    switch (component) {
        case C::serviceItemTitle:
            return baseColumns({{{"service", "Dịch vụ"}, "", W::w500, true},
                                {kSl, "", W::w500, true},
                                {{"staff", "Nhân viên"}, "", W::w500, true}});
        case C::viewTitleGeneral:
            return baseColumns({{kSl, "", W::w500, true},
                                {kPrice, "", W::w500, false},
                                {kTotal1, "", W::w500, true}});
        case C::viewListItemGeneral:
        case C::viewListItemGeneral2:
            return baseItemRowColumns();
        case C::viewTitleGeneral2:
            return baseColumns({{kName, "", W::w500, true},
                                {kSl, "", W::w500, true},
                                {kPrice, "", W::w500, false},
                                {kTotal1, "", W::w500, true}});
        case C::kitchenItemTable:
            return baseColumns({{kName, "ITEM_NAME", W::w500, true},
                                {kSl, "ITEM_QUANTITY", W::w500, true},
                                {{"unit", "Đơn vị"}, "UNIT_NAME", W::w500, true}});
        case C::logoShop: {
            QList<ExtendContent> logo = baseColumns({{kNoTitle, "", W::normal, false}});
            logo[0].fontSize = 16;
            return logo;
        }
        default:
            return {};
    }
}

QString baseTitle(const BaseConfigRow& row) {
    if (row.title.key[0] == '\0') return {};
    const QString text = Texts::text(row.title);
    switch (row.titleShape) {
        case Title::plusPrefix:
            return QStringLiteral("+ ") + text;
        case Title::colonSuffix:
            return text + QStringLiteral(": ");
        case Title::plain:
            break;
    }
    return text;
}

}  // namespace

ConfigMap BaseConfig::baseConfig() {
    ConfigMap map;
    for (const BaseConfigRow& row : kBaseConfigRows) {
        ComponentConfig config;
        config.component = row.component;
        config.title = baseTitle(row);
        config.align = row.align;
        config.fontSize = row.fontSize;
        config.fontSizeValue = row.fontSizeValue;
        config.fontWeight = row.fontWeight;
        config.fontWeightValue = row.fontWeightValue;
        config.enabled = row.enabled;
        config.extendContent = baseColumnsOf(row.component);
        map.put(std::move(config));
    }
    return map;
}

std::vector<int> BaseConfig::flexByConfig(ComponentId component) {
    switch (component) {
        case C::viewTitleGeneral:
            return {1, 3, 2};
        case C::viewListItemGeneral:
            return {-1, 1, 3, 2};
        case C::viewTitleGeneral2:
        case C::viewListItemGeneral2:
            return {19, 4, 12, 14};
        case C::kitchenItemTable:
            return {10, 3, 3};
        default:
            return {};
    }
}

bool isShowToppingPrice(const ComponentConfig& config) {
    for (const ExtendContent& entry : config.extendContent) {
        if (entry.enabled && (entry.value.contains(QLatin1String("ITEM_TOTAL_PRICE")) ||
                              entry.value.contains(QLatin1String("ITEM_PRICE")))) {
            return true;
        }
    }
    return false;
}
