#include "data/entities/display/dual_display_setting_dto.h"
#include "data/entities/fund/asset.h"
#include "data/entities/fund/asset_info_dto.h"
#include "data/entities/shop/shop_options.h"
#include "data/fund/asset_repository.h"
#include "network/models/shift_info_response.h"

#include <gtest/gtest.h>

namespace {

Asset fundOf(std::optional<std::int64_t> type, std::optional<std::int64_t> eWalletType,
             std::int64_t vietQrFlag = 0, std::optional<QString> vietQrParam = std::nullopt) {
    Asset a;
    a.type = type;
    a.eWalletType = eWalletType;
    a.vietQrFlag = vietQrFlag;
    a.vietQrParam = std::move(vietQrParam);
    return a;
}

TEST(AssetTest, WhichFundsNeedAProviderStep) {
    struct Case {
        const char* name;
        Asset fund;
        std::optional<AssetType> kind;
        bool needs;
    };
    const Case cases[] = {
        {"cash", fundOf(0, 0), AssetType::cash, false},
        {"bank without VietQR", fundOf(1, 0), AssetType::bank, false},
        {"no type reads as bank", fundOf(std::nullopt, std::nullopt), AssetType::bank, false},
        {"bank with VietQR and an account", fundOf(std::nullopt, std::nullopt, 1, QStringLiteral(R"({"bin":"970436"})")),
         AssetType::bank, true},
        {"bank with VietQR but a blank account", fundOf(1, 0, 1, QStringLiteral("   ")), AssetType::bank, false},
        {"bank with an account but VietQR off", fundOf(1, 0, 0, QStringLiteral("{}")), AssetType::bank, false},
        {"MoMo", fundOf(2, 1), AssetType::momo, true},
        {"9Pay", fundOf(2, 16), AssetType::ninePay, true},
        {"Tingee", fundOf(2, 18), AssetType::tingee, true},
        {"a provider that does not exist", fundOf(2, 3), std::nullopt, false},
        {"provider type without provider id", fundOf(2, std::nullopt), std::nullopt, false},
        {"points", fundOf(3, 0), AssetType::point, false},
        {"prepaid card", fundOf(6, 0), AssetType::treatment, true},
        {"voucher", fundOf(7, 0), AssetType::voucher, false},
        {"debt", Asset::debt(), AssetType::debt, true},
        {"placeholder", Asset::fake(), AssetType::bank, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fund.kind(), c.kind);
        EXPECT_EQ(c.fund.needPaymentProcess(), c.needs);
    }
    EXPECT_EQ(Asset::debt().shopId, 0);
    EXPECT_EQ(Asset::debt().name, QStringLiteral("Ghi nợ"));
}

TEST(AssetTest, TheTwoFormsReadTheirOwnLinkedApplicationsAndTheLocalFormRoundTrips) {
    const Asset server = Asset::fromJsonResponse(Json::parse(
        R"({"name":"null","default_flg":"1","type":"abc","e_wallet_info":"{\"secret_key\":\"k\"}",
            "external_app_identifies":[{"id":3},{"id":"5"},"x",{"code":9}]})"));
    EXPECT_EQ(server.assetId, -1);
    EXPECT_EQ(server.name, QString());
    EXPECT_EQ(server.defaultFlg, 1);
    EXPECT_FALSE(server.type.has_value());
    EXPECT_EQ(server.externalAppIdentifies, (std::vector<std::int64_t>{3, 5, 0}));

    struct Case {
        const char* json;
        std::vector<std::int64_t> linked;
    };
    const Case cases[] = {
        {R"({"external_app_identifies":"[3,5]"})", {3, 5}},
        {R"({"external_app_identifies":"3,5"})", {3, 5}},
        {R"({"external_app_identifies":7})", {7}},
        {R"({"external_app_identifies":{"id":1}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(Asset::fromJson(Json::parse(c.json)).externalAppIdentifies, c.linked);
    }

    Asset local = server;
    local.assetId = 12;
    local.id = 4;
    EXPECT_EQ(local.toJson().dump(),
              R"({"id":12,"shop_id":0,"name":"","asset_currency":null,"type":null,)"
              R"("currency_denomination":null,"e_wallet_type":null,)"
              R"("e_wallet_info":"{\"secret_key\":\"k\"}","default_flg":1,"no_revenue_flg":null,)"
              R"("flg_scan_qr":0,"vietqr_flg":0,"vietqr_params":null,)"
              R"("external_app_identifies":"[3,5,0]"})");
    EXPECT_EQ(Asset::fromJson(local.toJson()).toJson(), local.toJson());
    EXPECT_EQ(Asset().toJson()["external_app_identifies"], "[]");
    // A draft kept on the device never carries the provider's settings.
    EXPECT_TRUE(local.toDraftJson()["e_wallet_info"].is_null());
}

TEST(AssetTest, ACopyKeepsTheStoredFieldsAndOnlyAddsPaymentValues) {
    Asset fund = fundOf(1, 0);
    fund.id = 8;
    fund.assetId = 5002;
    fund.customerName = QStringLiteral("An");
    Asset changes;
    changes.pay = 50000;
    const Asset copy = fund.copyWith(changes);
    EXPECT_FALSE(copy.id.has_value());
    EXPECT_EQ(copy.assetId, 5002);
    EXPECT_EQ(copy.pay, 50000);
    EXPECT_EQ(copy.customerName, QStringLiteral("An"));
}

TEST(AssetGroupTest, GroupsReadTheirAlternativeKeysAndKeepTheirFundsInTheLocalForm) {
    const AssetGroup group = AssetGroup::fromJson(Json::parse(
        R"({"id":null,"asset_group_id":7,"asset_group_name":"Ví",
            "assets":[{"id":3,"name":"MoMo","type":2,"e_wallet_type":1,
                       "external_app_identifies":[{"id":4}]},"bad"]})"));
    EXPECT_EQ(group.assetGroupId, 7);
    EXPECT_EQ(group.assetGroupName, QStringLiteral("Ví"));
    const QList<Asset> funds = group.assets();
    ASSERT_EQ(funds.size(), 1);
    EXPECT_EQ(funds[0].kind(), AssetType::momo);
    EXPECT_EQ(funds[0].externalAppIdentifies, (std::vector<std::int64_t>{4}));
    const AssetGroup empty = AssetGroup::fromJson(Json::parse(R"({"id":2,"name":"Trống"})"));
    EXPECT_EQ(empty.jsonAssets, QStringLiteral("[]"));
    EXPECT_TRUE(empty.assets().isEmpty());
}

TEST(AssetParamTest, NullsAreSentAndTheOneTimeCodeOnlyWhenGiven) {
    AssetParam create;
    create.name = QStringLiteral("Quỹ mới");
    EXPECT_EQ(create.toMap().dump(),
              R"({"id":null,"name":"Quỹ mới","asset_currency":null,"type":0,"default_flg":0,)"
              R"("no_revenue_flg":0,"vietqr_flg":0,"vietqr_params":null})");
    AssetParam update(1001);
    update.assetId = 5002;
    update.type = 1;
    update.vietQrFlag = 1;
    update.vietQrParams = Json{{"bank_bin", "970436"}};
    update.otpCode = QStringLiteral("123456");
    EXPECT_EQ(update.toMap().dump(),
              R"({"id":5002,"name":"","asset_currency":null,"type":1,"default_flg":0,)"
              R"("no_revenue_flg":0,"vietqr_flg":1,"vietqr_params":"{\"bank_bin\":\"970436\"}",)"
              R"("otp_code":"123456","shop_id":1001})");
}

TEST(AssetInfoDtoTest, TheShiftRecordFormReadsTolerantlyAndWritesItsTwentyTwoKeys) {
    AssetInfoDto only;
    only.walletId = 5;
    EXPECT_EQ(only.toJson().dump(),
              R"({"walletId":5,"walletName":null,"debtAmount":null,"expenseAmount":null,)"
              R"("incomeAmount":null,"saleAmount":null,"asset_type":null,"asset_e_wallet_type":null,)"
              R"("number_order":null,"after_partner_discount":null,"before_partner_discount":null,)"
              R"("partner_discount_price":null,"begining_balance":null,"begining_number_of_order":null,)"
              R"("ending_balance":null,"ending_number_of_order":null,"actual_ending_balance":null,)"
              R"("actual_ending_number_of_order":null,"note":null,"partner_type":null,)"
              R"("is_verify":false,"is_safe_box":false})");
    const AssetInfoDto read = AssetInfoDto::fromOtherWallets(Json::parse(
        R"({"walletId":"12","saleAmount":"abc","is_verify":"1","is_safe_box":"yes",
            "import_transaction_num":3,"transaction_amount":10.5,"note":"đủ"})"));
    EXPECT_EQ(read.walletId, 12);
    EXPECT_FALSE(read.saleAmount.has_value());
    EXPECT_TRUE(read.isVerify);
    EXPECT_FALSE(read.isSafeBox);
    EXPECT_EQ(read.importTransactionNum, 3);
    AssetInfoDto back = AssetInfoDto::fromOtherWallets(read.toJson());
    EXPECT_FALSE(back.importTransactionNum || back.transactionAmount);
    back.importTransactionNum = 3;
    back.transactionAmount = 10.5;
    EXPECT_EQ(back, read);

    AssetInfoDto::Changes note;
    note.partnerType = QStringLiteral("after");
    const AssetInfoDto changed = read.copyWith(note);
    EXPECT_EQ(changed.partnerType, QStringLiteral("after"));
    EXPECT_EQ(changed.note, QStringLiteral("đủ"));  // not given: kept

    AssetInfoResponse report;
    report.importTransactionAmount = 250000;
    report.isSafeBox = true;
    const AssetInfoDto fromReport = AssetInfoDto::fromResponse(report);
    EXPECT_EQ(fromReport.incomeAmount, 250000);
    EXPECT_TRUE(fromReport.isSafeBox);
    EXPECT_EQ(AssetInfoDto::fake().walletName, QStringLiteral("Quỹ tiền"));
}

TEST(DualDisplaySettingTest, TheLocalFormTakesThePickingPartFromTheShop) {
    ShopOptions shop;
    shop.selectProductSecondScreen = 1;
    shop.showPriceSecondScreen = 0;
    shop.itemPerRowDual = 5;
    shop.typeSelectProductSecondScreen = 1;
    struct Case {
        const char* json;
        bool fullScreen;
        DualDisplayView view;
        QString greeting;
        quint32 color;
    };
    const Case cases[] = {
        {R"({"show_image_full_screen":true})", true, DualDisplayView::image,
         QStringLiteral("Chào mừng quý khách"), 0xFFFFFFFFu},
        {R"({"show_image_full_screen":"1","display_view":1,"greeting":""})", true,
         DualDisplayView::video, QString(), 0xFFFFFFFFu},
        {R"({"show_image_full_screen":2,"display_view":9,"color":"#00FF00"})", false,
         DualDisplayView::image, QStringLiteral("Chào mừng quý khách"), 0xFF00FF00u},
        {R"({"show_image_full_screen":"yes","color":"#zzzzzz"})", false, DualDisplayView::image,
         QStringLiteral("Chào mừng quý khách"), 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const DualDisplaySettingDto dto = DualDisplaySettingDto::fromJson(Json::parse(c.json), shop);
        EXPECT_TRUE(dto.enableSelectProduct);
        EXPECT_FALSE(dto.enableShowPrice);
        EXPECT_EQ(dto.itemPerRow, 5);
        EXPECT_EQ(dto.selectionMode, DishSelectionMode::many);
        EXPECT_EQ(dto.showImageFullScreen, c.fullScreen);
        EXPECT_EQ(dto.displayView, c.view);
        EXPECT_EQ(dto.greeting, c.greeting);
        EXPECT_EQ(dto.color, c.color);
    }
}

TEST(DualDisplaySettingTest, TheFormsWriteTheirKeysInOrderAndColoursReadBackOpaque) {
    DualDisplaySettingDto dto;
    dto.enableSelectProduct = true;
    dto.enableShowPrice = false;
    dto.color = 0x8000FF00u;  // half-transparent green
    dto.greeting = QStringLiteral("Xin chào");
    EXPECT_EQ(dto.toJsonForShopOptions().dump(),
              R"({"select_product_second_screen":1,"show_price_second_screen":0,)"
              R"("item_per_row_dual":4,"type_select_product_second_screen":0})");
    EXPECT_EQ(dto.toJsonForLocal().dump(),
              R"({"show_image_full_screen":true,"show_name_shop":true,"display_view":0,)"
              R"("link_image":"","link_video":"","greeting":"Xin chào","link_order_image":"",)"
              R"("color":"#00FF00"})");
    const DualDisplaySettingDto shown = DualDisplaySettingDto::fromJsonDualDisplay(dto.toJsonToDualDisplay());
    EXPECT_EQ(shown.color, 0xFF00FF00u);
    DualDisplaySettingDto expected = dto;
    expected.color = 0xFF00FF00u;
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(DualDisplaySettingDto::fromJsonDualDisplay(Json::object()).color, 0xFFFFFFFFu);
    EXPECT_EQ(dishSelectionModeFromId(7), DishSelectionMode::one);

    const DualDisplaySettingDto legacy = DualDisplaySettingDto::fromLegacyJson(Json::object());
    EXPECT_TRUE(legacy.showImageFullScreen && legacy.showNameShop && legacy.enableShowPrice);
    EXPECT_FALSE(legacy.enableSelectProduct);
    EXPECT_EQ(legacy.greeting, QStringLiteral("Chào mừng quý khách"));
    EXPECT_EQ(legacy.itemPerRow, 4);
    EXPECT_EQ(DualDisplaySettingDto::fromLegacyJson(Json::parse(R"({"type_view":2})")).displayView,
              DualDisplayView::mirror);
    EXPECT_EQ(DisplayDto::fromJson(Json::parse(R"({"name":"HDMI-2"})")).displayId, 0);
    EXPECT_EQ(DisplayDto::fromJson(Json::parse(R"({"displayId":2})")).displayId, 2);
}

}  // namespace
