#include "data/entities/device/device.h"
#include "data/entities/device/lan_target.h"
#include "data/entities/printing/print_option_dto.h"
#include "data/entities/printing/print_summary_dto.h"
#include "data/entities/printing/print_template_config.h"
#include "data/entities/printer/printer_config.h"
#include "data/entities/order/entity_format_error.h"
#include "data/store/box.h"
#include "data/store/store.h"
#include "data/store/store_model.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LanTargetTest, OnlyLiteralPrivateAddressesAndValidPortsAreReachable) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"192.168.1.50", true},   {"10.0.0.7", true},       {"172.16.0.1", true},
        {"172.31.255.254", true}, {"127.0.0.41", true},     {"169.254.10.2", true},
        {" 192.168.1.50 ", true}, {"172.32.0.1", false},    {"8.8.8.8", false},
        {"192.169.1.1", false},   {"printer.local", false}, {"192.168.1", false},
        {"192.168.1.256", false}, {"192.168.01.5", false},  {"192.168.1.5:80", false},
        {"0x7f.0.0.1", false},    {"", false},              {"192.168.1.-5", false},
        {"１９２.168.1.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LanTarget::privateAddress(QString::fromUtf8(c.text)).has_value(), c.accepted);
    }
    EXPECT_FALSE(LanTarget::privateAddress(std::nullopt).has_value());
    for (const auto& [port, valid] : std::vector<std::pair<std::optional<std::int64_t>, bool>>{
             {6688, true}, {1, true}, {65535, true}, {0, false}, {65536, false}, {-1, false},
             {std::nullopt, false}}) {
        EXPECT_EQ(LanTarget::validPort(port).has_value(), valid) << port.value_or(-99);
    }

    Device cashier;
    cashier.ipAddress = QStringLiteral("192.168.1.20");
    cashier.port = 6688;
    ASSERT_TRUE(cashier.linkTarget().has_value());
    EXPECT_EQ(cashier.linkTarget()->second, 6688);
    cashier.ipAddress = QStringLiteral("attacker.example");
    EXPECT_FALSE(cashier.linkTarget().has_value());
    cashier.ipAddress = QStringLiteral("192.168.1.20");
    cashier.port = 70000;
    EXPECT_FALSE(cashier.linkTarget().has_value());
}

TEST(PrinterConfigTest, TheJsonFormHasItsTwentyThreeKeysAndReadsTolerantly) {
    EXPECT_EQ(PrinterConfig::fromJson(Json::object()).toJson().dump(),
              R"({"idSetting":0,"typePrinter":0,"status":null,"namePrinter":null,"mac":null,)"
              R"("typePaper":1,"timeCreate":null,"ipAddress":null,"port":null,)"
              R"("advancedSettings":null,"vendorId":null,"productId":null,"blueName":null,)"
              R"("blueId":null,"kitchenBillId":null,"paymentBillId":null,"provisionBillId":null,)"
              R"("windowsConfig":null,"deviceId":0,"usbName":null,"windowsDeviceId":null,)"
              R"("serial":null,"manufacturerName":null})");
    const PrinterConfig read = PrinterConfig::fromJson(Json::parse(
        R"({"typePaper":"2","status":true,"port":9100.9,"namePrinter":"null","deviceId":"x",
            "sourceValue":1,"idSetting":3,"vendorId":1208,"productId":"3605"})"));
    EXPECT_EQ(read.typePaper, 2);
    EXPECT_EQ(read.status, 1);
    EXPECT_EQ(read.port, 9100);
    EXPECT_FALSE(read.namePrinter.has_value());
    EXPECT_EQ(read.deviceId, 0);
    EXPECT_EQ(read.sourceValue, 1);
    EXPECT_EQ(read.vendorId, 1208);
    EXPECT_EQ(read.productId, 3605);
    // Round trip: everything but the scope, which follows from where the text is kept.
    PrinterConfig back = PrinterConfig::fromJson(read.toJson());
    EXPECT_EQ(back.sourceValue, 0);
    back.sourceValue = 1;
    EXPECT_EQ(back, read);

    EXPECT_FALSE(PrinterConfig::fromJsonNullable(Json("{}")).has_value());
    EXPECT_FALSE(PrinterConfig::fromJsonNullable(Json("not json")).has_value());
    EXPECT_FALSE(PrinterConfig::fromJsonNullable(Json::array()).has_value());
    EXPECT_EQ(PrinterConfig::fromJsonNullable(Json(R"({"idSetting":2})"))->idSetting, 2);
}

