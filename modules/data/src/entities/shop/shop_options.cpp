#include "data/entities/shop/shop_options.h"

#include "../order/bounded_json.h"
#include "../order/entity_table.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/store/box.h"

#include <QHash>

#include <string_view>
#include <unordered_map>

// Integer lists: the e-invoice fund ids and publishing kinds.
namespace entity_table {
template <>
struct Kind<QList<qint64>> {
    static Json write(const QList<qint64>& v) {
        Json out = Json::array();
        for (qint64 n : v) out.push_back(std::int64_t(n));
        return out;
    }
    template <class E>
    static void read(const Row<E>&, const Json& j, QList<qint64>& v, const char*) {
        const auto list = ParseUtils::getPrimitiveList<std::int64_t>(j);
        v = list ? QList<qint64>(list->begin(), list->end()) : QList<qint64>{};
    }
    static bool equal(const QList<qint64>& a, const QList<qint64>& b) { return a == b; }
    static bool empty(const QList<qint64>& v) { return v.isEmpty(); }
};
template <>
struct Kind<std::optional<QList<qint64>>> {
    static Json write(const std::optional<QList<qint64>>& v) {
        return v ? Kind<QList<qint64>>::write(*v) : Json();
    }
    template <class E>
    static void read(const Row<E>&, const Json& j, std::optional<QList<qint64>>& v, const char*) {
        const auto list = ParseUtils::getPrimitiveList<std::int64_t>(j);
        v = list ? std::optional(QList<qint64>(list->begin(), list->end())) : std::nullopt;
    }
    static bool equal(const std::optional<QList<qint64>>& a, const std::optional<QList<qint64>>& b) {
        return a == b;
    }
    static bool empty(const std::optional<QList<qint64>>& v) { return !v; }
};
}  // namespace entity_table

