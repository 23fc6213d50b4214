#include "domain/asset_use_case.h"
#include "domain/print_template_config_use_case.h"
#include "domain/table_use_case.h"

#include "data/base_param.h"
#include "data/entities/fund/asset.h"
#include "data/entities/printing/print_template_config.h"
#include "data/fund/asset_repository.h"
#include "data/printing/print_template_config_repository.h"
#include "data/store/box.h"
#include "data/table/server_list.h"
#include "data/table/table_repository.h"
#include "network/error_handler.h"

#include "config_cloud_fixture.h"
#include "sync_wait.h"

namespace {

// Print templates, funds and the table QR link against the demo shop: templates 4001 (default
// payment, kind 1), 4002 (payment) and 4003 (default kitchen, kind 3); funds 5001 cash, 5002 bank
// with VietQR, 5003 MoMo, 5004 points, in two groups.
class TemplateAssetUseCaseTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        templates_ = std::make_unique<PrintTemplateConfigUseCase>(
            std::make_shared<PrintTemplateConfigRepositoryImpl>(
                std::make_shared<PrintTemplateConfigRemoteImpl>(clientSource()),
                std::make_shared<PrintTemplateConfigLocalImpl>(database_),
                [] { return QStringLiteral("2.4.0"); }));
        assets_ = std::make_unique<AssetUseCase>(std::make_shared<AssetRepositoryImpl>(
            std::make_shared<AssetRemoteImpl>(clientSource()),
            std::make_shared<AssetLocalImpl>(database_)));
    }

    std::int64_t templateRows() { return store_->box<PrintTemplateConfig>().count(); }
    std::int64_t assetRows() { return store_->box<Asset>().count(); }
    std::int64_t groupRows() { return store_->box<AssetGroup>().count(); }

    std::unique_ptr<PrintTemplateConfigUseCase> templates_;
    std::unique_ptr<AssetUseCase> assets_;
};

