#include "printing/model/receipt_payment_data.h"

ReceiptPaymentData::ReceiptPaymentData(Values v) : PrintData(v.typePrint) {
    timeCreated = v.timeCreated;
    shopName = v.shopName;
    shopAddress = v.shopAddress;
    shopPhone = v.shopPhone;
    orderCode = v.orderCode;
    noteBill = v.noteBill;
    numberOfCustomer = 1;
    timesPrint = 1;
    isOpenCashDrawer = false;
    receiptPayment = ReceiptPaymentDetails{v.groupName, v.amount, v.spenderName, v.recipientName, v.assetName, v.isCopy};
}
