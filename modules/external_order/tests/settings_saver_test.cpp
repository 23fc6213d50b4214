#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "data/entities/shop/shop_options.h"
#include "external_order/external_order_settings_saver.h"
#include "sync_wait.h"

namespace {

class SettingsSaverTest : public ::testing::Test {
protected:
    ExternalOrderSettingsSaver saver() {
        ExternalOrderSettingsSaver::Environment env;
        env.maySetUpSales = [this] { return allowed_; };
        env.fetchServerOptions = [this]() -> QCoro::Task<ShopOptions> {
            ++fetches_;
            co_return server_;
        };
        env.updateShopOptions = [this](Json changes) -> QCoro::Task<void> {
            sent_.push_back(changes);
            co_return;
        };
        env.newOrderStatusId = [] { return std::optional<std::int64_t>(16); };
        return ExternalOrderSettingsSaver(std::move(env));
    }

    ShopOptions server_;
    bool allowed_ = true;
    int fetches_ = 0;
    std::vector<Json> sent_;
};

}  // namespace

TEST_F(SettingsSaverTest, AChannelEditIsAppliedToTheServersCurrentOptionsAndSendsOnlyItsKeys) {
    // Since the page loaded, another till switched the delivery channel off and set a print.
    server_.externalTypeConfig = QStringLiteral(
        R"([{"external_type":"delivery","is_enable":false,"print_when_confirm":1,"status_selected":[0]}])");
    server_.transferToPaymentScreen = true;
    server_.orderStatusAutomation = QStringLiteral(R"({"pickup":{"mode":2}})");
    ExternalOrderSettingsEdits edits;
    edits.statusSelected[ExternalType::pickup] = {0, 6};
    edits.timeRefreshExternalOrder = 10;
    EXPECT_EQ(syncWait(saver().saveChannelSettings(edits)), SettingsSaveOutcome::saved);
    ASSERT_EQ(sent_.size(), 1u);
    const Json& changes = sent_[0];
    EXPECT_EQ(changes.size(), 2u) << changes.dump();  // nothing else is written back
    EXPECT_EQ(changes.at("timeRefreshExternalOrder"), 10);
    const Json channels = Json::parse(changes.at("external_type_config").get<std::string>());
    ASSERT_EQ(channels.size(), 5u);
    EXPECT_EQ(channels[2]["external_type"], "pickup");
    EXPECT_EQ(channels[2]["status_selected"], Json::array({0, 6}));
    EXPECT_EQ(channels[3]["external_type"], "delivery");
    EXPECT_EQ(channels[3]["is_enable"], false);
    EXPECT_EQ(channels[3]["print_when_confirm"], 1);
}

TEST_F(SettingsSaverTest, WithoutTheSalesSetupRightNothingIsReadOrSent) {
    allowed_ = false;
    ExternalOrderSettingsEdits edits;
    edits.notificationLoopingCount = 0;
    EXPECT_EQ(syncWait(saver().saveChannelSettings(edits)), SettingsSaveOutcome::noPermission);
    EXPECT_EQ(syncWait(saver().saveAutomation(AppOrderSettings::defaults())),
              SettingsSaveOutcome::noPermission);
    EXPECT_EQ(fetches_, 0);
    EXPECT_TRUE(sent_.empty());
}

TEST_F(SettingsSaverTest, TheAutomationIsSentAloneAndTheLoopCountNormalised) {
    EXPECT_EQ(syncWait(saver().saveAutomation(AppOrderSettings::defaults())),
              SettingsSaveOutcome::saved);
    ExternalOrderSettingsEdits edits;
    edits.notificationLoopingCount = 2;
    EXPECT_EQ(syncWait(saver().saveChannelSettings(edits)), SettingsSaveOutcome::saved);
    EXPECT_EQ(syncWait(saver().saveChannelSettings({})), SettingsSaveOutcome::nothingToSave);
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[0].size(), 1u);
    EXPECT_EQ(sent_[0].at("order_status_automation").get<std::string>(),
              AppOrderSettings::defaults().toJsonText().toStdString());
    EXPECT_EQ(sent_[1], (Json{{"notificationLoopingCount", 3}}));
}
