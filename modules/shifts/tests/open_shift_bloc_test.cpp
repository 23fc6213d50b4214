#include "shifts/open_shift_bloc.h"

#include "common/clock.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "data/shift/shift_params.h"
#include "resources/s.h"
#include "shifts_cloud_rig.h"

#include <gtest/gtest.h>

namespace {

ShiftWorkingHours openTestWorkShift(std::int64_t id, const char* name) {
    ShiftWorkingHours row;
    row.shiftId = id;
    row.shiftName = QString::fromUtf8(name);
    row.startTime = QStringLiteral("08:00:00");
    row.endTime = QStringLiteral("22:00:00");
    row.dateOfWeek = {0, 1, 2, 3, 4, 5, 6};
    return row;
}

// The open state machine with the shift calls against local_cloud and the local data faked.
class OpenShiftBlocTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig_.start()); }

    OpenShiftEnvironment environment() {
        OpenShiftEnvironment env;
        env.shopOptions = [this] { return options_; };
        env.updateShopOptions = [this](Json changes) -> QCoro::Task<void> {
            settingWrites_.push_back(changes);
            if (failSettingWrite_) throw std::runtime_error("settings refused");
            co_return;
        };
        env.cashFunds = [this] { return cashFunds_; };
        env.staffs = [] { return QList<Staff>{}; };
        env.workingHours = [this] { return workShifts_; };
        auto shifts = rig_.shifts;
        env.recentShifts = [shifts](Json filter) { return shifts->getAllRecentlyShift(std::move(filter)); };
        env.inventoryByProducts = [shifts](Json map) {
            return shifts->getInventoryByProductIdsShiftLocal(std::move(map));
        };
        env.openShift = [shifts](const OpenShiftParam& param) { return shifts->openShift(param); };
        env.deviceCode = [] { return std::optional<QString>(QStringLiteral("quay01")); };
        env.ui = shiftsLoggingUi(log_);
        return env;
    }

    std::unique_ptr<OpenShiftBloc> loaded() {
        auto bloc = std::make_unique<OpenShiftBloc>(environment());
        bloc->add(OpenShiftPageInitiated{false});
        EXPECT_TRUE(shiftsSettle(*bloc));
        return bloc;
    }

    ShiftsCloudRig rig_;
    ManualClock clock_{QDateTime(QDate(2026, 12, 17), QTime(9, 30))};
    ScopedClockOverride clockOverride_{clock_};
    ShopOptions options_;
    QList<FundsDto> cashFunds_{FundsDto{1, QStringLiteral("Quỹ tiền mặt")}};
    QList<ShiftWorkingHours> workShifts_{openTestWorkShift(71, "Ca sáng")};
    std::vector<Json> settingWrites_;
    bool failSettingWrite_ = false;
    ShiftsUiLog log_;
};

TEST_F(OpenShiftBlocTest, OpeningRoundTripsThroughTheCloudAndADoubleTapSendsOnce) {
    options_.shiftVerifyAssets = QStringLiteral(R"([{"id":4,"name":"Ví điện tử"}])");
    auto bloc = loaded();
    ASSERT_EQ(bloc->state().screenState, ScreenState::success);
    EXPECT_EQ(bloc->fields().text("shift_name"), QStringLiteral("Ca sáng"));
    bloc->fields().setText("opening_balance", "500,000");
    bloc->fields().setText("opening_balance_4", "20000");
    bloc->fields().setText("paid_orders_count_4", "3");
    bloc->fields().setText("note", "Đầu ngày");
    int done = 0;
    bloc->add(OnOpenShift{[&] { ++done; }});
    bloc->add(OnOpenShift{[&] { ++done; }});
    ASSERT_TRUE(shiftsSettle(*bloc));

    ASSERT_EQ(rig_.openCloseRequests(1).size(), 1u);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log_.successes, QStringList{S::current().openShiftSuccess()});
    const Json sent = rig_.openCloseRequests(1).front().json();
    const qint64 instant = clock_.now().toMSecsSinceEpoch();
    EXPECT_EQ(sent["shift_local_id"], instant);
    EXPECT_EQ(sent["open_local_regdate"], OpenShiftBloc::localIsoText(clock_.now()).toStdString());
    EXPECT_EQ(sent["pre_amount"], 500000.0);
    EXPECT_EQ(sent["asset_id"], 1);
    EXPECT_EQ(sent["shift_id"], 71);
    EXPECT_EQ(sent["shift_name_local"], "Ca sáng");
    EXPECT_EQ(sent["open_device_code"], "quay01");
    EXPECT_EQ(sent["pre_transfer_account_id"], 2002);
    EXPECT_EQ(sent["order_product_count"], 0.0);
    EXPECT_EQ(sent["note"], "Đầu ngày");
    const Json wallets = Json::parse(sent["other_wallets"].get<std::string>());
    ASSERT_EQ(wallets.size(), 1u);
    EXPECT_EQ(wallets[0]["walletId"], 4);
    EXPECT_EQ(wallets[0]["begining_balance"], 20000.0);
    EXPECT_EQ(wallets[0]["begining_number_of_order"], 3);
    EXPECT_EQ(ShiftManager::instance().shiftLocalId(), instant);
}

