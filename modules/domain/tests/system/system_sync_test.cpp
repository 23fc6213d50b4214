#include "system_fixture.h"

#include "common/di/service_locator.h"
#include "common/secret_store.h"
#include "data/setting/setting_local.h"
#include "data/setting/setting_remote.h"
#include "data/setting/setting_repository.h"
#include "data/system/system_params.h"
#include "domain/setting_use_case.h"
#include "domain/sync_change_push.h"
#include "domain/system/sync_owners.h"
#include "common/completer.h"
#include "network/error_handler.h"

namespace {

class SystemSyncTest : public SystemFixture {
protected:
    void TearDown() override {
        ServiceLocator::instance().unregister<SettingUseCase>();
        ServiceLocator::instance().unregister<CommissionDetailsSync>();
        ServiceLocator::instance().unregister<CustomerGroupSync>();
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

TEST_F(SystemSyncTest, TheSharedKeyKindRunsTheKeyDownloadAndAnEmptyAnswerKeepsTheStoredKey) {
    ServiceLocator::instance().registerSingleton<SystemUseCase>(useCase_);
    const SyncOperation sync = useCase_->handleSyncNotification(SyncDataType::keyZentilShard);
    ASSERT_TRUE(sync);
    run(sync());
    EXPECT_EQ(stored_.value(QStringLiteral("zentilSharedKey")), QStringLiteral("demo-zentil-shared-key"));
    EXPECT_EQ(lastRequest().json().dump(), R"({"shop_id":)" + std::to_string(shopId_) + "}");

    // An answer without a key would leave the wallet without one.
    failNext(QStringLiteral("/api/momoGetKeyZentilShared"), Json());
    run(useCase_->syncZentilSharedKey());
    EXPECT_EQ(stored_.value(QStringLiteral("zentilSharedKey")), QStringLiteral("demo-zentil-shared-key"));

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

TEST(SystemSyncDispatch, EveryKindCallsForTheDownloadOfItsOwner) {
    using T = SyncDataType;
    const std::vector<std::pair<T, const char*>> table = {
        {T::employeeGroup, "StaffUseCase.syncStaffGroup"},
        {T::paymentMethod, "AssetUseCase.syncAssets"},
        {T::moneyFundGroup, "AssetUseCase.syncAssetsGroup"},
        {T::unit, "UnitUseCase.syncUnits"},
        {T::orderType, nullptr},
        {T::productGroup, "CategoryUseCase.syncCategories"},
        {T::listInventory, nullptr},
        {T::historyShift, "ShiftUseCase.syncRecentlyShifts"},
        {T::product, "ProductUseCase.syncProductsAndStock"},
        {T::area, "AreaUseCase.syncAreas"},
        {T::table, "TableUseCase.syncTables"},
        {T::shopSetting, "ShopBranchUseCase.syncAgencySetting"},
        {T::employee, "StaffUseCase.syncStaff"},
        {T::orderStatus, "OrderUseCase.syncOrderStatus"},
        {T::workShift, "ShiftUseCase.syncShiftWorkingHours"},
        {T::printTemplate, "PrintTemplateConfigUseCase.syncPrintTemplateConfig"},
        {T::printSetting, "SettingUseCase.syncShopOptions"},
        {T::commission, "CommissionDetailsSync.syncCommissionDetails"},
        {T::promotion, "PromotionUseCase.syncPromotions"},
        {T::printTemplateForm, nullptr},
        {T::saleSetting, "SettingUseCase.syncShopOptions"},
        {T::staffCollaborator, "StaffCollaboratorPartnerUseCase.syncStaffCollaboratorPartners"},
        {T::customerGroup, "CustomerGroupSync.syncCustomerGroup"},
        {T::menu, "SettingUseCase.syncMenus"},
        {T::treatmentCard, nullptr},
        {T::printerSetting, "SettingUseCase.syncShopOptions"},
        {T::saleChannel, "SettingUseCase.syncSaleChannel"},
        {T::saleDevice, "ShopDeviceUseCase.syncShopDevices"},
        {T::rolePermission, "LoginUseCase.syncPermission"},
        {T::decentralization, nullptr},
        {T::invoiceSetting, "SettingUseCase.syncEInvoiceSetting"},
        {T::deviceOptions, "ShopDeviceUseCase.syncDeviceOptions"},
        {T::shopLogo, nullptr},
        {T::deviceInformation, nullptr},
        {T::webOrderSetting, nullptr},
        {T::keyZentilShard, "SystemUseCase.syncZentilSharedKey"},
    };
    ASSERT_EQ(table.size(), 36u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& [type, name] = table[i];
        SCOPED_TRACE(enumName(type).data());
        EXPECT_EQ(enumId(type), std::int64_t(i + 1));  // the id is the place in the list
        EXPECT_EQ(SystemUseCase::syncDownloadName(type),
                  name ? std::optional<QString>(QString::fromLatin1(name)) : std::nullopt);
    }
}

// A download that runs until the test lets it end.
class GatedCommission : public CommissionDetailsSync {
public:
    QCoro::Task<void> syncCommissionDetails() override {
        Completer<void> gate;
        gates.push_back(gate);
        co_await gate.future();
    }
    std::vector<Completer<void>> gates;
};

class CountedCustomerGroups : public CustomerGroupSync {
public:
    QCoro::Task<void> syncCustomerGroup() override {
        ++runs;
        co_return;
    }
    int runs = 0;
};

TEST_F(SystemSyncTest, NoticesDuringADownloadAskForOneMoreRunNotForASecondBesideIt) {
    auto owner = std::make_shared<GatedCommission>();
    ServiceLocator::instance().registerSingleton<CommissionDetailsSync>(owner);

    QCoro::Task<void> first = useCase_->handleSyncNotification(SyncDataType::commission)();
    ASSERT_EQ(owner->gates.size(), 1u);
    // Two more notices, each with its own operation, while the first download runs.
    QCoro::Task<void> second = useCase_->handleSyncNotification(SyncDataType::commission)();
    QCoro::Task<void> third = useCase_->handleSyncNotification(SyncDataType::commission)();
    EXPECT_EQ(owner->gates.size(), 1u);

    owner->gates[0].complete();
    ASSERT_EQ(owner->gates.size(), 2u);  // the one further run, for both waiting notices
    EXPECT_FALSE(second.isReady());
    owner->gates[1].complete();
    run(std::move(first));
    run(std::move(second));
    run(std::move(third));
    EXPECT_EQ(owner->gates.size(), 2u);

    // Once idle, the next notice starts a download of its own at once.
    QCoro::Task<void> later = useCase_->handleSyncNotification(SyncDataType::commission)();
    ASSERT_EQ(owner->gates.size(), 3u);
    owner->gates[2].complete();
    run(std::move(later));
}

TEST_F(SystemSyncTest, KindsSharingADownloadInOnePushStartItOnce) {
    registerSettings();
    auto groups = std::make_shared<CountedCustomerGroups>();
    ServiceLocator::instance().registerSingleton<CustomerGroupSync>(groups);

    const QList<SyncOperation> operations = useCase_->handleSyncNotifications(
        {SyncDataType::printSetting, SyncDataType::customerGroup, SyncDataType::orderType,
         SyncDataType::saleSetting, SyncDataType::printerSetting, SyncDataType::customerGroup});
    ASSERT_EQ(operations.size(), 2);
    // Without a signed-in shop the server refuses the settings; that it was asked once counts.
    EXPECT_ANY_THROW(run(operations[0]()));
    run(operations[1]());
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/getShopOption")).size(), 1u);
    EXPECT_EQ(groups->runs, 1);
}

}  // namespace
