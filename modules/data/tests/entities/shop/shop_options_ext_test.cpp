#include "data/entities/shop/shop_options_ext.h"

#include "common/utils/text_ref.h"
#include "data/entities/shop/external_type_config.h"
#include "data/entities/shop/shop_options.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

ShopOptions extWith(const std::function<void(ShopOptions&)>& edit) {
    ShopOptions options;
    edit(options);
    return options;
}

TEST(ShopOptionsExt, DerivedSettingsOfTheDefaultRecord) {
    const ShopOptions o;
    EXPECT_EQ(ShopOptionsExt::shiftShowOptionsFlagDto(o), Json::object());
    const auto commission = ShopOptionsExt::commissionExpenseConfig(o);
    EXPECT_EQ(commission.suggestions, QList<double>{0});
    EXPECT_TRUE(commission.allowInput);
    const OnboardingStatusDto onboarding = ShopOptionsExt::onboardingStatusDto(o);
    EXPECT_EQ(onboarding, OnboardingStatusDto::initial());
    EXPECT_EQ(onboarding.stepsLength(), 3);
    EXPECT_EQ(onboarding.currentStep(), 0);
    EXPECT_FALSE(onboarding.isCompleted());
    EXPECT_EQ(ShopOptionsExt::kelviSettingDto(o), KelviSettingDto::initial());
    const SmartOtpSettingDto otp = ShopOptionsExt::smartOtpSettingDto(o);
    EXPECT_TRUE(otp.enabled);
    EXPECT_EQ(otp.otpDurationSeconds, 60);
    EXPECT_EQ(otp.allowedActions, SmartOtpSettingDto::defaultActions());
    EXPECT_TRUE(ShopOptionsExt::allTags(o).isEmpty());
    EXPECT_FALSE(ShopOptionsExt::kitchenPrintTemplateConfigDto(o).useTableView);
    EXPECT_EQ(ShopOptionsExt::eInvoiceWarningNumbersDto(o), EInvoiceWarningNumbersDto{});
    EXPECT_TRUE(ShopOptionsExt::fundsSetupDto(o).isEmpty());
    EXPECT_EQ(ShopOptionsExt::reservationSettingDto(o), Json::object());
}