TEST(PrinterConfigTest, TheAddressAndAdvancedSettingsReadSafely) {
    PrinterConfig printer;
    for (const char* text : {"", "   ", "not json", "[1,2]"}) {
        printer.advancedSettings = QString::fromUtf8(text);
        EXPECT_EQ(printer.advancedConfigMap(), Json::object()) << text;
    }
    printer.advancedSettings = QStringLiteral(R"({"cut":1})");
    EXPECT_EQ(printer.advancedConfigMap().value("cut", 0), 1);
    printer.ipAddress = QStringLiteral("192.168.1.50");
    EXPECT_EQ(printer.lanAddress(), QStringLiteral("192.168.1.50"));
    printer.ipAddress = QStringLiteral("evil.example.com");
    EXPECT_FALSE(printer.lanAddress().has_value());
}

TEST(PrinterConfigTest, OneRowPerSlotAndOldRowsReadAsAccountSettings) {
    QTemporaryDir dir;
    auto store = store::Store::open(dir.path() + "/db", store::getStoreModel());
    PrinterConfig first;
    first.idSetting = 3;
    first.namePrinter = QStringLiteral("first");
    first.sourceValue = 1;
    store->box<PrinterConfig>().put(first);
    PrinterConfig second;
    second.idSetting = 3;
    second.namePrinter = QStringLiteral("second");
    store->box<PrinterConfig>().put(second);
    const std::vector<PrinterConfig> rows = store->box<PrinterConfig>().getAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].namePrinter, QStringLiteral("second"));
    EXPECT_EQ(rows[0].sourceValue, 0);
}

TEST(PrintOptionDtoTest, UnreadableTextsGiveTheDefaultsAndValuesReadTolerantly) {
    for (const std::optional<QString>& text :
         {std::optional<QString>(), std::optional<QString>(QString()),
          std::optional<QString>(QStringLiteral("   ")), std::optional<QString>(QStringLiteral("{oops")),
          std::optional<QString>(QStringLiteral("[1]")), std::optional<QString>(QStringLiteral("{}"))}) {
        EXPECT_EQ(PrintOptionDto::parseJsonToObject(text), PrintOptionDto::defaults())
            << text.value_or(QStringLiteral("<none>")).toStdString();
    }
    const PrintOptionDto read = PrintOptionDto::parseJsonToObject(QStringLiteral(
        R"({"isReprint":"0","printSameItems":0,"amountBillPrintWhenPayment":"3",
            "amountKitchenBillWhenPrint":2.7,"print_kitchen_pda":true,"logoSize":"120",
            "isPrintLaundryTicket":true})"));
    EXPECT_FALSE(read.isReprint);
    EXPECT_FALSE(read.printSameItems);
    EXPECT_EQ(read.amountBillPrintWhenPayment, 3);
    EXPECT_EQ(read.amountKitchenBillWhenPrint, 2);
    EXPECT_EQ(read.printKitchenPDA, 1);
    EXPECT_EQ(read.logoSize, 120.0);
    EXPECT_FALSE(read.isPrintLaundryTicket);  // only the stored spelling sets it
    EXPECT_TRUE(PrintOptionDto::fromJson(Json::parse(R"({"isReprint":"maybe"})")).isReprint);
    EXPECT_EQ(PrintOptionDto::fromJson(Json::parse(R"({"logoSize":"big"})")).logoSize, 80.0);
    EXPECT_TRUE(PrintOptionDto::fromJson(Json::parse(R"({"isPrintLandryTicket":1})")).isPrintLaundryTicket);
    EXPECT_EQ(PrintOptionDto::parseJsonToObject(read.parseToStringJson()), read);
}

TEST(PrintOptionDtoTest, TheJsonFormKeepsItsKeyOrderAndCopiesKeepTheFixedFlags) {
    const Json keys = PrintOptionDto().toJson();
    ASSERT_EQ(keys.size(), 33u);
    EXPECT_EQ(keys.begin().key(), "isPrintBillWhenPayment");
    EXPECT_EQ(std::prev(keys.end()).key(), "isPrintLandryTicket");
    EXPECT_EQ(keys["logoSize"].dump(), "80.0");
    EXPECT_EQ(keys["enable_print_canceled"], 1);

    PrintOptionDto stored = PrintOptionDto::fromJson(Json::parse(R"({"isReprint":false,"printInBackground":true})"));
    EXPECT_EQ(stored.copyWith({}), stored);
    const PrintOptionDto changed = stored.copyWith([](PrintOptionDto& d) {
        d.printBillTopUp = 1;
        d.isReprint = true;
        d.printInBackground = false;
    });
    EXPECT_EQ(changed.printBillTopUp, 1);
    EXPECT_FALSE(changed.isReprint);
    EXPECT_TRUE(changed.printInBackground);
    EXPECT_EQ(changed.copyWith([](PrintOptionDto& d) { d.printBillTopUp = 0; }), stored);
}