namespace {

using entity_table::kDefaultWhenMissing;
using entity_table::kNoJson;
using store::PropertyFlags::kProgramChosenId;

const entity_table::Table<ShopOptions>& shopOptionsTable() {
    using S = ShopOptions;
    static const entity_table::Table<S> table(
        "ShopOptions",
        {
            TABLE_FIELD(S, id, nullptr).store(1, 5202009512475251218ULL, kProgramChosenId).orElse(1).with(kNoJson),
            TABLE_FIELD(S, displayDecimal, "display_decimal").store(2, 8238411947103236872ULL),
            TABLE_FIELD(S, displayCurrencyUnit, "display_currency_unit").store(3, 5104629696811046789ULL).orElse(1),
            TABLE_FIELD(S, displayReducePrice, "display_reduce_price").store(4, 8084931264830968192ULL),
            TABLE_FIELD(S, displayTaxPercent, "display_tax_percent").store(5, 6894653839304179149ULL),
            TABLE_FIELD(S, displayAssetGroup, "display_asset_group").store(6, 8329068380342891907ULL),
            TABLE_FIELD(S, taxPercent, "tax_percent").store(7, 4972663731684621989ULL),
            TABLE_FIELD(S, currencyUnit, "currency_unit").store(8, 7420631957235548278ULL).orElseText("đ"),
            TABLE_FIELD(S, printOption, "print_option").store(9, 5245781773462354952ULL),
            TABLE_FIELD(S, tax, "tax").store(10, 8213609602056432275ULL),
            TABLE_FIELD(S, discount, "discount").store(11, 8210737673922766495ULL),
            TABLE_FIELD(S, surcharge, "surcharge").store(12, 4950368814933890584ULL),
            TABLE_FIELD(S, allowsAdditionalTipsAfterCompletingTheOrder, "allows_additional_tips_after_completing_the_order").store(13, 4634079970487060634ULL),
            TABLE_FIELD(S, automaticallyPrintTicketsAfterPayment, "automatically_print_tickets_after_payment").store(14, 6790138995391091912ULL),
            TABLE_FIELD(S, enableShowMenu, "enable_show_menu").store(15, 6721302811165095508ULL),
            TABLE_FIELD(S, enableCurrentDevice, "enable_current_device").store(16, 7431251015588287808ULL),
            TABLE_FIELD(S, showListView, "show_list_view").store(17, 8220829187066996305ULL),
            TABLE_FIELD(S, requireOpenShiftTransferLocalWhenOrder, "require_open_shift_transfer_local_when_order").store(18, 4651758864099377514ULL),
            TABLE_FIELD(S, requireSaleOnlineFlg, "require_sale_online_flg").store(19, 8389509248424970157ULL),
            TABLE_FIELD(S, failSyncOrderFlg, "fail_sync_order_flg").store(20, 6372461244614050113ULL),
            TABLE_FIELD(S, typeSelectTableName, "type_select_table_name").store(21, 7802963483130756960ULL).orElse(1),
            TABLE_FIELD(S, externalButtonSetting, "external_button_setting").store(22, 6141349356478319731ULL),
            TABLE_FIELD(S, externalPrintSetting, "external_print_setting").store(23, 5843493294430863595ULL),
            TABLE_FIELD(S, externalPrintSettingByStatus, "external_print_setting_by_status").store(24, 5143171510020716162ULL).orElseText("{}"),
            TABLE_FIELD(S, selectProductSecondScreen, "select_product_second_screen").store(25, 4900507241381455493ULL),
            TABLE_FIELD(S, typeSelectProductSecondScreen, "type_select_product_second_screen").store(26, 8757198443081050523ULL),
            TABLE_FIELD(S, itemPerRowDual, "item_per_row_dual").store(27, 5904353319343570351ULL).orElse(3),
            TABLE_FIELD(S, showPriceSecondScreen, "show_price_second_screen").store(28, 7728143417899614547ULL).orElse(1),
            TABLE_FIELD(S, showWarehouse, "show_warehouse").store(29, 4907928526155032981ULL),
            TABLE_FIELD(S, surchargeBeforeDiscount, "surchargeBeforeDiscount").store(30, 5370244989740426643ULL),
            TABLE_FIELD(S, taxNotIncludeSurcharge, "taxNotIncludeSurcharge").store(31, 7372199349449495544ULL),
            TABLE_FIELD(S, defaultProduct, "default_product").store(32, 9049803221072983912ULL).orElseText("[]"),
            TABLE_FIELD(S, fundsSetup, "funds_setup").store(33, 4722964645654084359ULL).orElseText("[]"),
            TABLE_FIELD(S, inventorySetup, "inventory_setup").store(34, 5358770073883439126ULL).orElseText("[]"),
            TABLE_FIELD(S, hideQuickAddTableButton, "hideQuickAddTableButton").store(35, 6079434208032952785ULL),
            TABLE_FIELD(S, hideQuickAddProductButton, "hideQuickAddProductButton").store(36, 7701202670748087082ULL),
            TABLE_FIELD(S, requireSelectNumCustomerFirst, "requireSelectNumCustomerFirst").store(37, 5174768057394359653ULL),
            TABLE_FIELD(S, requireSelectCustomerFirst, "requireSelectCustomerFirst").store(38, 7802928515855556978ULL),
            TABLE_FIELD(S, quickChangeStatePrintPayment, "quickChangeStatePrintPayment").store(39, 5535023208746882606ULL),
            TABLE_FIELD(S, showQuickChangeStatePrintKitchen, "showQuickChangeStatePrintKitchen").store(40, 8083796901352157559ULL),
            TABLE_FIELD(S, paymentCardOnline, "paymentCardOnline").store(41, 7171740731739314467ULL),
            TABLE_FIELD(S, typeTaxCalculation, "calculating_tax_according_to").store(43, 5090277258668508034ULL).orElse(1),
            TABLE_FIELD(S, sellingPriceIncludedTax, "selling_price_includes_tax").store(44, 8340101560317753073ULL),
            TABLE_FIELD(S, listSurcharge, "list_surcharge").store(45, 8551799480704712297ULL).orElseText("[]"),
            TABLE_FIELD(S, listDiscount, "list_discount").store(46, 8569294219463083561ULL).orElseText("[]"),
            TABLE_FIELD(S, noteSuggestion, "note_suggestion").store(47, 7248681468295017847ULL).orElseText("{}"),
            TABLE_FIELD(S, customSort, "custom_sort").store(48, 5731017570770659451ULL),
            TABLE_FIELD(S, autoExportVAT, "autoExportVAT").store(49, 4938612858456732505ULL),
            TABLE_FIELD(S, lstCurrentIdSaleChannel, "lstCurrentIdSaleChannel").store(50, 6474555869503347012ULL),
            TABLE_FIELD(S, lstCurrentIdStatusWebOrder, "lstCurrentIdStatusWebOrder").store(51, 6617642043265671516ULL),
            TABLE_FIELD(S, lstCurrentIdStatusPickUp, "lstCurrentIdStatusPickUp").store(52, 4850707474105220827ULL),
            TABLE_FIELD(S, lstCurrentIdStatusQRTable, "lstCurrentIdStatusQRTable").store(53, 8562872687076347170ULL),
            TABLE_FIELD(S, lstCurrentIdStatusGrab, "lstCurrentIdStatusGrab").store(54, 5122137352638931299ULL),
            TABLE_FIELD(S, lstCurrentIdStatusZalo, "lstCurrentIdStatusZalo").store(55, 6738052112208525663ULL),
            TABLE_FIELD(S, lstCurrentIdStatusCNV, "lstCurrentIdStatusCNV").store(56, 7968687486169491285ULL),
            TABLE_FIELD(S, discountDistributionOnProducts, "discount_distribution_on_products").store(57, 6615954881728970021ULL).orElse(1),
            TABLE_FIELD(S, surchargeDistributionOnProducts, "surcharge_distribution_on_products").store(58, 5085272685637238190ULL).orElse(1),
            TABLE_FIELD(S, autoCompleteOrderKDS, "autoCompleteOrderKDS").store(59, 9003653034180717362ULL),
            TABLE_FIELD(S, decimal, "decimal").store(60, 6143221960953494141ULL).orElseText("not-zero"),
            TABLE_FIELD(S, numberOfDecimalPlaces, "number_of_decimal_places").store(61, 5255437361797723278ULL).orElse(2),
            TABLE_FIELD(S, decimalSeparator, "decimal_separator").store(62, 7862996504097037616ULL).orElseText("."),
            TABLE_FIELD(S, thousandsSeparator, "thousands_separator").store(63, 7117368959169009562ULL).orElseText(","),
            TABLE_FIELD(S, showOrderDate, "showOrderDate").store(64, 5089932619071815853ULL),
            TABLE_FIELD(S, shiftVerifyAssets, "shift_verify_assets").store(65, 8703460987577466295ULL).orElseText("[]"),
            TABLE_FIELD(S, shiftCompareProductFlag, "shift_compare_product_flag").store(66, 5207383298734743129ULL),
            TABLE_FIELD(S, shiftShowOptionsFlag, "shift_show_options_flag").store(67, 4891572319479824827ULL).orElseText("{}"),
            TABLE_FIELD(S, shiftShowInventoryFlag, "shift_show_inventory_flag").store(68, 5434433080446871825ULL),
            TABLE_FIELD(S, reasonDiff, "reason_diff").store(69, 4854188883571241401ULL).orElseText("[]"),
            TABLE_FIELD(S, inventoryMethod, "inventory_method").store(70, 5032925664400201913ULL).orElse(1),
            TABLE_FIELD(S, displayDiscountDistributionOnProducts, "display_discount_distribution_on_products").store(71, 5444064393556349887ULL).orElse(1),
            TABLE_FIELD(S, displaySurchargeDistributionOnProducts, "display_surcharge_distribution_on_products").store(72, 5680130614211824367ULL).orElse(1),
            TABLE_FIELD(S, sendOrderNoPrintPaymentBill, "sendOrderNoPrintPaymentBill").store(73, 5125004097331971819ULL),
            TABLE_FIELD(S, oneOrderWithOneStaff, "oneOrderWithOneStaff").store(74, 7625411666349067587ULL),
            TABLE_FIELD(S, ordersCanOnlySelectOneProduct, "orders_can_only_select_one_product").store(75, 7188719440515140986ULL),
            TABLE_FIELD(S, displayOrderInfoAfterPayment, "display_order_info_after_payment").store(76, 8261791371048514765ULL),
            TABLE_FIELD(S, currencyDecimal, "currency_decimal").store(77, 4904540211114244448ULL).orElseText("not-zero"),
            TABLE_FIELD(S, currencyNumberOfDecimalPlaces, "currency_number_of_decimal_places").store(78, 6213435844093153502ULL).orElse(2),
            TABLE_FIELD(S, typeNavigatorBar, "typeNavigatorBar").store(79, 7559671776661600122ULL),
            TABLE_FIELD(S, allowInputMoneyFormListDenomination, "allowInputMoneyFormListDenomination").store(80, 6646457184445585083ULL).orElse(1),
            TABLE_FIELD(S, requireScanQR, "requireScanQR").store(81, 5757271419543211443ULL),
            TABLE_FIELD(S, displayPartnerPayment, "displayPartnerPayment").store(82, 8589484021968106100ULL),
            TABLE_FIELD(S, partnerConfig, "partner_config").store(83, 7461230833770012454ULL).orElseText("{}"),
            TABLE_FIELD(S, displaySalesScreen, "display_sales_screen").store(84, 8296835792621474108ULL),
            TABLE_FIELD(S, headerByService, "header_by_service").store(85, 7468177869565778295ULL).orElseText("{}"),
            TABLE_FIELD(S, notTaxable, "not_taxable").store(86, 7275593701864238806ULL),
            TABLE_FIELD(S, transferToPaymentScreen, "transferToPaymentScreen").store(87, 6221753099804802196ULL),
            TABLE_FIELD(S, formatNumber, "formatNumber").store(89, 5748437313545721908ULL).orElseText("#,##0.##"),
            TABLE_FIELD(S, formatCurrency, "formatCurrency").store(90, 8845402013480126645ULL).orElseText("#,##0.##đ"),
            TABLE_FIELD(S, isLeft, "isLeft").store(91, 8584538769802728164ULL),
            TABLE_FIELD(S, reservationSetting, "appointment_setting").store(92, 5548434630549419461ULL).orElseText("{}"),
            TABLE_FIELD(S, orderCodeBy, "orderCodeBy").store(93, 5327893326826528403ULL).orElse(1),
            TABLE_FIELD(S, tableNameDisplayBy, "tableNameDisplayBy").store(94, 7338103750872369713ULL),
            TABLE_FIELD(S, fastPayment, "fast_payment").store(95, 5741974635326693384ULL),
            TABLE_FIELD(S, partnerInventoryDeductionEnabled, "partner_inventory_deduction_enabled").store(96, 7218984478410489171ULL),
            TABLE_FIELD(S, displayVibratingCard, "display_vibrating_card").store(97, 5297643963380761569ULL),
            TABLE_FIELD(S, externalTypeConfig, "external_type_config").store(98, 8778810961562608138ULL),
            TABLE_FIELD(S, onboardingStatus, "onboarding_status").store(99, 5336842589164400765ULL).orElseText("{}"),
            TABLE_FIELD(S, businessStructure, "business_structure").store(100, 8665643335243792931ULL).orElse(1),
            TABLE_FIELD(S, businessEntity, "business_entity").store(101, 5059800513240989366ULL).orElse(1),
            TABLE_FIELD(S, houseHoldTax, "house_hold_tax").store(102, 6032532357872067844ULL),
            TABLE_FIELD(S, autoInvoiceFundIds, "auto_invoice_fund_ids").store(103, 4980105453029456332ULL),
            TABLE_FIELD(S, autoPublishEinvoiceTime, "auto_publish_e_invoice_time").store(104, 7001658513996169398ULL),
            TABLE_FIELD(S, autoPublishEinvoiceType, "auto_publish_e_invoice_type").store(105, 6322677458824446216ULL),
            TABLE_FIELD(S, notPublishEinvoiceWorth0, "not_publish_e_invoice_worth_0").store(106, 7148431213949342029ULL),
            TABLE_FIELD(S, estimatedTax, "estimated_tax").store(107, 5803331298733668851ULL),
            TABLE_FIELD(S, estimatedRevenue, "estimated_revenue").store(108, 7506911468466074710ULL),
            TABLE_FIELD(S, prefixElectricScale, "weighing_scales.prefix").store(109, 6631723269606568837ULL),
            TABLE_FIELD(S, allowCustomerSelfIssueTaxInvoice, "allow_customer_self_issue_tax_invoice").store(110, 8603726642918135070ULL),
            TABLE_FIELD(S, customerInvoiceIssuanceDeadlineMinutes, "customer_invoice_issuance_deadline_minutes").store(111, 8521776976040491449ULL),
            TABLE_FIELD(S, scaleSetting, "scale_setting").store(112, 5927246389439474987ULL).orElseText("{}"),
            TABLE_FIELD(S, orderTags, "order_tags").store(113, 5604164066877508170ULL),
            TABLE_FIELD(S, managerCode, "managerCode").store(114, 8083148988264994453ULL),
            TABLE_FIELD(S, utilities, "utilities").store(115, 7623510576084557789ULL),
            TABLE_FIELD(S, kitchenPrintTemplateConfig, "kitchenPrintTemplateConfig").store(116, 6254187144223929661ULL),
            TABLE_FIELD(S, notificationLoopingCount, "notificationLoopingCount").store(117, 7489364922263239196ULL).orElse(-1),
            TABLE_FIELD(S, timeRefreshExternalOrder, "timeRefreshExternalOrder").store(118, 4770865795866764424ULL).orElse(5),
            TABLE_FIELD(S, invoiceIssueDeferred, "invoice_issue_deferred").store(119, 5077814076356694592ULL),
            TABLE_FIELD(S, accountingTaxableBusinessType, "accounting_taxable_business_type").store(121, 6137735991854469705ULL),
            TABLE_FIELD(S, allowRewardPointsLater, "allow_reward_points_later").store(122, 7235208771525862735ULL),
            TABLE_FIELD(S, kelviSetting, "kelvi_setting").store(123, 8583671696570384564ULL).orElseText("{}"),
            TABLE_FIELD(S, requireUnlockTableForOnlineOrder, "require_unlock_table_for_online_order").store(124, 5708296295208765032ULL),
            TABLE_FIELD(S, maxProductPerRow, "max_product_per_row").store(125, 5512469868135044684ULL),
            TABLE_FIELD(S, eInvoiceCurrencyExchangeRate, "e_invoice_currency_exchange_rate").store(126, 6604874427823461781ULL).orElse(1).with(kDefaultWhenMissing),
            TABLE_FIELD(S, includePrepaidCard, "is_include_prepaid_card").store(127, 8885598597503079254ULL),
            TABLE_FIELD(S, showToppingInInvoiceItemName, "show_topping_in_invoice_item_name").store(128, 6656588815832706722ULL),
            TABLE_FIELD(S, forceInvoicePaymentTmCk, "force_invoice_payment_tm_ck").store(129, 4778567566254359062ULL),
            TABLE_FIELD(S, eInvoiceDefaultCustomerName, "e_invoice_default_customer_name").store(130, 8312397427906017097ULL),
            TABLE_FIELD(S, declarationDefaults, "declaration_defaults").store(131, 5396032037630136473ULL).orElseText("{}"),
            TABLE_FIELD(S, registeredRevenueLevel, "registered_revenue_level").store(132, 6042703612746217543ULL),
            TABLE_FIELD(S, deductionTaxGlobal, "deduction_tax_global").store(133, 4846007759653320416ULL),
            TABLE_FIELD(S, productExciseTaxType, "excise_tax_id").store(134, 5089589873256813707ULL),
            TABLE_FIELD(S, autoPublishOrderFilter, "auto_publish_order_filter").store(135, 5756439584155023609ULL).orElseText("{}"),
            TABLE_FIELD(S, pitCalculationMethod, "pit_calculation_method").store(136, 7751642364048848647ULL),
            TABLE_FIELD(S, orderPaymentScanModes, "order_payment_scan_modes").store(137, 7520924465700232735ULL),
            TABLE_FIELD(S, orderStatusAutomation, "order_status_automation").store(138, 7911278277008313405ULL).orElseText("{}"),
            TABLE_FIELD(S, warningNumberEInvoice, "warning_number_einvoice").store(139, 6867841554114531895ULL).orElseText("[0,0,0]").with(kDefaultWhenMissing),
            TABLE_FIELD(S, smartOtpSetting, "smart_otp_setting").store(140, 6033008380487513786ULL).orElseText("{}"),
            TABLE_FIELD(S, timebaseOtpSecretKey, "timebase_otp_secret_key").store(141, 7364961396626691218ULL),
            TABLE_FIELD(S, showFloorPlan, "show_floor_plan").store(142, 5779799343482705309ULL),
            TABLE_FIELD(S, revenueCalculateWhenUseCard, "revenue_calculate_when_use_card").store(143, 8436674313276539335ULL),
            TABLE_FIELD(S, allowCommissionOrderDiscountAllocation, "allow_commission_order_discount_allocation").store(144, 6340384983512662107ULL),
            TABLE_FIELD(S, listForceRule, "list_force_rule").store(145, 7204103095930906670ULL).orElseText("{}"),
            TABLE_FIELD(S, inventoryImportCostPriceIncludesTax, "inventory_import_cost_price_includes_tax").store(146, 7145753262476538826ULL),
        });
    return table;
}

const entity_table::Row<ShopOptions>& shopOptionsRow(std::string_view name) {
    static const std::unordered_map<std::string_view, const entity_table::Row<ShopOptions>*> byName =
        [] {
            std::unordered_map<std::string_view, const entity_table::Row<ShopOptions>*> map;
            for (const auto& row : shopOptionsTable().rows()) map.emplace(row.name, &row);
            return map;
        }();
    return *byName.at(name);
}

// The sale-settings body: key, then the field it carries.
struct ShopOptionsSaleKey {
    const char* key;
    const char* field;
};
const ShopOptionsSaleKey kShopOptionsSaleKeys[] = {
        {"allows_additional_tips_after_completing_the_order", "allowsAdditionalTipsAfterCompletingTheOrder"},
        {"automatically_print_tickets_after_payment", "automaticallyPrintTicketsAfterPayment"},
        {"enable_show_menu", "enableShowMenu"},
        {"show_list_view", "showListView"},
        {"require_open_shift_transfer_local_when_order", "requireOpenShiftTransferLocalWhenOrder"},
        {"require_sale_online_flg", "requireSaleOnlineFlg"},
        {"fail_sync_order_flg", "failSyncOrderFlg"},
        {"hideQuickAddTableButton", "hideQuickAddTableButton"},
        {"hideQuickAddProductButton", "hideQuickAddProductButton"},
        {"requireSelectNumCustomerFirst", "requireSelectNumCustomerFirst"},
        {"requireSelectCustomerFirst", "requireSelectCustomerFirst"},
        {"type_select_table_name", "typeSelectTableName"},
        {"quickChangeStatePrintPayment", "quickChangeStatePrintPayment"},
        {"select_product_second_screen", "selectProductSecondScreen"},
        {"type_select_product_second_screen", "typeSelectProductSecondScreen"},
        {"show_warehouse", "showWarehouse"},
        {"item_per_row_dual", "itemPerRowDual"},
        {"show_price_second_screen", "showPriceSecondScreen"},
        {"taxNotIncludeSurcharge", "taxNotIncludeSurcharge"},
        {"surchargeBeforeDiscount", "surchargeBeforeDiscount"},
        {"tax_percent", "taxPercent"},
        {"display_tax_percent", "displayTaxPercent"},
        {"display_asset_group", "displayAssetGroup"},
        {"enable_current_device", "enableCurrentDevice"},
        {"default_product", "defaultProduct"},
        {"inventory_import_cost_price_includes_tax", "inventoryImportCostPriceIncludesTax"},
        {"paymentCardOnline", "paymentCardOnline"},
        {"calculating_tax_according_to", "typeTaxCalculation"},
        {"selling_price_includes_tax", "sellingPriceIncludedTax"},
        {"custom_sort", "customSort"},
        {"external_button_setting", "externalButtonSetting"},
        {"external_print_setting", "externalPrintSetting"},
        {"external_print_setting_by_status", "externalPrintSettingByStatus"},
        {"order_status_automation", "orderStatusAutomation"},
        {"display_decimal", "displayDecimal"},
        {"display_currency_unit", "displayCurrencyUnit"},
        {"display_reduce_price", "displayReducePrice"},
        {"is_include_prepaid_card", "includePrepaidCard"},
        {"autoExportVAT", "autoExportVAT"},
        {"autoCompleteOrderKDS", "autoCompleteOrderKDS"},
        {"showOrderDate", "showOrderDate"},
        {"display_order_info_after_payment", "displayOrderInfoAfterPayment"},
        {"orders_can_only_select_one_product", "ordersCanOnlySelectOneProduct"},
        {"sendOrderNoPrintPaymentBill", "sendOrderNoPrintPaymentBill"},
        {"managerCode", "managerCode"},
        {"typeNavigatorBar", "typeNavigatorBar"},
        {"allowInputMoneyFormListDenomination", "allowInputMoneyFormListDenomination"},
        {"requireScanQR", "requireScanQR"},
        {"displayPartnerPayment", "displayPartnerPayment"},
        {"partner_config", "partnerConfig"},
        {"display_sales_screen", "displaySalesScreen"},
        {"oneOrderWithOneStaff", "oneOrderWithOneStaff"},
        {"transferToPaymentScreen", "transferToPaymentScreen"},
        {"showQuickChangeStatePrintKitchen", "showQuickChangeStatePrintKitchen"},
        {"discount_distribution_on_products", "discountDistributionOnProducts"},
        {"surcharge_distribution_on_products", "surchargeDistributionOnProducts"},
        {"tableNameDisplayBy", "tableNameDisplayBy"},
        {"fast_payment", "fastPayment"},
        {"partner_inventory_deduction_enabled", "partnerInventoryDeductionEnabled"},
        {"display_vibrating_card", "displayVibratingCard"},
        {"external_type_config", "externalTypeConfig"},
        {"orderCodeBy", "orderCodeBy"},
        {"device_generate_code_flg", "orderCodeBy"},
        {"onboarding_status", "onboardingStatus"},
        {"business_structure", "businessStructure"},
        {"business_entity", "businessEntity"},
        {"auto_invoice_fund_ids", "autoInvoiceFundIds"},
        {"auto_publish_e_invoice_time", "autoPublishEinvoiceTime"},
        {"auto_publish_e_invoice_type", "autoPublishEinvoiceType"},
        {"not_publish_e_invoice_worth_0", "notPublishEinvoiceWorth0"},
        {"show_topping_in_invoice_item_name", "showToppingInInvoiceItemName"},
        {"force_invoice_payment_tm_ck", "forceInvoicePaymentTmCk"},
        {"e_invoice_default_customer_name", "eInvoiceDefaultCustomerName"},
        {"estimated_tax", "estimatedTax"},
        {"estimated_revenue", "estimatedRevenue"},
        {"allow_customer_self_issue_tax_invoice", "allowCustomerSelfIssueTaxInvoice"},
        {"customer_invoice_issuance_deadline_minutes", "customerInvoiceIssuanceDeadlineMinutes"},
        {"order_payment_scan_modes", "orderPaymentScanModes"},
        {"timeRefreshExternalOrder", "timeRefreshExternalOrder"},
        {"allow_reward_points_later", "allowRewardPointsLater"},
        {"require_unlock_table_for_online_order", "requireUnlockTableForOnlineOrder"},
        {"max_product_per_row", "maxProductPerRow"},
        {"excise_tax_id", "productExciseTaxType"},
        {"auto_publish_order_filter", "autoPublishOrderFilter"},
        {"registered_revenue_level", "registeredRevenueLevel"},
        {"pit_calculation_method", "pitCalculationMethod"},
        {"smart_otp_setting", "smartOtpSetting"},
        {"timebase_otp_secret_key", "timebaseOtpSecretKey"},
        {"show_floor_plan", "showFloorPlan"},
};

const Json& shopOptionsValue(const Json& json, const char* key) {
    static const Json kNull;
    if (!json.is_object()) return kNull;
    const auto it = json.find(key);
    return it == json.end() ? kNull : *it;
}

// "notificationLoopingCount": unset or -1 repeat without end, 0 stays silent, anything else
// repeats three times.
std::int64_t shopOptionsLoopCount(const std::optional<std::int64_t>& value) {
    if (!value || *value == -1) return -1;
    return *value == 0 ? 0 : 3;
}

}  // namespace

