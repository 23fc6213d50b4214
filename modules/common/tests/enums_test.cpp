#include <gtest/gtest.h>

#include "values_test_print.h"

#include <QSet>

#include "common/enums/component.h"
#include "common/enums/day_of_week.h"
#include "common/enums/edition_enums.h"
#include "common/enums/money_enums.h"
#include "common/enums/number_enums.h"
#include "common/enums/order_enums.h"
#include "common/enums/permission.h"
#include "common/enums/printer_enums.h"
#include "common/enums/screen_enums.h"
#include "common/enums/small_enums.h"
#include "common/enums/tax_promotion_enums.h"

namespace {

// Every table must list each value once, at its declaration position, with a name that reads
// back to it: the generic lookups and the stored names depend on it.
template <class E>
void expectConsistentTable() {
    const auto& rows = EnumTable<E>::rows;
    QSet<QString> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(rows[i].value), i) << rows[i].name;
        EXPECT_EQ(enumFromName<E>(QLatin1String(rows[i].name)), rows[i].value);
        names.insert(QLatin1String(rows[i].name));
    }
    EXPECT_EQ(std::size_t(names.size()), rows.size());
}

// Ids and keys that are stored or sent must name exactly one value.
template <class E>
void expectDistinctIds() {
    QSet<long long> ids;
    for (const auto& row : EnumTable<E>::rows) ids.insert(row.id);
    EXPECT_EQ(std::size_t(ids.size()), EnumTable<E>::rows.size()) << EnumTable<E>::typeName;
}
template <class E>
void expectDistinctKeys() {
    QSet<QString> keys;
    for (const auto& row : EnumTable<E>::rows) keys.insert(QString::fromUtf8(row.key));
    EXPECT_EQ(std::size_t(keys.size()), EnumTable<E>::rows.size()) << EnumTable<E>::typeName;
}

}  // namespace

TEST(EnumTables, AreConsistentAndStoredIdsAndKeysAreDistinct) {
    expectConsistentTable<AppType>();
    expectConsistentTable<POSDeviceType>();
    expectConsistentTable<AppIdentifyEnum>();
    expectConsistentTable<Component>();
    expectConsistentTable<Permission>();
    expectConsistentTable<DecimalEnum>();
    expectConsistentTable<CurrencyEnum>();
    expectConsistentTable<ScreenType>();
    expectConsistentTable<ScreenState>();
    expectConsistentTable<AppBarNavMode>();
    expectConsistentTable<DisplaySalesScreen>();
    expectConsistentTable<NavigatorBarType>();
    expectConsistentTable<StreamType>();
    expectConsistentTable<OrderStatusEnum>();
    expectConsistentTable<PaymentStatusEnum>();
    expectConsistentTable<SyncFlag>();
    expectConsistentTable<OrderOrigin>();
    expectConsistentTable<OrderSource>();
    expectConsistentTable<SendOrderBy>();
    expectConsistentTable<ExternalAppType>();
    expectConsistentTable<ExternalOrderConfirmationTarget>();
    expectConsistentTable<CalculateTaxType>();
    expectConsistentTable<DischargeApplyType>();
    expectConsistentTable<PromotionTypeEnum>();
    expectConsistentTable<PromotionUnlockDecisionType>();
    expectConsistentTable<ToppingChooseType>();
    expectConsistentTable<SuggestionEnum>();
    expectConsistentTable<PrinterType>();
    expectConsistentTable<PaperSize>();
    expectConsistentTable<StickerSize>();
    expectConsistentTable<AssetType>();
    expectConsistentTable<WalletType>();
    expectConsistentTable<DayOfWeek>();
    expectConsistentTable<RecurringDateType>();
    expectConsistentTable<NotificationSoundLoopOption>();
    expectConsistentTable<DualDisplayView>();
    expectConsistentTable<DualDisplayMode>();
    expectConsistentTable<DualDisplayPaymentState>();
    expectConsistentTable<PickImageSource>();
    expectConsistentTable<CardType>();
    expectConsistentTable<IssueInvoiceStatus>();
    expectConsistentTable<BusinessArea>();
    expectConsistentTable<UnitTypeEnum>();

    expectDistinctIds<POSDeviceType>();
    expectDistinctIds<AppIdentifyEnum>();
    expectDistinctIds<DisplaySalesScreen>();
    expectDistinctIds<NavigatorBarType>();
    expectDistinctIds<OrderStatusEnum>();
    expectDistinctIds<PaymentStatusEnum>();
    expectDistinctIds<SyncFlag>();
    expectDistinctIds<OrderOrigin>();
    expectDistinctIds<OrderSource>();
    expectDistinctIds<SendOrderBy>();
    expectDistinctIds<ExternalAppType>();
    expectDistinctIds<DischargeApplyType>();
    expectDistinctIds<PromotionTypeEnum>();
    expectDistinctIds<ToppingChooseType>();
    expectDistinctIds<PrinterType>();
    expectDistinctIds<PaperSize>();
    expectDistinctIds<StickerSize>();
    expectDistinctIds<WalletType>();
    expectDistinctIds<DayOfWeek>();
    expectDistinctIds<NotificationSoundLoopOption>();
    expectDistinctIds<DualDisplayView>();
    expectDistinctIds<CardType>();
    expectDistinctIds<IssueInvoiceStatus>();
    expectDistinctIds<BusinessArea>();
    expectDistinctIds<UnitTypeEnum>();
    expectDistinctKeys<Permission>();
    expectDistinctKeys<DecimalEnum>();
    expectDistinctKeys<CurrencyEnum>();
    expectDistinctKeys<SuggestionEnum>();
    expectDistinctKeys<DayOfWeek>();
}