TEST_F(OpenShiftBlocTest, TheNextShiftTakesOverThePreviousShiftsCountedCash) {
    auto first = loaded();
    ASSERT_TRUE(shiftsSettle(*first));
    first->add(OnOpenShift{});
    ASSERT_TRUE(shiftsSettle(*first));
    CloseShiftParam close;
    close.shiftLocalId = ShiftManager::instance().shiftLocalId();
    close.infactAmount = 750000;
    close.saleServeNum = 2;
    ASSERT_TRUE(syncWait(rig_.shifts->closeShift(close)));

    auto next = loaded();
    ASSERT_TRUE(next->state().recentlyShift.has_value());
    EXPECT_EQ(NumberFormatUtils::parseDouble(next->fields().text("opening_balance")), 750000);
    EXPECT_EQ(NumberFormatUtils::parseDouble(next->fields().text("unpaid_orders_count")), 2);

    next->add(OnChangeCheckboxCashInSafe{false});
    ASSERT_TRUE(shiftsSettle(*next));
    EXPECT_EQ(NumberFormatUtils::parseDouble(next->fields().text("opening_balance")), 0);
    EXPECT_TRUE(next->state().rebuildCashInSafe);
    next->add(OnChangeCheckboxCashInSafe{true});
    ASSERT_TRUE(shiftsSettle(*next));
    EXPECT_EQ(NumberFormatUtils::parseDouble(next->fields().text("opening_balance")), 750000);
}

TEST_F(OpenShiftBlocTest, LoadFailuresNameWhatTheShopLacks) {
    struct Case {
        const char* name;
        QList<FundsDto> cash;
        QList<ShiftWorkingHours> workShifts;
        QString message;
    };
    const S s = S::current();
    const Case cases[] = {
        {"no cash fund", {}, {openTestWorkShift(71, "Ca sáng")}, s.cashFundNotSet()},
        {"no work shift", {FundsDto{1, QStringLiteral("Quỹ")}}, {}, s.shiftNotSet()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cashFunds_ = c.cash;
        workShifts_ = c.workShifts;
        auto bloc = loaded();
        EXPECT_EQ(bloc->state().screenState, ScreenState::failure);
        EXPECT_EQ(bloc->state().msg, c.message);
    }
}

TEST_F(OpenShiftBlocTest, AFailedFundSetupWriteIsShownAndTheShiftStillLoads) {
    failSettingWrite_ = true;
    auto bloc = loaded();
    EXPECT_EQ(bloc->state().screenState, ScreenState::success);
    ASSERT_EQ(settingWrites_.size(), 1u);
    EXPECT_EQ(settingWrites_[0].size(), 1u) << "only the changed key is sent";
    EXPECT_EQ(log_.reported, 1);
    EXPECT_EQ(bloc->state().fundsInSafe.size(), 1);
}

TEST_F(OpenShiftBlocTest, AnEmptyShiftNameSendsNothing) {
    auto bloc = loaded();
    bloc->fields().setText("shift_name", "  ");
    bloc->add(OnOpenShift{});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_TRUE(rig_.openCloseRequests(1).empty());
}

TEST_F(OpenShiftBlocTest, TheBestSellersCountIsSentOnlyWhenTheShopComparesProducts) {
    for (const std::int64_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        options_.shiftCompareProductFlag = flag;
        auto bloc = loaded();
        bloc->fields().setText("best_sellers_count", "12");
        EXPECT_EQ(bloc->buildParam(clock_.now()).orderProductCount, flag == 1 ? 12 : 0);
    }
}

}  // namespace
