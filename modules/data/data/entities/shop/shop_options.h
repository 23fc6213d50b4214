#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}
struct ShiftInventoryDto;

// The fields of ShopOptions that copyWith can change, in the form each change takes. Every other
// field changes only when a record is read anew from the server or the store.
#define SHOP_OPTIONS_COPY_FIELDS(X)                               \
    X(std::int64_t, allowInputMoneyFormListDenomination)          \
    X(std::int64_t, autoCompleteOrderKDS)                         \
    X(std::int64_t, autoExportVAT)                                \
    X(std::int64_t, customSort)                                   \
    X(std::int64_t, displayOrderInfoAfterPayment)                 \
    X(std::int64_t, displayPartnerPayment)                        \
    X(bool, displayVibratingCard)                                 \
    X(std::int64_t, enableCurrentDevice)                          \
    X(std::int64_t, enableShowMenu)                               \
    X(std::int64_t, fastPayment)                                  \
    X(bool, hideQuickAddProductButton)                            \
    X(bool, hideQuickAddTableButton)                              \
    X(bool, houseHoldTax)                                         \
    X(QString, listDiscount)                                      \
    X(QString, listSurcharge)                                     \
    X(QString, managerCode)                                       \
    X(std::int64_t, maxProductPerRow)                             \
    X(bool, notTaxable)                                           \
    X(std::int64_t, orderCodeBy)                                  \
    X(QStringList, orderPaymentScanModes)                         \
    X(std::int64_t, ordersCanOnlySelectOneProduct)                \
    X(QString, partnerConfig)                                     \
    X(QString, printOption)                                       \
    X(bool, quickChangeStatePrintPayment)                         \
    X(QString, reasonDiff)                                        \
    X(std::int64_t, requireOpenShiftTransferLocalWhenOrder)       \
    X(std::int64_t, requireSaleOnlineFlg)                         \
    X(std::int64_t, requireScanQR)                                \
    X(bool, requireSelectCustomerFirst)                           \
    X(bool, requireSelectNumCustomerFirst)                        \
    X(bool, requireUnlockTableForOnlineOrder)                     \
    X(QString, reservationSetting)                                \
    X(bool, sellingPriceIncludedTax)                              \
    X(std::int64_t, shiftCompareProductFlag)                      \
    X(std::int64_t, shiftShowInventoryFlag)                       \
    X(bool, showFloorPlan)                                        \
    X(std::int64_t, showListView)                                 \
    X(std::int64_t, showOrderDate)                                \
    X(std::int64_t, showQuickChangeStatePrintKitchen)             \
    X(std::int64_t, showWarehouse)                                \
    X(QString, smartOtpSetting)                                   \
    X(std::int64_t, surchargeBeforeDiscount)                      \
    X(std::int64_t, tableNameDisplayBy)                           \
    X(std::int64_t, taxNotIncludeSurcharge)                       \
    X(QString, taxPercent)                                        \
    X(QString, timebaseOtpSecretKey)                              \
    X(std::int64_t, typeNavigatorBar)                             \
    X(std::int64_t, typeSelectTableName)                          \
    X(std::int64_t, typeTaxCalculation)

