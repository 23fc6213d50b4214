#include "system_fixture.h"

#include "common/di/service_locator.h"
#include "common/secret_store.h"
#include "data/setting/setting_local.h"
#include "data/setting/setting_remote.h"
#include "data/setting/setting_repository.h"
#include "data/system/system_params.h"
#include "domain/setting_use_case.h"
#include "domain/sync_change_push.h"
#include "network/error_handler.h"

namespace {

class SystemSyncTest : public SystemFixture {
protected:
    void TearDown() override {
        ServiceLocator::instance().unregister<SettingUseCase>();
        ServiceLocator::instance().unregister<SystemUseCase>();
        SystemFixture::TearDown();
    }

    void registerSettings() {
        auto repository = std::make_shared<SettingRepositoryImpl>(
            std::make_shared<SettingRemoteImpl>(clientSource()),
            std::make_shared<SettingLocalImpl>(database_,
                                               std::make_shared<SecretStore>(dir_.path() + "/key")));
        ServiceLocator::instance().registerSingleton<SettingUseCase>(
            std::make_shared<SettingUseCase>(repository));
    }
};

TEST_F(SystemSyncTest, KindsWithoutADownloadOfTheirOwnOrWithoutAnOwnerYieldNoOperation) {
    registerSettings();
    const SyncDataType none[] = {
        SyncDataType::orderType,         SyncDataType::listInventory,
        SyncDataType::printTemplateForm, SyncDataType::treatmentCard,
        SyncDataType::decentralization,  SyncDataType::shopLogo,
        SyncDataType::deviceInformation, SyncDataType::webOrderSetting,
        // Owners that are not registered in the container (none in this test).
        SyncDataType::employee,          SyncDataType::commission,
        SyncDataType::customerGroup,
    };
    for (const SyncDataType type : none) {
        SCOPED_TRACE(enumName(type).data());
        EXPECT_FALSE(useCase_->handleSyncNotification(type));
    }
    EXPECT_FALSE(useCase_->handleSyncNotification(std::optional<SyncDataType>()));
    EXPECT_TRUE(useCase_->handleSyncNotification(SyncDataType::menu));
}

TEST_F(SystemSyncTest, TheThreeSettingsKindsEachDownloadTheShopSettingsFromTheOwnerRegisteredAtTheCall) {
    // Registered after the use case was made: the owner is looked up when the kind is asked.
    registerSettings();
    std::vector<SyncOperation> operations;
    for (const SyncDataType type :
         {SyncDataType::printSetting, SyncDataType::saleSetting, SyncDataType::printerSetting}) {
        operations.push_back(useCase_->handleSyncNotification(type));
        ASSERT_TRUE(operations.back());
    }
    // Without a signed-in shop the server refuses the download; that it was asked is the point.
    for (const SyncOperation& operation : operations) {
        EXPECT_ANY_THROW(run(operation()));
    }
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/getShopOption")).size(), 3u);
}

TEST_F(SystemSyncTest, TheSharedKeyKindRunsTheKeyDownloadAndAnEmptyAnswerOverwritesTheStoredKey) {
    ServiceLocator::instance().registerSingleton<SystemUseCase>(useCase_);
    const SyncOperation sync = useCase_->handleSyncNotification(SyncDataType::keyZentilShard);
    ASSERT_TRUE(sync);
    run(sync());
    EXPECT_EQ(stored_.value(QStringLiteral("zentilSharedKey")), QStringLiteral("demo-zentil-shared-key"));
    EXPECT_EQ(lastRequest().json().dump(), R"({"shop_id":)" + std::to_string(shopId_) + "}");

    failNext(QStringLiteral("/api/momoGetKeyZentilShared"), Json());
    run(useCase_->syncZentilSharedKey());
    EXPECT_EQ(stored_.value(QStringLiteral("zentilSharedKey"), QStringLiteral("unset")), QString());

    // A failed download leaves the stored key as it was.
    stored_.insert(QStringLiteral("zentilSharedKey"), QStringLiteral("kept"));
    failNext(QStringLiteral("/api/momoGetKeyZentilShared"), std::nullopt);
    EXPECT_THROW(run(useCase_->syncZentilSharedKey()), ErrorHandler);
    EXPECT_EQ(stored_.value(QStringLiteral("zentilSharedKey")), QStringLiteral("kept"));
}

TEST_F(SystemSyncTest, APushNamesTheKindByIdAndTheSenderByItsTokenOrNull) {
    EXPECT_EQ(enumId(SyncDataType::employeeGroup), 1);
    EXPECT_EQ(enumId(SyncDataType::keyZentilShard), 36);

    run(useCase_->pushSyncDataByType(PushSyncDataParam{SyncDataType::product}));
    EXPECT_EQ(lastRequest().path, QStringLiteral("/api/pushSyncDataByType"));
    EXPECT_EQ(lastRequest().json().dump(),
              generalBody(R"(,"push_type":9,"all_shop":0,"not_push_for_id":null)"));

    SyncChangePush::setPushTokenSource([]() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("device-token");
    });
    repository_->setPushTokenSource([] { return SyncChangePush::pushToken(); });
    run(useCase_->pushSyncDataByType(PushSyncDataParam{SyncDataType::table}));
    SyncChangePush::setPushTokenSource({});
    EXPECT_EQ(lastRequest().json().dump(),
              generalBody(R"(,"push_type":11,"all_shop":0,"not_push_for_id":"device-token")"));
}

TEST_F(SystemSyncTest, APushRefusedByTheTransportFailsWithCode500AndTheServerAnswer) {
    failNext(QStringLiteral("/api/pushSyncDataByType"), std::nullopt);
    try {
        run(useCase_->pushSyncDataByType(PushSyncDataParam{SyncDataType::product}));
        FAIL() << "the push should fail";
    } catch (const ErrorHandler& error) {
        EXPECT_EQ(error.failure.errorCode, 500);
        EXPECT_TRUE(error.failure.errorMessage.contains(QLatin1Char('\n')));
        EXPECT_TRUE(error.failure.errorMessage.contains(QStringLiteral("Scripted failure")))
            << error.failure.errorMessage.toStdString();
    }
    // A server that answers with its own error code is no transport failure: it passes as is.
    local_cloud::CloudFault refused;
    refused.errorCode = 42;
    cloud_.failNext(QStringLiteral("/api/pushSyncDataByType"), refused);
    try {
        run(useCase_->pushSyncDataByType(PushSyncDataParam{SyncDataType::product}));
        FAIL() << "the push should fail";
    } catch (const ErrorHandler& error) {
        EXPECT_EQ(error.failure.errorCode, 42);
    }
}

}  // namespace