ShopOptions ShopOptions::fromJson(const Json& json) {
    ShopOptions options;
    shopOptionsTable().read(json, options);
    options.id = 1;

    // Fields whose reading is more than their own key with its default.
    if (const auto code = ParseUtils::getInt(shopOptionsValue(json, "orderCodeBy"))) {
        options.orderCodeBy = *code;
    } else if (const auto flag = ParseUtils::getInt(shopOptionsValue(json, "device_generate_code_flg"))) {
        options.orderCodeBy = *flag == 1 ? 1 : 2;
    } else {
        options.orderCodeBy = 1;
    }
    options.notTaxable = ParseUtils::getInt(shopOptionsValue(json, "not_taxable")).value_or(0) == 1;
    options.notificationLoopingCount =
        shopOptionsLoopCount(ParseUtils::getInt(shopOptionsValue(json, "notificationLoopingCount")));
    if (!ParseUtils::getPrimitiveList<QString>(shopOptionsValue(json, "order_payment_scan_modes"))) {
        options.orderPaymentScanModes = {QStringLiteral("prepaid")};
    }
    return options;
}

ShopOptions::Changes::Changes() = default;
ShopOptions::Changes::~Changes() = default;
ShopOptions::Changes::Changes(const Changes&) = default;
ShopOptions::Changes& ShopOptions::Changes::operator=(const Changes&) = default;

