#include "smart_otp/smart_otp_action_view.h"

#include "resources/s.h"

QString SmartOtpActionView::title(SmartOtpAction action) {
    const S& s = S::current();
    switch (action) {
    case SmartOtpAction::reprintKitchen:
        return s.smartOtpActionReprintKitchen();
    case SmartOtpAction::reprintPaidBill:
        return s.smartOtpActionReprintPaidBill();
    case SmartOtpAction::editOrCancelOrderedProduct:
        return s.smartOtpActionEditOrCancelOrderedProduct();
    case SmartOtpAction::discountBill:
        return s.smartOtpActionDiscountBill();
    case SmartOtpAction::changeProductSellingPrice:
        return s.smartOtpActionChangeProductSellingPrice();
    case SmartOtpAction::cancelBillAfterTempPrintOrPayment:
        return s.smartOtpActionCancelBillAfterTempPrintOrPayment();
    }
    return {};
}

Permission SmartOtpActionView::permission(SmartOtpAction action) {
    switch (action) {
    case SmartOtpAction::reprintKitchen:
        return Permission::reprintKitchenOrder;
    case SmartOtpAction::reprintPaidBill:
        return Permission::reprintPaymentOrder;
    case SmartOtpAction::editOrCancelOrderedProduct:
        return Permission::addEditOrder;
    case SmartOtpAction::discountBill:
        return Permission::allowOrderDiscountSurcharge;
    case SmartOtpAction::changeProductSellingPrice:
        return Permission::changeProductSellingPrice;
    case SmartOtpAction::cancelBillAfterTempPrintOrPayment:
        return Permission::editCancelOrderAfterPrintPayment;
    }
    return Permission::editCancelOrderAfterPrintPayment;
}

QString SmartOtpActionView::text(SmartOtpAction action) {
    return QStringLiteral("SmartOtpAction.") + QString::fromLatin1(enumRow(action).name);
}