TEST(PrintSummaryDtoTest, FlagsAreOnUnlessTheyReadOffAndTheGroupingIsNamedExactly) {
    EXPECT_EQ(PrintSummaryDto::fromJson(Json::object()), PrintSummaryDto{});
    struct Case {
        const char* json;
        bool revenue;
        PrintProductListBy listBy;
    };
    const Case cases[] = {
        {R"({"print_revenue":"false"})", false, PrintProductListBy::product},
        {R"({"print_revenue":0})", false, PrintProductListBy::product},
        {R"({"print_revenue":"no"})", true, PrintProductListBy::product},
        {R"({"print_product_list_by":"unit"})", true, PrintProductListBy::unit},
        {R"({"print_product_list_by":"Unit"})", true, PrintProductListBy::product},
        {R"({"print_product_list_by":2})", true, PrintProductListBy::product},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const PrintSummaryDto dto = PrintSummaryDto::fromJson(Json::parse(c.json));
        EXPECT_EQ(dto.printRevenue, c.revenue);
        EXPECT_EQ(dto.printProductListBy, c.listBy);
    }
    PrintSummaryDto changed;
    changed.printShift = false;
    changed.printProductListBy = PrintProductListBy::categories;
    EXPECT_EQ(changed.toJson().dump(),
              R"({"print_revenue":true,"print_sale_channel":true,"print_asset":true,)"
              R"("print_shift":false,"print_customer":true,"print_bill_info":true,)"
              R"("print_product_proportion":true,"print_product_list":true,)"
              R"("print_product_list_by":"categories"})");
    EXPECT_EQ(PrintSummaryDto::fromJson(changed.toJson()), changed);
}

TEST(PrintTemplateConfigTest, TheServerObjectReadsWithItsDefaultsAndAnIdIsRequired) {
    const PrintTemplateConfig bare = PrintTemplateConfig::fromMap(Json::parse(R"({"id":"42"})"));
    EXPECT_EQ(bare.templateConfigId, 42);
    EXPECT_EQ(bare.type, -1);
    EXPECT_EQ(bare.typeService, 1);
    EXPECT_EQ(bare.isDefault, 0);
    EXPECT_TRUE(bare.settingName.isEmpty() && bare.dataSetting.isEmpty());
    EXPECT_FALSE(bare.id || bare.langCode || bare.version);
    EXPECT_THROW(PrintTemplateConfig::fromMap(Json::parse(R"({"settingName":"x"})")), EntityFormatError);
    EXPECT_THROW(PrintTemplateConfig::fromMap(Json::parse(R"({"id":"abc"})")), EntityFormatError);

    PrintTemplateConfig renamed = bare;
    renamed.settingName = QStringLiteral("other");
    EXPECT_EQ(renamed, bare);  // the same template

    PrintTemplateConfig stored = bare;
    stored.id = 9;
    stored.version = 7;
    const PrintTemplateConfig copy = stored.copyWith(QStringLiteral("[]"), 1);
    EXPECT_FALSE(copy.id.has_value());
    EXPECT_EQ(copy.dataSetting, QStringLiteral("[]"));
    EXPECT_EQ(copy.isDefault, 1);
    EXPECT_EQ(copy.templateBody(QStringLiteral("2.4.0")).dump(),
              R"({"typeTemplate":-1,"template":"[]","pagerSize":0,"defaultFlag":0,"langCode":"vi",)"
              R"("version":1,"typeService":1,"setDefault":1,"settingName":"","version_app":"2.4.0"})");
}

TEST(PrintTemplateConfigTest, TheComponentListReadsOnlyAnArrayOfObjects) {
    struct Case {
        const char* name;
        const char* dataSetting;
        int count;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"not JSON", "{oops", 0},
        {"an object", R"({"id":"header"})", 0},
        {"objects and texts of objects", R"([{"id":"a"},"{\"id\":\"b\"}"])", 2},
        {"other values skipped", R"([{"id":"a"},5,null])", 1},
        {"an unreadable text empties the list", R"([{"id":"a"},"oops"])", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintTemplateConfig config;
        config.dataSetting = QString::fromUtf8(c.dataSetting);
        EXPECT_EQ(config.configs().size(), c.count);
    }
}

}  // namespace
