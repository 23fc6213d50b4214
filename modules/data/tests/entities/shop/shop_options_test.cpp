#include "data/entities/shop/shop_options.h"

#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/setting/setting_local.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "shop_options_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>

namespace {

Json shopJson(const char* text) {
    return Json::parse(text);
}

const ShopOptions& shopDefaults() {
    static const ShopOptions defaults;
    return defaults;
}

TEST(ShopOptionsJson, AnEmptyMapGivesTheDefaultRecordExceptTheInventoryMethod) {
    const ShopOptions read = ShopOptions::fromJson(Json::object());
    EXPECT_EQ(read.inventoryMethod, 1);
    EXPECT_EQ(shopDefaults().inventoryMethod, 0);
    ShopOptions adjusted = read;
    adjusted.inventoryMethod = 0;
    for (const auto& field : ShopOptions::storeEntity().fields) {
        EXPECT_TRUE(field.equal(adjusted, shopDefaults())) << field.name;
    }
    EXPECT_EQ(shopDefaults().itemPerRowDual, 3);
    EXPECT_EQ(shopDefaults().currencyUnit, QStringLiteral("đ"));
    EXPECT_EQ(shopDefaults().formatCurrency, QStringLiteral("#,##0.##đ"));
    EXPECT_EQ(shopDefaults().orderPaymentScanModes, QStringList{QStringLiteral("prepaid")});
    EXPECT_EQ(shopDefaults().warningNumberEInvoice, QStringLiteral("[0,0,0]"));
    EXPECT_EQ(shopDefaults().eInvoiceCurrencyExchangeRate, 1.0);
    EXPECT_FALSE(shopDefaults().fastPayment.has_value());
    EXPECT_FALSE(shopDefaults().kitchenPrintTemplateConfig.has_value());
}

// The reader's special rules, one case per line of the server's behaviour.
TEST(ShopOptionsJson, ReadsEachFieldByItsRule) {
    struct Case {
        const char* name;
        const char* json;
        std::function<void(const ShopOptions&)> check;
    };
    const Case cases[] = {
        {"orderCodeBy wins over the device flag", R"({"orderCodeBy":3,"device_generate_code_flg":1})",
         [](const ShopOptions& o) { EXPECT_EQ(o.orderCodeBy, 3); }},
        {"device flag 1", R"({"device_generate_code_flg":1})",
         [](const ShopOptions& o) { EXPECT_EQ(o.orderCodeBy, 1); }},
        {"device flag \"1\"", R"({"device_generate_code_flg":"1"})",
         [](const ShopOptions& o) { EXPECT_EQ(o.orderCodeBy, 1); }},
        {"device flag 0", R"({"device_generate_code_flg":0})",
         [](const ShopOptions& o) { EXPECT_EQ(o.orderCodeBy, 2); }},
        {"neither order-code key", R"({})", [](const ShopOptions& o) { EXPECT_EQ(o.orderCodeBy, 1); }},
        {"not_taxable 1", R"({"not_taxable":1})", [](const ShopOptions& o) { EXPECT_TRUE(o.notTaxable); }},
        {"not_taxable \"1\"", R"({"not_taxable":"1"})",
         [](const ShopOptions& o) { EXPECT_TRUE(o.notTaxable); }},
        {"not_taxable true", R"({"not_taxable":true})",
         [](const ShopOptions& o) { EXPECT_TRUE(o.notTaxable); }},
        {"not_taxable 0", R"({"not_taxable":0})", [](const ShopOptions& o) { EXPECT_FALSE(o.notTaxable); }},
        {"not_taxable 2", R"({"not_taxable":2})", [](const ShopOptions& o) { EXPECT_FALSE(o.notTaxable); }},
        {"looping missing", R"({})", [](const ShopOptions& o) { EXPECT_EQ(o.notificationLoopingCount, -1); }},
        {"looping 0", R"({"notificationLoopingCount":0})",
         [](const ShopOptions& o) { EXPECT_EQ(o.notificationLoopingCount, 0); }},
        {"looping 5", R"({"notificationLoopingCount":5})",
         [](const ShopOptions& o) { EXPECT_EQ(o.notificationLoopingCount, 3); }},
        {"looping -1", R"({"notificationLoopingCount":-1})",
         [](const ShopOptions& o) { EXPECT_EQ(o.notificationLoopingCount, -1); }},
        {"looping \"abc\"", R"({"notificationLoopingCount":"abc"})",
         [](const ShopOptions& o) { EXPECT_EQ(o.notificationLoopingCount, -1); }},
        {"scan modes missing", R"({})",
         [](const ShopOptions& o) {
             EXPECT_EQ(o.orderPaymentScanModes, QStringList{QStringLiteral("prepaid")});
         }},
        {"scan modes empty list", R"({"order_payment_scan_modes":[]})",
         [](const ShopOptions& o) { EXPECT_TRUE(o.orderPaymentScanModes.isEmpty()); }},
        {"tax_percent null", R"({"tax_percent":null})",
         [](const ShopOptions& o) { EXPECT_EQ(o.taxPercent, QString()); }},
        {"tax_percent \"null\"", R"({"tax_percent":"null"})",
         [](const ShopOptions& o) { EXPECT_EQ(o.taxPercent, QString()); }},
        {"tax_percent 12", R"({"tax_percent":12})",
         [](const ShopOptions& o) { EXPECT_EQ(o.taxPercent, QStringLiteral("12")); }},
        {"a bool from \"yes\"", R"({"hideQuickAddTableButton":"yes"})",
         [](const ShopOptions& o) { EXPECT_FALSE(o.hideQuickAddTableButton); }},
        {"an int as text", R"({"item_per_row_dual":"5"})",
         [](const ShopOptions& o) { EXPECT_EQ(o.itemPerRowDual, 5); }},
        {"an unreadable int keeps its default", R"({"item_per_row_dual":"many"})",
         [](const ShopOptions& o) { EXPECT_EQ(o.itemPerRowDual, 3); }},
        {"a nullable int stays null", R"({"fast_payment":null})",
         [](const ShopOptions& o) { EXPECT_FALSE(o.fastPayment.has_value()); }},
        {"fund ids as comma text", R"({"auto_invoice_fund_ids":"4,5"})",
         [](const ShopOptions& o) { EXPECT_EQ(o.autoInvoiceFundIds, (QList<qint64>{4, 5})); }},
        {"fund ids missing stay null", R"({})",
         [](const ShopOptions& o) { EXPECT_FALSE(o.autoInvoiceFundIds.has_value()); }},
        {"sale channel ids as JSON text", R"({"lstCurrentIdSaleChannel":"[\"1\",\"2\"]"})",
         [](const ShopOptions& o) {
             EXPECT_EQ(o.lstCurrentIdSaleChannel, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
         }},
        {"warning numbers missing", R"({})",
         [](const ShopOptions& o) { EXPECT_EQ(o.warningNumberEInvoice, QStringLiteral("[0,0,0]")); }},
        {"exchange rate missing", R"({})",
         [](const ShopOptions& o) { EXPECT_EQ(o.eInvoiceCurrencyExchangeRate, 1.0); }},
        {"kitchen template config missing stays null", R"({})",
         [](const ShopOptions& o) { EXPECT_FALSE(o.kitchenPrintTemplateConfig.has_value()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(ShopOptions::fromJson(shopJson(c.json)));
    }
}

TEST(ShopOptionsJson, TheScalePrefixKeyIsOneDottedKeyNotAPath) {
    const ShopOptions nested =
        ShopOptions::fromJson(shopJson(R"({"weighing_scales":{"prefix":"20"}})"));
    EXPECT_EQ(nested.prefixElectricScale, QString());
    const ShopOptions dotted = ShopOptions::fromJson(shopJson(R"({"weighing_scales.prefix":20})"));
    EXPECT_EQ(dotted.prefixElectricScale, QStringLiteral("20"));
}

TEST(ShopOptionsJson, CopyKeepsWhatItIsNotGivenAndNeverClearsAField) {
    ShopOptions options = ShopOptions::fromJson(shopJson(R"({"fast_payment":1,"show_warehouse":1})"));
    EXPECT_EQ(options.copyWith(ShopOptions::Changes{}), options);
    const ShopOptions copy = options.copyWith([](ShopOptions::Changes& c) {
        c.showWarehouse = 0;
        c.timebaseOtpSecretKey = QStringLiteral("K");
        ShiftInventoryDto line;
        line.productId = 4;
        line.productName = QStringLiteral("Milk");
        c.inventorySetup = QList<ShiftInventoryDto>{line};
    });
    EXPECT_EQ(copy.fastPayment, 1);
    EXPECT_EQ(copy.showWarehouse, 0);
    EXPECT_EQ(copy.timebaseOtpSecretKey, QStringLiteral("K"));
    EXPECT_EQ(copy.inventorySetup,
              QStringLiteral(R"([{"id":4,"prestock":null,"endstock":null,"name":"Milk",)"
                             R"("actual_stock":null,"unit_name":null,"inventoryUnitId":null,"sales":null}])"));
    EXPECT_EQ(copy.id, 1);
}

TEST(ShopOptionsJson, EqualityLeavesOutOnlyTheId) {
    ShopOptions a;
    ShopOptions b;
    b.id = 7;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    // A changed kitchen-ticket template is a changed setting: readers that compare records to
    // decide whether to redraw must see it.
    b.kitchenPrintTemplateConfig = QStringLiteral(R"({"useTableView":"1"})");
    EXPECT_NE(a, b);
    b = a;
    b.autoInvoiceFundIds = QList<qint64>{1};
    EXPECT_NE(a, b);
}

class ShopOptionsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        database_ = std::make_shared<AppDatabase>(store_);
        secrets_ = std::make_shared<SecretStore>(dir_.path() + "/secret.key");
        local_ = std::make_unique<SettingLocalImpl>(database_, secrets_);
    }

    // The raw value of one stored column of the single row.
    QString storedText(const char* column) {
        store::Statement s(store_->handle(),
                           std::string("SELECT \"") + column + "\" FROM \"ShopOptions\"");
        return s.step() ? s.columnText(0) : QString();
    }

    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<SecretStore> secrets_;
    std::unique_ptr<SettingLocalImpl> local_;
};

TEST_F(ShopOptionsStoreTest, ARecordWithEveryFieldSetComesBackWhole) {
    const ShopOptions record = ShopOptions::fromJson(Json::parse(kShopOptionsEveryFieldSet));
    for (const auto& field : ShopOptions::storeEntity().fields) {
        if (field.id == 1) continue;
        EXPECT_FALSE(field.equal(record, shopDefaults())) << field.name << " is still its default";
    }
    EXPECT_EQ(local_->insertShopOption(record), 1);
    // A fresh source: nothing remembered in memory.
    SettingLocalImpl fresh(database_, secrets_);
    const std::optional<ShopOptions> read = fresh.getShopOption();
    ASSERT_TRUE(read.has_value());
    for (const auto& field : ShopOptions::storeEntity().fields) {
        EXPECT_TRUE(field.equal(*read, record)) << field.name;
    }
    EXPECT_EQ(database_->box<ShopOptions>().count(), 1);
}

TEST_F(ShopOptionsStoreTest, TheDatabaseFilesHoldNoClearSecret) {
    const ShopOptions record = ShopOptions::fromJson(Json::parse(kShopOptionsEveryFieldSet));
    local_->insertShopOption(record);
    EXPECT_TRUE(SecretStore::isProtected(storedText("timebaseOtpSecretKey")));
    store_->checkForExternalChanges();
    QByteArray bytes;
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(store_->databasePath() + suffix);
        if (file.open(QIODevice::ReadOnly)) bytes += file.readAll();
    }
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains(kShopOptionsFixtureSecret));
    // Another key cannot open it: the secret is then empty, never the protected text.
    SettingLocalImpl otherKey(database_, std::make_shared<SecretStore>(dir_.path() + "/other.key"));
    EXPECT_EQ(otherKey.getShopOption()->timebaseOtpSecretKey, QString());
}