// The shop-wide settings record: number and money formats, tax rules, printing, order entry, the
// customer display, shifts, e-invoices, external orders, reservations, one-time codes and the
// assistant. Store entity 38; the device keeps exactly one row, whose id is always 1.
//
// A default-constructed record is the default record that stands in while nothing is stored,
// and a stored row that lacks a property (written before the property existed) reads that
// property's default, never 0 or the empty text: a zero products-per-row or an empty currency
// unit would break the screens that divide or format by them.
//
// `timebaseOtpSecretKey` is the shop's one-time-code secret: plain in memory, protected at rest
// by the local source that stores the row.
struct ShopOptions {
    std::int64_t id = 1;
    std::int64_t displayDecimal = 0;
    std::int64_t displayCurrencyUnit = 1;
    std::int64_t displayReducePrice = 0;
    std::int64_t displayTaxPercent = 0;
    std::int64_t displayAssetGroup = 0;
    QString taxPercent;
    QString currencyUnit = QStringLiteral("đ");
    QString printOption;
    QString tax;
    QString discount;
    QString surcharge;
    std::int64_t allowsAdditionalTipsAfterCompletingTheOrder = 0;
    std::int64_t automaticallyPrintTicketsAfterPayment = 0;
    std::int64_t enableShowMenu = 0;
    std::int64_t enableCurrentDevice = 0;
    std::int64_t showListView = 0;
    std::int64_t requireOpenShiftTransferLocalWhenOrder = 0;
    std::int64_t requireSaleOnlineFlg = 0;
    std::int64_t failSyncOrderFlg = 0;
    std::int64_t typeSelectTableName = 1;
    QString externalButtonSetting;
    QString externalPrintSetting;
    QString externalPrintSettingByStatus = QStringLiteral("{}");
    std::int64_t selectProductSecondScreen = 0;
    std::int64_t typeSelectProductSecondScreen = 0;
    std::int64_t itemPerRowDual = 3;
    std::int64_t showPriceSecondScreen = 1;
    std::int64_t showWarehouse = 0;
    std::int64_t surchargeBeforeDiscount = 0;
    std::int64_t taxNotIncludeSurcharge = 0;
    QString defaultProduct = QStringLiteral("[]");
    QString fundsSetup = QStringLiteral("[]");
    QString inventorySetup = QStringLiteral("[]");
    bool hideQuickAddTableButton = false;
    bool hideQuickAddProductButton = false;
    bool requireSelectNumCustomerFirst = false;
    bool requireSelectCustomerFirst = false;
    bool quickChangeStatePrintPayment = false;
    std::int64_t showQuickChangeStatePrintKitchen = 0;
    std::int64_t paymentCardOnline = 0;
    std::int64_t typeTaxCalculation = 1;
    bool sellingPriceIncludedTax = false;
    QString listSurcharge = QStringLiteral("[]");
    QString listDiscount = QStringLiteral("[]");
    QString noteSuggestion = QStringLiteral("{}");
    std::int64_t customSort = 0;
    std::int64_t autoExportVAT = 0;
    QStringList lstCurrentIdSaleChannel;
    QStringList lstCurrentIdStatusWebOrder;
    QStringList lstCurrentIdStatusPickUp;
    QStringList lstCurrentIdStatusQRTable;
    QStringList lstCurrentIdStatusGrab;
    QStringList lstCurrentIdStatusZalo;
    QStringList lstCurrentIdStatusCNV;
    std::int64_t discountDistributionOnProducts = 1;
    std::int64_t surchargeDistributionOnProducts = 1;
    std::int64_t autoCompleteOrderKDS = 0;
    QString decimal = QStringLiteral("not-zero");
    std::int64_t numberOfDecimalPlaces = 2;
    QString decimalSeparator = QStringLiteral(".");
    QString thousandsSeparator = QStringLiteral(",");
    std::int64_t showOrderDate = 0;
    QString shiftVerifyAssets = QStringLiteral("[]");
    std::int64_t shiftCompareProductFlag = 0;
    QString shiftShowOptionsFlag = QStringLiteral("{}");
    std::int64_t shiftShowInventoryFlag = 0;
    QString reasonDiff = QStringLiteral("[]");
    std::int64_t inventoryMethod = 0;
    std::int64_t displayDiscountDistributionOnProducts = 1;
    std::int64_t displaySurchargeDistributionOnProducts = 1;
    std::int64_t sendOrderNoPrintPaymentBill = 0;
    std::int64_t oneOrderWithOneStaff = 0;
    std::int64_t ordersCanOnlySelectOneProduct = 0;
    std::int64_t displayOrderInfoAfterPayment = 0;
    QString currencyDecimal = QStringLiteral("not-zero");
    std::int64_t currencyNumberOfDecimalPlaces = 2;
    std::int64_t typeNavigatorBar = 0;
    std::int64_t allowInputMoneyFormListDenomination = 1;
    std::int64_t requireScanQR = 0;
    std::int64_t displayPartnerPayment = 0;
    QString partnerConfig = QStringLiteral("{}");
    std::int64_t displaySalesScreen = 0;
    QString headerByService = QStringLiteral("{}");
    bool notTaxable = false;
    bool transferToPaymentScreen = false;
    QString formatNumber = QStringLiteral("#,##0.##");
    QString formatCurrency = QStringLiteral("#,##0.##đ");
    bool isLeft = false;
    QString reservationSetting = QStringLiteral("{}");
    std::int64_t orderCodeBy = 1;
    std::int64_t tableNameDisplayBy = 0;
    std::optional<std::int64_t> fastPayment;
    std::int64_t partnerInventoryDeductionEnabled = 0;
    bool displayVibratingCard = false;
    QString externalTypeConfig;
    QString onboardingStatus = QStringLiteral("{}");
    std::int64_t businessStructure = 1;
    std::int64_t businessEntity = 1;
    bool houseHoldTax = false;
    std::optional<QList<qint64>> autoInvoiceFundIds;
    QString autoPublishEinvoiceTime;
    QList<qint64> autoPublishEinvoiceType;
    bool notPublishEinvoiceWorth0 = false;
    double estimatedTax = 0;
    double estimatedRevenue = 0;
    QString prefixElectricScale;
    bool allowCustomerSelfIssueTaxInvoice = false;
    std::optional<std::int64_t> customerInvoiceIssuanceDeadlineMinutes;
    QString scaleSetting = QStringLiteral("{}");
    QString orderTags;
    QString managerCode;
    QStringList utilities;
    std::optional<QString> kitchenPrintTemplateConfig;
    std::int64_t notificationLoopingCount = -1;
    std::int64_t timeRefreshExternalOrder = 5;
    bool invoiceIssueDeferred = false;
    std::optional<std::int64_t> accountingTaxableBusinessType;
    std::int64_t allowRewardPointsLater = 0;
    QString kelviSetting = QStringLiteral("{}");
    bool requireUnlockTableForOnlineOrder = false;
    std::optional<std::int64_t> maxProductPerRow;
    std::optional<double> eInvoiceCurrencyExchangeRate = 1.0;
    std::optional<std::int64_t> includePrepaidCard;
    bool showToppingInInvoiceItemName = false;
    bool forceInvoicePaymentTmCk = false;
    QString eInvoiceDefaultCustomerName;
    QString declarationDefaults = QStringLiteral("{}");
    std::optional<std::int64_t> registeredRevenueLevel;
    std::int64_t deductionTaxGlobal = 0;
    std::optional<std::int64_t> productExciseTaxType;
    QString autoPublishOrderFilter = QStringLiteral("{}");
    std::optional<std::int64_t> pitCalculationMethod;
    QStringList orderPaymentScanModes = {QStringLiteral("prepaid")};
    QString orderStatusAutomation = QStringLiteral("{}");
    std::optional<QString> warningNumberEInvoice = QStringLiteral("[0,0,0]");
    QString smartOtpSetting = QStringLiteral("{}");
    QString timebaseOtpSecretKey;
    bool showFloorPlan = false;
    bool revenueCalculateWhenUseCard = false;
    std::int64_t allowCommissionOrderDiscountAllocation = 0;
    QString listForceRule = QStringLiteral("{}");
    bool inventoryImportCostPriceIncludesTax = false;