// Each getter over the inputs that decide its result.
TEST(ShopOptionsExt, EachGetterDecodesItsFieldOrFallsBack) {
    struct Case {
        const char* name;
        std::function<void(ShopOptions&)> edit;
        std::function<void(const ShopOptions&)> check;
    };
    const Case cases[] = {
        {"shift flags unreadable", [](ShopOptions& o) { o.shiftShowOptionsFlag = "{"; },
         [](const ShopOptions& o) {
             EXPECT_EQ(ShopOptionsExt::shiftShowOptionsFlagDto(o),
                       Json::parse(R"({"by_unit":0,"by_product":1,"by_product_group":0})"));
         }},
        {"kitchen table view \"1\"",
         [](ShopOptions& o) { o.kitchenPrintTemplateConfig = R"({"useTableView":"1"})"; },
         [](const ShopOptions& o) { EXPECT_TRUE(ShopOptionsExt::kitchenPrintTemplateConfigDto(o).useTableView); }},
        {"kitchen table view 1",
         [](ShopOptions& o) { o.kitchenPrintTemplateConfig = R"({"useTableView":1})"; },
         [](const ShopOptions& o) { EXPECT_FALSE(ShopOptionsExt::kitchenPrintTemplateConfigDto(o).useTableView); }},
        {"tags with blanks and two commas",
         [](ShopOptions& o) { o.orderTags = " hot , cold ,,"; },
         [](const ShopOptions& o) {
             EXPECT_EQ(ShopOptionsExt::allTags(o),
                       (QStringList{"hot", "cold", QString(), QString()}));
         }},
        {"one-time code with one action off",
         [](ShopOptions& o) { o.smartOtpSetting = R"({"enabled":"1","allowed_actions":{"discount_bill":0}})"; },
         [](const ShopOptions& o) {
             const SmartOtpSettingDto otp = ShopOptionsExt::smartOtpSettingDto(o);
             EXPECT_TRUE(otp.enabled);
             EXPECT_EQ(otp.otpDurationSeconds, 60);
             EXPECT_FALSE(otp.isActionEnabled(SmartOtpAction::discountBill));
             EXPECT_TRUE(otp.isActionEnabled(SmartOtpAction::reprintKitchen));
         }},
        {"one-time code switched off",
         [](ShopOptions& o) { o.smartOtpSetting = R"({"enabled":false})"; },
         [](const ShopOptions& o) {
             const SmartOtpSettingDto otp = ShopOptionsExt::smartOtpSettingDto(o);
             for (SmartOtpAction action : enumValues<SmartOtpAction>()) {
                 EXPECT_FALSE(otp.isActionEnabled(action));
             }
         }},
        {"assistant off without a display mode",
         [](ShopOptions& o) { o.kelviSetting = R"({"enabled":false})"; },
         [](const ShopOptions& o) {
             EXPECT_EQ(ShopOptionsExt::kelviSettingDto(o), (KelviSettingDto{false, KelviDisplayMode::home}));
         }},
        {"assistant off everywhere",
         [](ShopOptions& o) { o.kelviSetting = R"({"enabled":false,"display_mode":"all"})"; },
         [](const ShopOptions& o) {
             EXPECT_EQ(ShopOptionsExt::kelviSettingDto(o), (KelviSettingDto{false, KelviDisplayMode::all}));
         }},
        {"onboarding with one step",
         [](ShopOptions& o) { o.onboardingStatus = R"({"steps":{"product_category":true}})"; },
         [](const ShopOptions& o) {
             const OnboardingStatusDto s = ShopOptionsExt::onboardingStatusDto(o);
             EXPECT_EQ(s.stepsLength(), 1);
             EXPECT_EQ(s.currentStep(), 1);
             EXPECT_TRUE(s.isCompleted());
         }},
        {"onboarding without steps",
         [](ShopOptions& o) { o.onboardingStatus = R"({"steps":{}})"; },
         [](const ShopOptions& o) {
             EXPECT_EQ(ShopOptionsExt::onboardingStatusDto(o), OnboardingStatusDto::initial());
         }},
        {"partner config",
         [](ShopOptions& o) { o.partnerConfig = R"({"list_suggest":"[10000,20000]","allow_input":false})"; },
         [](const ShopOptions& o) {
             const auto c = ShopOptionsExt::commissionExpenseConfig(o);
             EXPECT_EQ(c.suggestions, (QList<double>{10000, 20000}));
             EXPECT_FALSE(c.allowInput);
         }},
        {"funds with a text element and a stray number",
         [](ShopOptions& o) { o.fundsSetup = R"([{"id":1,"name":"Cash"},"{\"id\":2}",5])"; },
         [](const ShopOptions& o) {
             const QList<FundsDto> funds = ShopOptionsExt::fundsSetupDto(o);
             ASSERT_EQ(funds.size(), 2);
             EXPECT_EQ(funds[0].name, QStringLiteral("Cash"));
             EXPECT_EQ(funds[1].id, 2);
         }},
        {"a discount list with one broken text element gives nothing",
         [](ShopOptions& o) { o.listDiscount = R"([{"type":1},"{broken"])"; },
         [](const ShopOptions& o) { EXPECT_TRUE(ShopOptionsExt::getDiscounts(o).isEmpty()); }},
        {"reasons from a single object",
         [](ShopOptions& o) { o.reasonDiff = R"({"id":1})"; },
         [](const ShopOptions& o) { EXPECT_EQ(ShopOptionsExt::listReason(o).size(), 1); }},
        {"warning numbers",
         [](ShopOptions& o) { o.warningNumberEInvoice = "[5,10,20,30]"; },
         [](const ShopOptions& o) {
             EXPECT_EQ(ShopOptionsExt::eInvoiceWarningNumbersDto(o).values,
                       (std::array<std::int64_t, 3>{5, 10, 20}));
         }},
        {"warning numbers too few",
         [](ShopOptions& o) { o.warningNumberEInvoice = "[5]"; },
         [](const ShopOptions& o) {
             EXPECT_EQ(ShopOptionsExt::eInvoiceWarningNumbersDto(o), EInvoiceWarningNumbersDto{});
         }},
        {"stock lines",
         [](ShopOptions& o) { o.inventorySetup = R"([{"id":"3","prestock":"1.5","name":"Tea"}])"; },
         [](const ShopOptions& o) {
             const auto lines = ShopOptionsExt::inventorySetupDto(o);
             ASSERT_EQ(lines.size(), 1);
             EXPECT_EQ(lines[0].productId, 3);
             EXPECT_EQ(lines[0].prestock, 1.5);
         }},
        {"a deeply nested text reads as absent",
         [](ShopOptions& o) { o.reservationSetting = QString(100000, '[') ; },
         [](const ShopOptions& o) { EXPECT_EQ(ShopOptionsExt::reservationSettingDto(o), Json::object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(extWith(c.edit));
    }
}

TEST(ShopOptionsExt, TheShopsWordForTableFollowsTheLanguage) {
    Texts::setLanguage(QStringLiteral("vi"));
    const ShopOptions own = extWith([](ShopOptions& o) {
        o.headerByService = R"({"vi":{"table_name":"Phòng"},"en":"{\"table_name\":\"Room\"}"})";
    });
    EXPECT_EQ(ShopOptionsExt::getName(own), QStringLiteral("Phòng"));
    Texts::setLanguage(QStringLiteral("en"));
    EXPECT_EQ(ShopOptionsExt::getName(own), QStringLiteral("Room"));
    Texts::setLanguage(QStringLiteral("ja"));
    EXPECT_EQ(ShopOptionsExt::getName(own), Texts::text(TextRef{"table", "Bàn"}).toLower());
    Texts::setLanguage(QStringLiteral("vi"));
    EXPECT_EQ(ShopOptionsExt::getName(ShopOptions{}), QStringLiteral("bàn"));
}

TEST(ExternalTypeConfig, ReadsChannelsAndPrintTypesTolerantly) {
    const ExternalTypeConfig takeAway = ExternalTypeConfig::fromJson(Json::parse(R"({"external_type":"take_away"})"));
    EXPECT_EQ(takeAway.externalType, ExternalType::qrTable);
    EXPECT_EQ(takeAway.printWhenConfirm, ExternalPrintType::none);
    EXPECT_TRUE(takeAway.isEnable);
    EXPECT_TRUE(takeAway.statusSelected.isEmpty());
    const ExternalTypeConfig odd = ExternalTypeConfig::fromJson(
        Json::parse(R"({"external_type":"boat","print_when_payment":9,"print_when_confirm":"3"})"));
    EXPECT_EQ(odd.externalType, ExternalType::pickup);
    EXPECT_EQ(odd.printWhenPayment, ExternalPrintType::none);
    EXPECT_EQ(odd.printWhenConfirm, ExternalPrintType::printKitchenBill);
    ExternalTypeConfig round = ExternalTypeConfig::defaultValue()[0].copyWith(true, QList<std::int64_t>{2, 3});
    EXPECT_EQ(ExternalTypeConfig::fromJson(round.toJson()), round);
    EXPECT_EQ(round.toJson().dump(),
              R"({"external_type":"dine_in","print_when_confirm":0,"print_when_delivery":0,)"
              R"("print_when_payment":0,"is_enable":true,"status_selected":[2,3]})");
}

// The body the sale-settings screen sends, key by key in its order with its JSON kinds.
TEST(ShopOptionsSaleSetting, TheDefaultRecordsBodyMatchesItsGoldenText) {
    const Json body = ShopOptions{}.toJsonForSaleSetting();
    EXPECT_EQ(body.size(), 89u);
    EXPECT_EQ(body.dump(),
              R"({"allows_additional_tips_after_completing_the_order":0,)"
              R"("automatically_print_tickets_after_payment":0,"enable_show_menu":0,"show_list_view":0,)"
              R"("require_open_shift_transfer_local_when_order":0,"require_sale_online_flg":0,)"
              R"("fail_sync_order_flg":0,"hideQuickAddTableButton":false,"hideQuickAddProductButton":false,)"
              R"("requireSelectNumCustomerFirst":false,"requireSelectCustomerFirst":false,)"
              R"("type_select_table_name":1,"quickChangeStatePrintPayment":false,)"
              R"("select_product_second_screen":0,"type_select_product_second_screen":0,"show_warehouse":0,)"
              R"("item_per_row_dual":3,"show_price_second_screen":1,"taxNotIncludeSurcharge":0,)"
              R"("surchargeBeforeDiscount":0,"tax_percent":"","display_tax_percent":0,)"
              R"("display_asset_group":0,"enable_current_device":0,"default_product":"[]",)"
              R"("inventory_import_cost_price_includes_tax":false,"paymentCardOnline":0,)"
              R"("calculating_tax_according_to":1,"selling_price_includes_tax":false,"custom_sort":0,)"
              R"("external_button_setting":"","external_print_setting":"",)"
              R"("external_print_setting_by_status":"{}","order_status_automation":"{}",)"
              R"("display_decimal":0,"display_currency_unit":1,"display_reduce_price":0,)"
              R"("is_include_prepaid_card":null,"autoExportVAT":0,"autoCompleteOrderKDS":0,)"
              R"("showOrderDate":0,"display_order_info_after_payment":0,)"
              R"("orders_can_only_select_one_product":0,"sendOrderNoPrintPaymentBill":0,"managerCode":"",)"
              R"("typeNavigatorBar":0,"allowInputMoneyFormListDenomination":1,"requireScanQR":0,)"
              R"("displayPartnerPayment":0,"partner_config":"{}","display_sales_screen":0,)"
              R"("oneOrderWithOneStaff":0,"transferToPaymentScreen":false,)"
              R"("showQuickChangeStatePrintKitchen":0,"discount_distribution_on_products":1,)"
              R"("surcharge_distribution_on_products":1,"tableNameDisplayBy":0,"fast_payment":null,)"
              R"("partner_inventory_deduction_enabled":0,"display_vibrating_card":false,)"
              R"("external_type_config":"","orderCodeBy":1,"device_generate_code_flg":1,)"
              R"("onboarding_status":"{}","business_structure":1,"business_entity":1,)"
              R"("auto_invoice_fund_ids":null,"auto_publish_e_invoice_time":"",)"
              R"("auto_publish_e_invoice_type":[],"not_publish_e_invoice_worth_0":false,)"
              R"("show_topping_in_invoice_item_name":false,"force_invoice_payment_tm_ck":false,)"
              R"("e_invoice_default_customer_name":"","estimated_tax":0.0,"estimated_revenue":0.0,)"
              R"("allow_customer_self_issue_tax_invoice":false,)"
              R"("customer_invoice_issuance_deadline_minutes":null,"order_payment_scan_modes":["prepaid"],)"
              R"("timeRefreshExternalOrder":5,"allow_reward_points_later":0,)"
              R"("require_unlock_table_for_online_order":false,"max_product_per_row":null,)"
              R"("excise_tax_id":null,"auto_publish_order_filter":"{}","registered_revenue_level":null,)"
              R"("pit_calculation_method":null,"smart_otp_setting":"{}","timebase_otp_secret_key":"",)"
              R"("show_floor_plan":false})");
}

TEST(ShopOptionsSaleSetting, EveryEntryReadsBackIntoItsField) {
    ShopOptions options = ShopOptions::fromJson(Json::parse(
        R"({"orderCodeBy":2,"fast_payment":1,"hideQuickAddTableButton":true,"show_warehouse":1,)"
        R"("auto_invoice_fund_ids":[7],"estimated_tax":2.5,"smart_otp_setting":"{\"enabled\":false}"})"));
    const Json body = options.toJsonForSaleSetting();
    EXPECT_EQ(body["orderCodeBy"], 2);
    EXPECT_EQ(body["device_generate_code_flg"], 2);
    EXPECT_TRUE(body["hideQuickAddTableButton"].is_boolean());
    EXPECT_TRUE(body["show_warehouse"].is_number_integer());
    EXPECT_TRUE(body["smart_otp_setting"].is_string());
    const ShopOptions back = ShopOptions::fromJson(body);
    for (const auto& [key, value] : body.items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(back.toJsonForSaleSetting()[key], value);
    }
}

}  // namespace