TEST_F(ShopOptionsStoreTest, AnOlderClearSecretIsReadAndProtectedAtTheNextWrite) {
    local_->insertShopOption(ShopOptions{});
    store::Statement update(store_->handle(),
                            "UPDATE \"ShopOptions\" SET \"timebaseOtpSecretKey\" = 'OLDCLEARKEY'");
    update.run();
    ShopOptions read = *local_->getShopOption();
    EXPECT_EQ(read.timebaseOtpSecretKey, QStringLiteral("OLDCLEARKEY"));
    local_->insertShopOption(read);
    EXPECT_TRUE(SecretStore::isProtected(storedText("timebaseOtpSecretKey")));
    EXPECT_EQ(local_->getShopOption()->timebaseOtpSecretKey, QStringLiteral("OLDCLEARKEY"));
}

TEST_F(ShopOptionsStoreTest, APropertyTheRowLacksReadsItsDefault) {
    local_->insertShopOption(ShopOptions{});
    // A row written before these properties existed holds nothing in their columns.
    store::Statement update(store_->handle(),
                            "UPDATE \"ShopOptions\" SET \"itemPerRowDual\" = NULL, "
                            "\"currencyUnit\" = NULL, \"orderPaymentScanModes\" = NULL, "
                            "\"warningNumberEInvoice\" = NULL");
    update.run();
    const ShopOptions read = *local_->getShopOption();
    EXPECT_EQ(read.itemPerRowDual, 3);
    EXPECT_EQ(read.currencyUnit, QStringLiteral("đ"));
    EXPECT_EQ(read.orderPaymentScanModes, QStringList{QStringLiteral("prepaid")});
    EXPECT_EQ(read.warningNumberEInvoice, QStringLiteral("[0,0,0]"));
}

TEST_F(ShopOptionsStoreTest, ARecordWithoutItsOwnIdIsRefused) {
    ShopOptions options;
    options.id = 0;
    EXPECT_THROW(local_->insertShopOption(options), std::invalid_argument);
    EXPECT_FALSE(local_->getShopOption().has_value());
}

}  // namespace