TEST(EnumTables, TextFormIsTypeDotValue) {
    EXPECT_EQ(enumText(SyncFlag::synced), "SyncFlag.synced");
    EXPECT_EQ(enumText(StreamType::syncDataSuccess), "StreamType.syncDataSuccess");
    EXPECT_EQ(enumText(AppBarNavMode::automatic), "AppBarNavMode.auto");
    EXPECT_EQ(enumText(Component::atCounter), "Component.atCounter");
}

TEST(Permission, KeysAreLowerSnakeCaseWithTheSevenExceptions) {
    EXPECT_EQ(enumCount<Permission>(), 99u);
    EXPECT_EQ(enumKey(Permission::addEditOrder), "add_edit_order");
    EXPECT_EQ(enumKey(Permission::publishEInvoice), "publish_e_invoice");
    EXPECT_EQ(enumKey(Permission::changePaidOrderFund30Days), "change_paid_order_fund_30_days");
    EXPECT_EQ(enumKey(Permission::workShiftSetup), "work_shift_setup2");
    EXPECT_EQ(enumFromKey<Permission>(u"work_shift_setup2"), Permission::workShiftSetup);
    EXPECT_EQ(enumFromKey<Permission>(u"work_shift_setup"), std::nullopt);
}

TEST(EnumLookups, DefaultsAndNullsAsTheVocabularySays) {
    EXPECT_EQ(posDeviceTypeFromValue(3), POSDeviceType::pdaPos);
    EXPECT_EQ(posDeviceTypeFromValue(42), POSDeviceType::unknown);
    EXPECT_EQ(enumTitle(posDeviceTypeFromValue(42)), "Không xác định");
    EXPECT_EQ(enumTitle(POSDeviceType::pda), "Pos Order");
    EXPECT_EQ(enumFromName<Component>(u"atCounter"), Component::atCounter);
    EXPECT_EQ(enumFromName<Component>(u"noSuchTile"), std::nullopt);

    EXPECT_EQ(decimalEnumFromKey(u"not-zero"), DecimalEnum::notZero);
    EXPECT_EQ(decimalEnumFromKey(u"notZero"), DecimalEnum::never);
    EXPECT_EQ(currencyFromSymbol(u"đ"), CurrencyEnum::vn);
    EXPECT_EQ(currencyFromSymbol(u"unknown"), CurrencyEnum::vn);
    EXPECT_EQ(currencyFromSymbol(u"$"), CurrencyEnum::usd);

    EXPECT_EQ(displaySalesScreenFromValue(9), DisplaySalesScreen::atTable);
    EXPECT_EQ(navigatorBarTypeFromId(9), NavigatorBarType::showAll);
    EXPECT_EQ(orderSourceFromValue(99), OrderSource::ui);
    EXPECT_EQ(sendOrderByFromId(7), SendOrderBy::socket);
    EXPECT_EQ(enumFromId<SyncFlag>(0), std::nullopt);
    EXPECT_EQ(enumFromId<PaymentStatusEnum>(std::optional<std::int64_t>{}), std::nullopt);
    EXPECT_EQ(displayName(OrderStatusEnum::merged), std::nullopt);
    EXPECT_EQ(displayName(OrderStatusEnum::served), "Đã phục vụ");
    EXPECT_TRUE(usesPartnerOrderFlow(39));
    EXPECT_FALSE(usesPartnerOrderFlow(2));
    EXPECT_FALSE(usesPartnerOrderFlow(std::nullopt));
    EXPECT_EQ(deliveryName(ExternalAppType::userSystem), "Cửa hàng tự giao");
    EXPECT_EQ(deliveryName(ExternalAppType::grabFoodSSO), "Grab");

    EXPECT_EQ(calculateTaxTypeFromValue(2, true, true, true), CalculateTaxType::noTax);
    EXPECT_EQ(calculateTaxTypeFromValue(2, true, true, false), CalculateTaxType::businessHousehold);
    EXPECT_EQ(calculateTaxTypeFromValue(1, true, false, false), CalculateTaxType::byOrder);
    EXPECT_EQ(calculateTaxTypeFromValue(2, false, false, false),
              CalculateTaxType::byProductHasNoTax);
    EXPECT_EQ(dischargeApplyTypeDefault(5), DischargeApplyType::specificAsset);
    EXPECT_EQ(dischargeApplyTypeDefault(0), DischargeApplyType::all);
    EXPECT_EQ(dischargeApplyTypeDefault(std::nullopt), DischargeApplyType::all);
    EXPECT_EQ(getDisplayName(ToppingChooseType::multiple, QStringLiteral("3")), "Chọn tối đa 3");
    EXPECT_EQ(enumFromId<PromotionTypeEnum>(99), std::nullopt);

    EXPECT_EQ(printerTypeFromId(2), PrinterType::lanPopular);
    EXPECT_TRUE(needIpAddress(printerTypeFromId(13)));
    for (int stickerId : {10, 11, 15, 17}) EXPECT_TRUE(isSticker(printerTypeFromId(stickerId)));
    EXPECT_TRUE(useUsb(PrinterType::windows) && hasAdvancedConfig(PrinterType::windows));
    EXPECT_TRUE(useUsb(PrinterType::windowsStick) && hasAdvancedConfig(PrinterType::windowsStick));
    EXPECT_FALSE(isSticker(PrinterType::windows));
    EXPECT_EQ(enumFromId<PaperSize>(9), std::nullopt);
    EXPECT_EQ(displayName(PaperSize::mm57), "Khổ giấy 57mm");

    EXPECT_EQ(normalizeValue(std::nullopt), -1);
    EXPECT_EQ(normalizeValue(-1), -1);
    EXPECT_EQ(normalizeValue(0), 0);
    EXPECT_EQ(normalizeValue(5), enumId(NotificationSoundLoopOption::threeTimes));
    EXPECT_EQ(issueInvoiceStatusFromValue(77), IssueInvoiceStatus::pending);
    EXPECT_EQ(cardTypeFromId(77), CardType::service);
    EXPECT_EQ(dualDisplayViewFromId(std::nullopt), DualDisplayView::image);
}