ShopOptions ShopOptions::copyWith(const Changes& changes) const {
    ShopOptions copy = *this;
#define SHOP_OPTIONS_APPLY_CHANGE(Type, name) \
    if (changes.name) copy.name = *changes.name;
    SHOP_OPTIONS_COPY_FIELDS(SHOP_OPTIONS_APPLY_CHANGE)
#undef SHOP_OPTIONS_APPLY_CHANGE
    if (changes.inventorySetup) copy.inventorySetup = ShiftInventoryDto::encode(*changes.inventorySetup);
    copy.id = 1;
    return copy;
}

ShopOptions ShopOptions::copyWith(const std::function<void(Changes&)>& edit) const {
    Changes changes;
    if (edit) edit(changes);
    return copyWith(changes);
}

Json ShopOptions::toJsonForSaleSetting() const {
    Json out = Json::object();
    for (const ShopOptionsSaleKey& entry : kShopOptionsSaleKeys) {
        const auto& row = shopOptionsRow(entry.field);
        row.write(row, *this, out, entry.key, false);
    }
    return out;
}

bool ShopOptions::operator==(const ShopOptions& other) const {
    for (const auto& row : shopOptionsTable().rows()) {
        if (row.storeId == 1) continue;
        if (!row.equal(*this, other)) return false;
    }
    return true;
}

std::size_t ShopOptions::hash() const {
    Json all = Json::object();
    for (const auto& row : shopOptionsTable().rows()) {
        if (row.storeId == 1) continue;
        row.write(row, *this, all, row.name, false);
    }
    return std::hash<std::string>{}(all.dump(-1, ' ', false, Json::error_handler_t::replace));
}

const store::EntityDef<ShopOptions>& ShopOptions::storeEntity() {
    static const store::EntityDef<ShopOptions> def{"ShopOptions", 38,
                                                   shopOptionsTable().storeFields(), {}};
    return def;
}