TEST_F(TemplateAssetUseCaseTest, TemplateSyncFillsTheBoxAndSelectsByKind) {
    syncWait(templates_->syncPrintTemplateConfig());
    EXPECT_EQ(lastRequest().method, QStringLiteral("GET"));
    EXPECT_EQ(lastRequest().query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    EXPECT_TRUE(lastRequest().body.isEmpty());
    EXPECT_EQ(templateRows(), 3);
    EXPECT_EQ(templates_->getConfig(1)->templateConfigId, 4001);
    EXPECT_EQ(templates_->getConfigs(1).size(), 2);
    EXPECT_EQ(templates_->getConfig(3)->settingName, QStringLiteral("Phiếu bếp"));

    // Only default, Vietnamese templates of service kind 1 are selected.
    for (const PrintTemplateConfig& config : templates_->getConfigs(1)) {
        store_->box<PrintTemplateConfig>().put(config.copyWith(std::nullopt, 0));
    }
    EXPECT_FALSE(templates_->getConfig(1).has_value());
    EXPECT_EQ(templates_->getConfigs(1).size(), 2);
    for (const PrintTemplateConfig& config : templates_->getConfigs(1)) {
        PrintTemplateConfig other = config.copyWith(std::nullopt, std::nullopt);
        other.langCode.reset();
        store_->box<PrintTemplateConfig>().put(other);
    }
    EXPECT_TRUE(templates_->getConfigs(1).isEmpty());
    EXPECT_EQ(templateRows(), 3);
}

TEST_F(TemplateAssetUseCaseTest, TemplateSyncOutcomesPerAnswer) {
    struct Case {
        const char* name;
        std::optional<Json> data;
        bool throws;
        std::int64_t rows;
    };
    const Case cases[] = {
        {"empty list empties", Json::array(), false, 0},
        {"no list keeps", Json::object(), true, 3},
        {"server failure keeps", std::nullopt, true, 3},
        {"a template without id skipped",
         Json::parse(R"([{"id":7,"typeTemplate":1},{"settingName":"no id"},{"id":"x"},{"id":"8"}])"),
         false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        syncWait(templates_->syncPrintTemplateConfig());
        ASSERT_EQ(templateRows(), 3);
        failNext(QStringLiteral("/api/print_template_app_configs"), c.data);
        if (c.throws) {
            EXPECT_ANY_THROW(syncWait(templates_->syncPrintTemplateConfig()));
        } else {
            syncWait(templates_->syncPrintTemplateConfig());
        }
        EXPECT_EQ(templateRows(), c.rows);
    }
}

TEST_F(TemplateAssetUseCaseTest, TemplateEditsGoToTheServerFirstAndMirrorIntoTheBox) {
    syncWait(templates_->syncPrintTemplateConfig());
    PrintTemplateConfig config = *templates_->getConfig(1);
    config.version = 7;
    config.langCode.reset();
    config.settingName = QStringLiteral("Hóa đơn mới");
    const PrintTemplateConfig updated = syncWait(templates_->updateTemplate(config));
    EXPECT_EQ(lastRequest().method, QStringLiteral("PATCH"));
    EXPECT_EQ(lastRequest().path, QStringLiteral("/api/print_template_app_configs/4001"));
    const Json body = lastRequest().json();
    EXPECT_EQ(body["langCode"], "vi");
    EXPECT_EQ(body["version"], 1);
    EXPECT_EQ(body["version_app"], "2.4.0");
    EXPECT_EQ(body["shop_id"], shopId_);
    EXPECT_TRUE(updated.id.has_value());
    EXPECT_EQ(updated.settingName, QStringLiteral("Hóa đơn mới"));
    EXPECT_EQ(templateRows(), 3);  // replaced, not added

    PrintTemplateConfig fresh = config;
    fresh.settingName = QStringLiteral("Tạm tính");
    fresh.type = 2;
    fresh.isDefault = 1;
    const PrintTemplateConfig created = syncWait(templates_->createNewTemplateConfig(fresh));
    EXPECT_EQ(lastRequest().method, QStringLiteral("POST"));
    EXPECT_EQ(created.templateConfigId, 4101);
    EXPECT_EQ(templates_->getConfig(2)->settingName, QStringLiteral("Tạm tính"));

    EXPECT_TRUE(syncWait(templates_->deleteTemplate(4101)));
    EXPECT_EQ(lastRequest().method, QStringLiteral("DELETE"));
    EXPECT_EQ(lastRequest().query.toString(), QStringLiteral("shop_id=%1&locale=vi").arg(shopId_));
    EXPECT_EQ(templateRows(), 4);  // the server only
    EXPECT_EQ(templates_->deleteTemplateLocal(4101), 1);
    EXPECT_EQ(templateRows(), 3);

    // A failure or an answer without an object stores nothing.
    failNext(QStringLiteral("/api/print_template_app_configs"), std::nullopt);
    EXPECT_THROW(syncWait(templates_->createNewTemplateConfig(fresh)), ErrorHandler);
    failNext(QStringLiteral("/api/print_template_app_configs"), Json::array());
    EXPECT_THROW(syncWait(templates_->createNewTemplateConfig(fresh)), ServerListFormatError);
    EXPECT_EQ(templateRows(), 3);
}

TEST_F(TemplateAssetUseCaseTest, FundSyncsFillBothBoxesAndKeepTheProviderSettings) {
    syncWait(assets_->syncAssets());
    EXPECT_EQ(lastRequest().path, QStringLiteral("/api/getListAsset"));
    EXPECT_EQ(lastRequest().json().dump(), generalBody(R"(,"parent_flg":0)"));
    EXPECT_EQ(assetRows(), 4);
    EXPECT_EQ(assets_->loadAssetsByType(0).size(), 1);
    EXPECT_FALSE(assets_->loadAssetById(999).has_value());
    const Asset momo = *assets_->loadAssetById(5003);
    EXPECT_TRUE(momo.needPaymentProcess());
    EXPECT_TRUE(momo.eWalletInfo.has_value());
    EXPECT_TRUE(assets_->loadAssetById(5002)->needPaymentProcess());  // bank with VietQR
    EXPECT_FALSE(assets_->loadAssetById(5001)->needPaymentProcess());

    syncWait(assets_->syncAssetsGroup());
    EXPECT_EQ(lastRequest().json().dump(), generalBody(R"(,"parent_flg":0,"asset_group_flg":true)"));
    const QList<AssetGroup> groups = assets_->getAllAssetsGroupDB();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[1].assetGroupId, 2);
    EXPECT_EQ(groups[1].assets().size(), 2);
}

TEST_F(TemplateAssetUseCaseTest, FundSyncOutcomesPerAnswer) {
    struct Case {
        const char* name;
        std::optional<Json> data;
        bool throws;
        std::int64_t funds;
        std::int64_t groups;
    };
    const Case cases[] = {
        {"empty list empties", Json::array(), false, 0, 0},
        {"no list keeps", Json("text"), true, 4, 2},
        {"null data keeps", Json(), true, 4, 2},
        {"server failure keeps", std::nullopt, true, 4, 2},
        {"a bad item skipped", Json::parse(R"([{"id":1,"name":"A"},"oops",7,{"id":2}])"), false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        syncWait(assets_->syncAssets());
        syncWait(assets_->syncAssetsGroup());
        failNext(QStringLiteral("/api/getListAsset"), c.data);
        failNext(QStringLiteral("/api/getListAsset"), c.data);
        if (c.throws) {
            EXPECT_ANY_THROW(syncWait(assets_->syncAssets()));
            EXPECT_ANY_THROW(syncWait(assets_->syncAssetsGroup()));
        } else {
            syncWait(assets_->syncAssets());
            syncWait(assets_->syncAssetsGroup());
        }
        EXPECT_EQ(assetRows(), c.funds);
        EXPECT_EQ(groupRows(), c.groups);
    }
}

TEST_F(TemplateAssetUseCaseTest, FundEditsChangeOnlyTheServer) {
    syncWait(assets_->syncAssets());
    EXPECT_TRUE(syncWait(assets_->checkAsset(5003)));
    EXPECT_EQ(lastRequest().json().dump(), generalBody(R"(,"id":5003)"));
    EXPECT_FALSE(syncWait(assets_->checkAsset(5001)));
    for (const Json& data : {Json("1"), Json(1.0), Json(true)}) {
        failNext(QStringLiteral("/api/ewalletSettings/checkAsset"), data);
        EXPECT_TRUE(syncWait(assets_->checkAsset(5001))) << data.dump();
    }
    failNext(QStringLiteral("/api/ewalletSettings/checkAsset"), Json(2));
    EXPECT_FALSE(syncWait(assets_->checkAsset(5003)));

    AssetParam param;
    param.name = QStringLiteral("Két sắt");
    EXPECT_TRUE(syncWait(assets_->newAsset(param)));
    EXPECT_EQ(syncWait(assets_->getAllAssets()).size(), 5);
    EXPECT_TRUE(syncWait(assets_->deleteAsset(5001)));
    EXPECT_EQ(assetRows(), 4);  // the box waits for the next sync
    local_cloud::CloudFault refused;
    refused.errorCode = 3;
    cloud_.failNext(QStringLiteral("/api/updateAsset"), refused);
    param.assetId = 5002;
    EXPECT_THROW(syncWait(assets_->updateAsset(param)), ErrorHandler);
}

TEST_F(TemplateAssetUseCaseTest, TheTableQrLinkComesFromTheQueryAndAnUnusableUrlIsNone) {
    TableUseCase tables(std::make_shared<TableRepositoryImpl>(
        std::make_shared<TableRemoteImpl>(clientSource()), std::make_shared<TableLocalImpl>(database_)));
    GetTableQrCodeParam param(1001, 8);
    param.tableName = QStringLiteral("Bàn 1");
    param.type = QStringLiteral("at_the_table");
    const std::optional<QString> url = syncWait(tables.getTableQrCode(param));
    ASSERT_TRUE(url.has_value());
    EXPECT_TRUE(url->contains(QStringLiteral("/table/1001")));
    EXPECT_EQ(lastRequest().method, QStringLiteral("GET"));
    const QUrlQuery& query = lastRequest().query;
    EXPECT_EQ(query.queryItemValue(QStringLiteral("shop_id")), QString::number(shopId_));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("table_name"), QUrl::FullyDecoded),
              QStringLiteral("Bàn 1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("template_id")), QStringLiteral("8"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("type")), QStringLiteral("at_the_table"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("locale")));
    for (const Json& data : {Json::object(), Json{{"url", "null"}}, Json{{"url", nullptr}}, Json("x")}) {
        failNext(QStringLiteral("/api/sale-channels/qrcode/online-store"), data);
        EXPECT_FALSE(syncWait(tables.getTableQrCode(param)).has_value()) << data.dump();
    }
}

}  // namespace
