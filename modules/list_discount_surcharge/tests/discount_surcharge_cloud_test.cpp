#include "list_discount_surcharge/add_discount_surcharge_bloc.h"
#include "list_discount_surcharge/list_discount_surcharge_bloc.h"

#include "common/secret_store.h"
#include "common/sync/sync_data_type.h"
#include "data/base_param.h"
#include "config_cloud_fixture.h"
#include "data/setting/setting_local.h"
#include "data/setting/setting_remote.h"
#include "data/setting/setting_repository.h"
#include "discount_surcharge_fakes.h"
#include "domain/setting_use_case.h"
#include "sync_wait.h"

namespace {

// The preset screens on the real settings service, against local_cloud's demo shop.
class PresetCloudTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        SettingEnvironment environment;
        const std::int64_t shop = shopId_;
        environment.userShopId = [shop] { return std::optional<std::int64_t>(shop); };
        environment.currentShopId = environment.userShopId;
        environment.accountId = [] { return std::int64_t(2001); };
        environment.pushSyncChanges = [](SyncDataType) {};
        settings_ = std::make_unique<SettingUseCase>(
            std::make_shared<SettingRepositoryImpl>(
                std::make_shared<SettingRemoteImpl>(clientSource()),
                std::make_shared<SettingLocalImpl>(
                    database_, std::make_shared<SecretStore>(dir_.path() + "/key"))),
            std::move(environment));
        branch_.shopId = shopId_;
        env_.fetchShopOptions = [this](std::int64_t id) -> QCoro::Task<ShopOptions> {
            co_return co_await settings_->getShopOptions(BaseParam(id));
        };
        env_.updateShopOptions = [this](Json changes) -> QCoro::Task<void> {
            co_await settings_->updateShopOptions(std::move(changes));
        };
        env_.saveShopOptions = [this](const std::function<ShopOptions(const ShopOptions&)>& edit) {
            settings_->saveShopOptions(edit);
        };
        env_.currentShopId = [shop] { return std::optional<std::int64_t>(shop); };
        env_.fetchAssets = [](std::int64_t) -> QCoro::Task<QList<Asset>> { co_return QList<Asset>(); };
        env_.newLocalId = [] { return QStringLiteral("NEW"); };
        env_.showToastSuccess = [this](const QString& t) { toasts_.push_back(t); };
        env_.showToastError = [this](const QString& t) { toasts_.push_back(t); };
        env_.logError = [](std::exception_ptr) {};
    }

    void setServerDiscounts(const char* list) {
        Json options = cloud_.shopOptions(shopId_);
        options["list_discount"] = list;
        cloud_.setShopOptions(shopId_, options);
    }
    QStringList serverIds() {
        QStringList ids;
        const Json list = Json::parse(cloud_.shopOptions(shopId_)["list_discount"].get<std::string>());
        for (const Json& preset : list) ids << QString::fromStdString(preset["local_id"].get<std::string>());
        return ids;
    }
    void waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) presetDrain();
    }

    std::unique_ptr<SettingUseCase> settings_;
    DiscountSurchargeEnvironment env_;
    ShopBranch branch_;
    std::vector<QString> toasts_;
};

TEST_F(PresetCloudTest, AnAddedPresetJoinsWhatAnotherDeviceSavedMeanwhile) {
    setServerDiscounts(R"([{"type":0,"local_id":"A","name":"Sinh viên","value_percent":10}])");
    ListDiscountSurchargeBloc list(env_, branch_, DiscountSurchargeEnum::discount);
    list.add(ListDiscountSurchargeEvents::OnInit{});
    waitFor([&] { return !list.state().isLoading; });
    ASSERT_EQ(list.state().listDiscountSurcharge.size(), 1);

    setServerDiscounts(R"([{"type":0,"local_id":"A","name":"Sinh viên","value_percent":10},
                           {"type":0,"local_id":"B","name":"Khách quen","value_percent":5}])");
    AddDiscountSurchargeArgs args;
    args.listDiscountSurcharge = list.state().listDiscountSurcharge;
    args.shopBranch = branch_;
    AddDiscountSurchargeBloc form(env_, args);
    form.add(AddDiscountSurchargeEvents::OnInit{});
    waitFor([&] { return !form.state().isLoading; });
    form.nameText = QStringLiteral("Thứ hai vui vẻ");
    form.valueText = QStringLiteral("15");
    std::optional<QList<DischargeDto>> saved;
    form.add(AddDiscountSurchargeEvents::OnSave{[&](const QList<DischargeDto>& l) { saved = l; }});
    waitFor([&] { return saved.has_value(); });
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(serverIds(), (QStringList{"A", "B", "NEW"}));
    EXPECT_EQ(saved->size(), 3);
    EXPECT_EQ(settings_->getShopOptionsLocal().listDiscount,
              QString::fromStdString(cloud_.shopOptions(shopId_)["list_discount"].get<std::string>()));
    EXPECT_EQ(toasts_.back(), QStringLiteral("Thêm thành công"));
}

TEST_F(PresetCloudTest, ARefusedDeletionLeavesServerAndLocalCopyAsTheyWere) {
    setServerDiscounts(R"([{"type":0,"local_id":"A","name":"Sinh viên","value_percent":10}])");
    syncWait(settings_->syncShopOptions());
    const QString localBefore = settings_->getShopOptionsLocal().listDiscount;
    ListDiscountSurchargeBloc list(env_, branch_, DiscountSurchargeEnum::discount);
    list.add(ListDiscountSurchargeEvents::OnInit{});
    waitFor([&] { return !list.state().isLoading; });
    local_cloud::CloudFault refused;
    refused.status = 500;
    refused.skipHandler = true;
    cloud_.failNext(QStringLiteral("/api/updateShopOption"), refused);
    list.add(ListDiscountSurchargeEvents::DeleteDiscountSurcharge{list.state().listDiscountSurcharge[0]});
    waitFor([&] { return !toasts_.empty(); });
    EXPECT_EQ(toasts_, std::vector<QString>{"Đã có lỗi xảy ra"});
    EXPECT_EQ(serverIds(), QStringList{"A"});
    EXPECT_EQ(settings_->getShopOptionsLocal().listDiscount, localBefore);
    EXPECT_EQ(list.state().listDiscountSurcharge.size(), 1);
}

}  // namespace