    // The record the server's JSON describes (string keys, values of any kind). Never fails: a
    // missing or unreadable value takes the field's default. Keys are flat: the key
    // "weighing_scales.prefix" is one key holding a dot, not a path.
    static ShopOptions fromJson(const Json& json);

    // What copyWith changes; an empty member keeps the field.
    struct Changes {
#define SHOP_OPTIONS_CHANGE_MEMBER(Type, name) std::optional<Type> name;
        SHOP_OPTIONS_COPY_FIELDS(SHOP_OPTIONS_CHANGE_MEMBER)
#undef SHOP_OPTIONS_CHANGE_MEMBER
        // Stored as the JSON text of the list.
        std::optional<QList<ShiftInventoryDto>> inventorySetup;

        Changes();
        ~Changes();
        Changes(const Changes&);
        Changes& operator=(const Changes&);
    };
    // A copy with the given fields replaced; the copy's id is 1. No field becomes null through
    // a copy.
    ShopOptions copyWith(const Changes& changes) const;
    ShopOptions copyWith(const std::function<void(Changes&)>& edit) const;

    // The sale-settings body the settings screen sends: 89 entries in a fixed order, each the
    // field's value as it is (booleans as JSON booleans, JSON texts as texts).
    Json toJsonForSaleSetting() const;

    // Every field but the id.
    bool operator==(const ShopOptions& other) const;
    std::size_t hash() const;

    static const store::EntityDef<ShopOptions>& storeEntity();
};