TEST(AssetType, FromNumbersAndGroups) {
    EXPECT_EQ(assetTypeFromAsset(std::nullopt, std::nullopt), assetTypeFromId(1, 0));
    EXPECT_EQ(assetTypeFromId(2, 16), AssetType::ninePay);
    EXPECT_EQ(assetTypeFromId(2, 3), std::nullopt);
    EXPECT_EQ(assetTypeFromJson(Json{{"id", "2"}, {"digitalId", 1}}), AssetType::momo);
    EXPECT_EQ(assetTypeToJson(AssetType::tingee).dump(), R"({"id":2,"digitalId":18})");
    for (AssetType t : assetTypeAssets()) {
        EXPECT_NE(t, AssetType::debt);
        EXPECT_EQ(assetDigitalId(t), 0);
    }
    for (AssetType t : assetTypeEWallets()) EXPECT_GT(assetDigitalId(t), 0);
    EXPECT_EQ(walletTypeFromKey(std::nullopt), WalletType::cash);
    EXPECT_EQ(walletTypeFromKey(assetDigitalId(AssetType::acb)), WalletType::acb);
}

TEST(DayOfWeek, IdsCodesAndDates) {
    EXPECT_EQ(dayOfWeekFromId(0), DayOfWeek::sunday);
    EXPECT_EQ(dayOfWeekFromId(7), DayOfWeek::sunday);
    EXPECT_EQ(dayOfWeekFromId(8), std::nullopt);
    EXPECT_EQ(dayOfWeekFromDate(QDate(2024, 3, 10)), DayOfWeek::sunday);
    EXPECT_EQ(dayOfWeekFromCode(u"WE"), DayOfWeek::wednesday);
    EXPECT_EQ(dayOfWeekFromCode(u"we"), std::nullopt);
    EXPECT_EQ(dayOfWeekServerId(DayOfWeek::sunday), 0);
    EXPECT_EQ(formatEE(DayOfWeek::sunday), "CN");
    EXPECT_EQ(formatEEEE(DayOfWeek::wednesday), "Thứ tư");
}
