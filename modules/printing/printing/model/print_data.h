#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/json.h"
#include "printing/enum/type_print.h"
#include "printing/model/item_data.h"
#include "printing/model/print_records.h"
#include "printing/model/receipt_payment_details.h"

struct ShiftTransferData;

// Everything one printout shows: the shop and order header, the printed lines, the totals and
// the payment, tax, point, tip, deposit and e-invoice data. Plain data: producers fill it, the
// print queue sets `selectedTemplateId`, `timesPrint` and `debt`, the renderers only read it.
// Absent (null) means the producer did not set the field; renderers print nothing for an absent
// text and 0 for an absent amount.
struct PrintData {
    TypePrint typePrint = TypePrint::payment;
    std::optional<QString> orderLocalId;
    std::optional<std::int64_t> selectedTemplateId;
    std::optional<std::int64_t> timesPrinted;
    std::optional<std::int64_t> indexOfBill;
    std::optional<QString> timeCreated;
    std::optional<QString> timePrinted;
    std::optional<QString> timeStartService;
    std::optional<QString> timeIn;
    std::optional<QString> timeOut;
    std::optional<QString> accountName;
    std::optional<QString> shopName;
    std::optional<QString> shopAddress;
    std::optional<QString> shopPhone;
    std::optional<QString> staffName;
    std::optional<QString> staffNamePrint;
    std::optional<QString> cashierName;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> customerAddress;
    std::optional<QString> placeName;
    std::optional<QString> channelName;
    std::optional<QString> workShiftName;
    std::optional<QString> orderCode;
    std::optional<QString> codeLocal;
    std::optional<double> discountPrice;
    std::optional<QString> discountReason;
    std::optional<double> surchargePrice;
    std::optional<QString> surchargeReason;
    std::optional<double> taxPrice;
    std::optional<double> taxPercent;
    std::optional<QString> noteBill;
    std::optional<double> totalPrice;
    std::optional<double> totalPay;
    std::optional<double> totalPaid;
    std::optional<double> changeMoney;
    std::optional<double> deposits;
    std::optional<QList<PaymentMethodData>> multiPayMethod;
    std::optional<double> debt;
    std::optional<QString> cancelReason;
    std::optional<QList<DepositData>> depositData;
    QList<ItemData> items;
    std::optional<double> totalTaxPriceItem;
    std::int64_t numberOfCustomer = 1;
    std::optional<double> totalDiscountOfItems;
    std::optional<double> totalSurchargeOfItems;
    std::optional<double> totalOfItems;
    std::optional<QString> tableTo;
    std::optional<QString> orderMergeCode;
    std::optional<double> totalPriceOfCancel;
    std::optional<double> shipFee;
    std::optional<QString> shortInfo;
    std::optional<QList<DiscountSurchargeData>> discounts;
    std::optional<QList<DiscountSurchargeData>> surcharges;
    std::optional<double> partnerDiscountPrice;
    std::optional<double> partnerDiscountPercent;
    std::optional<double> customerScanCardBalance;
    std::optional<double> customerScanCardBalanceBeforePay;
    std::optional<double> customerScanCardPay;
    std::optional<QString> searchKey;
    std::optional<QString> urlLookup;
    std::optional<QString> taxAgencyCode;
    std::optional<QString> sellerTaxCode;
    std::optional<QString> invoiceNo;
    std::optional<double> moneyBalance;
    std::optional<double> moneyDeposit;
    std::optional<double> moneyDiscount;
    std::optional<double> moneyBalanceAfter;
    // Tax amount per rate, the rate written as a decimal text ("10.0"); positive rates only.
    std::optional<std::vector<std::pair<QString, double>>> listAnalystTaxOfProduct;
    std::optional<QString> taxSetting;
    std::optional<QString> qrTicket;
    std::optional<double> balanceTicket;
    std::optional<QString> timeExpired;
    std::optional<QString> timeActive;
    bool orderHaveTable = false;
    std::optional<QString> prepaidCardName;
    std::optional<std::int64_t> orderType;
    std::optional<double> remainCustomerPoint;
    std::optional<QString> lastUpdate;
    std::int64_t timesPrint = 1;
    std::optional<Json> qrData;
    std::optional<double> refundAmount;
    std::optional<double> currentPoint;
    std::optional<double> remainingPoint;
    std::optional<QString> eInvoiceLookup;
    std::optional<std::int64_t> issueDeadlineMinutes;
    std::optional<QString> autoIssueTaxInvoiceTime;
    std::optional<QString> miniAppOrderUrl;
    std::optional<QString> customerUserName;
    QList<Json> prepaidCards;
    bool isOpenCashDrawer = false;
    double convertedAmount = 0;
    std::optional<double> usedPoints;
    std::optional<double> initialPoints;
    std::optional<QString> reservationDetail;
    QList<TipInfoData> tipInfoData;
    std::optional<QString> pickupDate;
    // Set on receipt and payment vouchers only (ReceiptPaymentData).
    std::optional<ReceiptPaymentDetails> receiptPayment;
    // Set on shift hand-over reports only; shared, since the figures never change once built.
    std::shared_ptr<const ShiftTransferData> shiftTransfer;

    PrintData() = default;
    explicit PrintData(TypePrint type) : typePrint(type) {}

    // A copy with only the given fields replaced.
    PrintData copyWith(std::optional<QString> newOrderCode = std::nullopt,
                       std::optional<std::int64_t> newTimesPrint = std::nullopt) const;

    friend bool operator==(const PrintData&, const PrintData&) = default;
};
