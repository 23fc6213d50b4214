#include "shifts/close_shift_bloc.h"
#include "shifts/shift_detail_bloc.h"

#include "common/input/text_controller.h"
#include "data/shift/shift_params.h"
#include "printing/model/print_data.h"
#include "printing/model/shift_transfer_data.h"
#include "resources/s.h"
#include "shifts_cloud_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kCloseOwnShift = 1765958400000;
constexpr std::int64_t kCloseOtherShift = 1765900000000;

OpenShiftParam closeTestOpening(std::int64_t localId, const QString& name) {
    OpenShiftParam param;
    param.openLocalRegdate = QStringLiteral("2026-12-17T08:00:00.000");
    param.preAmount = 500000;
    param.shiftLocalId = localId;
    param.assetId = 1;
    param.shiftId = 71;
    param.shiftNameLocal = name;
    param.otherWallets = QStringLiteral("[]");
    param.inventoryDetails = QStringLiteral("[]");
    return param;
}

// The close state machine against local_cloud: the summary, the close and the shift records
// are the stand-in's; photos, preview and printing are recorded here.
class CloseShiftBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig_.start());
        // This device's own shift, opened through the use case so ShiftManager holds it.
        ASSERT_TRUE(syncWait(rig_.shifts->openShift(closeTestOpening(kCloseOwnShift, "Ca sáng"))));
    }

    CloseShiftEnvironment environment() {
        CloseShiftEnvironment env;
        env.shopOptions = [this] { return options_; };
        env.updateShopOptions = [this](Json changes) -> QCoro::Task<void> {
            settingWrites_.push_back(changes);
            co_return;
        };
        env.cashFunds = [] { return QList<FundsDto>{FundsDto{1, QStringLiteral("Quỹ tiền mặt")}}; };
        env.staffs = [] { return QList<Staff>{}; };
        // No sale channel pays into the shop's funds.
        env.revenueAfterDiscount = [](std::int64_t) { return std::optional<bool>(); };
        env.denominations = [](const QString&) { return QList<double>{}; };
        auto shifts = rig_.shifts;
        env.closeInfo = [shifts](Json map) { return shifts->getInfoCloseShiftLocal(std::move(map)); };
        env.salesBreakdown = [shifts](Json map) {
            return shifts->getReportOrderProductShiftLocal(std::move(map));
        };
        env.stockMovements = [shifts](Json map) {
            return shifts->getInventoryTransactionsByShift(std::move(map));
        };
        env.closeShift = [shifts](const CloseShiftParam& param) { return shifts->closeShift(param); };
        env.shiftOrders = [shifts](Json map) { return shifts->getReportOrderShiftLocal(std::move(map)); };
        env.orderStatuses = [] { return QList<OrderStatus>{}; };
        env.uploadPhotos = [this](QStringList paths) -> QCoro::Task<QStringList> {
            ++uploads_;
            if (failUploads_) throw std::runtime_error("upload refused");
            QStringList out;
            for (const QString& path : paths) out << QStringLiteral("https://cdn.test/") + path;
            co_return out;
        };
        env.askPhotoFailure = [this](QString) -> QCoro::Task<ShiftPhotoChoice> {
            ++photoQuestions_;
            co_return photoChoice_;
        };
        env.preview = [this](const PrintData&) -> QCoro::Task<bool> {
            ++previews_;
            co_return true;
        };
        env.print = [this](const PrintData& data) { printed_.push_back(data); };
        env.currentShiftLocalId = [] { return ShiftManager::instance().shiftLocalId(); };
        env.currentShiftOpened = [] { return ShiftManager::instance().openLocalRegdate(); };
        env.unsyncedOrders = [this] { return unsynced_; };
        env.mayCloseOtherShift = [] { return UserManager::instance().has(Permission::cashManagement); };
        env.deviceId = [] { return QStringLiteral("device-1"); };
        env.deviceCode = [] { return std::optional<QString>(QStringLiteral("quay01")); };
        env.ui = shiftsLoggingUi(log_);
        return env;
    }

    // A loaded close page for `shift` (none: this device's own).
    std::unique_ptr<CloseShiftBloc> loaded(std::optional<RecentlyShift> shift = std::nullopt) {
        auto bloc = std::make_unique<CloseShiftBloc>(environment());
        bloc->add(CloseShiftPageInitiated{std::move(shift), false});
        EXPECT_TRUE(shiftsSettle(*bloc));
        EXPECT_EQ(bloc->state().screenState, ScreenState::success) << bloc->state().msg.toStdString();
        return bloc;
    }

    // The shift detail over the same server, the same shop settings and no sale channels.
    ShiftDetailEnvironment detailEnvironment() {
        ShiftDetailEnvironment env;
        env.staffs = [](std::int64_t) -> QCoro::Task<QList<Staff>> { co_return QList<Staff>{}; };
        env.shopOptions = [this](std::int64_t) -> QCoro::Task<ShopOptions> { co_return options_; };
        env.saleChannels = [](Json) -> QCoro::Task<std::vector<SaleChannel>> {
            co_return std::vector<SaleChannel>{};
        };
        auto shifts = rig_.shifts;
        env.closeInfo = [shifts](Json map) { return shifts->getInfoCloseShiftLocal(std::move(map)); };
        env.salesBreakdown = [shifts](Json map) {
            return shifts->getReportOrderProductShiftLocal(std::move(map));
        };
        env.stockMovements = [shifts](Json map) {
            return shifts->getInventoryTransactionsByShift(std::move(map));
        };
        env.shiftOrders = [shifts](Json map) { return shifts->getReportOrderShiftLocal(std::move(map)); };
        env.languageCode = [] { return QStringLiteral("vi"); };
        env.print = [this](const PrintData& data) { printed_.push_back(data); };
        env.ui = shiftsLoggingUi(log_);
        return env;
    }

    Json lastClose() const {
        const auto closes = rig_.openCloseRequests(3);
        return closes.empty() ? Json() : closes.back().json();
    }

    ShiftsCloudRig rig_;
    ShopOptions options_;
    std::vector<Json> settingWrites_;
    ShiftsUiLog log_;
    int uploads_ = 0;
    bool failUploads_ = false;
    int photoQuestions_ = 0;
    ShiftPhotoChoice photoChoice_ = ShiftPhotoChoice::stop;
    int previews_ = 0;
    int unsynced_ = 0;
    std::vector<PrintData> printed_;
};

TEST_F(CloseShiftBlocTest, ADoubleTapClosesOncePrintsOneReportAndSendsTheReturnFigures) {
    options_.shiftVerifyAssets = QStringLiteral(R"([{"id":1,"name":"Quỹ tiền mặt"}])");
    auto bloc = loaded();
    bloc->fields().setText("actual_ending_balance", "600000");
    int done = 0;
    bloc->add(OnCloseShift{[&] { ++done; }, true});
    bloc->add(OnCloseShift{[&] { ++done; }, true});
    ASSERT_TRUE(shiftsSettle(*bloc));

    EXPECT_EQ(rig_.openCloseRequests(3).size(), 1u);
    EXPECT_EQ(printed_.size(), 1u);
    EXPECT_EQ(previews_, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log_.successes, QStringList{S::current().closeShiftSuccess()});
    EXPECT_FALSE(ShiftManager::instance().isOpen());
    EXPECT_EQ(printed_.front().typePrint, TypePrint::shiftTransfer);

    const Json sent = lastClose();
    EXPECT_EQ(sent["shift_local_id"], kCloseOwnShift);
    EXPECT_EQ(sent["infact_amount"], 600000.0);
    EXPECT_EQ(sent["tranfer_amount"], sent["after_amount"]);
    // Returns are figures of the shift like any other: sent as the summary has them.
    EXPECT_EQ(sent["sale_return_num"], 0);
    EXPECT_EQ(sent["sale_return_grand_total"], 0.0);
    EXPECT_EQ(sent["close_account_id"], 2002);
    EXPECT_EQ(sent["close_device_code"], "quay01");
    EXPECT_EQ(sent["attachments"], "{}");
}

TEST_F(CloseShiftBlocTest, ThePartnerDiscountChoiceReachesTheRequest) {
    auto bloc = loaded();
    ASSERT_FALSE(bloc->state().assets.isEmpty());
    const std::int64_t fund = bloc->state().assets.front().walletId.value_or(0);
    EXPECT_EQ(bloc->state().assets.front().partnerType, QStringLiteral("before"));
    bloc->add(OnChangePartnerType{fund, QStringLiteral("after")});
    bloc->fields().setText("actual_ending_balance", "1");
    bloc->add(OnCloseShift{{}, false});
    ASSERT_TRUE(shiftsSettle(*bloc));

    const Json wallets = Json::parse(lastClose().value("other_wallets", std::string("[]")));
    ASSERT_EQ(wallets.size(), 1u);
    EXPECT_EQ(wallets[0]["partner_type"], "after");
}

TEST_F(CloseShiftBlocTest, GuardsStopACloseBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        QString counted;
        int unsynced;
        QString toast;
    };
    const S s = S::current();
    const Case cases[] = {
        {"no counted cash", QString(), 0, s.enterOrMatchClosingAmount()},
        {"unreadable counted cash", QStringLiteral("abc"), 0, s.enterOrMatchClosingAmount()},
        {"orders waiting for upload", QStringLiteral("5"), 2, s.pleaseSyncOrdersBeforeClosingShift()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_ = {};
        unsynced_ = c.unsynced;
        auto bloc = loaded();
        bloc->fields().setText("actual_ending_balance", c.counted);
        bloc->add(OnCloseShift{{}, true});
        ASSERT_TRUE(shiftsSettle(*bloc));
        EXPECT_EQ(log_.errors, QStringList{c.toast});
        EXPECT_TRUE(rig_.openCloseRequests(3).empty());
        EXPECT_TRUE(ShiftManager::instance().isOpen());
    }
}

TEST_F(CloseShiftBlocTest, ClosingAnotherShiftNeedsTheRightAndLeavesThisDevicesShiftOpen) {
    ASSERT_TRUE(syncWait(rig_.shifts->openShift(closeTestOpening(kCloseOtherShift, "Ca khác"))));
    // Opening the second shift made it this device's: put the own one back.
    ASSERT_TRUE(syncWait(rig_.shifts->openShift(closeTestOpening(kCloseOwnShift + 1, "Ca sáng"))));
    RecentlyShift other;
    other.shiftLocalId = kCloseOtherShift;
    other.openLocalRegdate = QStringLiteral("2026-12-17T06:00:00.000");

    auto refused = loaded(other);
    refused->fields().setText("actual_ending_balance", "1000");
    refused->add(OnCloseShift{{}, false});
    ASSERT_TRUE(shiftsSettle(*refused));
    EXPECT_EQ(log_.errors, QStringList{S::current().doNotHavePermission()});
    EXPECT_TRUE(rig_.openCloseRequests(3).empty());

    ShiftsCloudRig::signIn(QStringList{QStringLiteral("cash_management")});
    unsynced_ = 5;  // the other shift's orders are not this device's to upload
    auto allowed = loaded(other);
    allowed->fields().setText("actual_ending_balance", "1000");
    allowed->add(OnCloseShift{{}, false});
    ASSERT_TRUE(shiftsSettle(*allowed));
    ASSERT_EQ(rig_.openCloseRequests(3).size(), 1u);
    EXPECT_EQ(lastClose()["shift_local_id"], kCloseOtherShift);
    EXPECT_EQ(ShiftManager::instance().shiftLocalId(), kCloseOwnShift + 1);
}

TEST_F(CloseShiftBlocTest, AFailedPhotoUploadStopsTheCloseUntilTheCashierChooses) {
    failUploads_ = true;
    auto bloc = loaded();
    bloc->add(OnAddImage{QStringLiteral("count.jpg"), std::nullopt});
    bloc->fields().setText("actual_ending_balance", "1000");

    photoChoice_ = ShiftPhotoChoice::stop;
    bloc->add(OnCloseShift{{}, false});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_EQ(photoQuestions_, 1);
    EXPECT_TRUE(rig_.openCloseRequests(3).empty());
    EXPECT_FALSE(bloc->state().closing);

    photoChoice_ = ShiftPhotoChoice::continueWithout;
    bloc->add(OnCloseShift{{}, false});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_EQ(photoQuestions_, 2);
    ASSERT_EQ(rig_.openCloseRequests(3).size(), 1u);
    EXPECT_EQ(lastClose()["attachments"], "{}");
}

TEST_F(CloseShiftBlocTest, UploadedPhotosGoIntoTheAttachmentsByFund) {
    auto bloc = loaded();
    bloc->add(OnAddImage{QStringLiteral("a.jpg"), std::nullopt});
    bloc->add(OnAddImage{QStringLiteral("b.jpg"), 1});
    bloc->add(OnAddImage{QStringLiteral("c.jpg"), 1});
    bloc->add(OnRemoveImage{1, 1});
    ASSERT_TRUE(shiftsSettle(*bloc));
    const CloseShiftParam param = syncWait(bloc->getParamCloseShift());
    const Json attachments = Json::parse(param.attachments->toStdString());
    EXPECT_EQ(attachments["comparing_order_products"], R"(["https://cdn.test/a.jpg"])");
    EXPECT_EQ(attachments["asset_images"]["1"], R"(["https://cdn.test/b.jpg"])");
    // Building the request does not close anything.
    EXPECT_TRUE(rig_.openCloseRequests(3).empty());
}

TEST_F(CloseShiftBlocTest, AShopWithoutSafeFundsTakesItsCashFundsAndSavesOnlyThatKey) {
    auto bloc = loaded();
    ASSERT_EQ(settingWrites_.size(), 1u);
    EXPECT_EQ(settingWrites_[0].size(), 1u);
    EXPECT_EQ(settingWrites_[0]["funds_setup"], R"([{"id":1,"name":"Quỹ tiền mặt"}])");
    ASSERT_EQ(bloc->state().fundsInSafe.size(), 1);
    EXPECT_TRUE(bloc->state().assets.front().isSafeBox);
    EXPECT_FALSE(bloc->state().assets.front().isVerify);
}

}  // namespace

namespace {

// The report's figures without what differs by the moment and page it prints from (the times and
// who is signed in).
ShiftTransferData closeReportFigures(const PrintData& data) {
    ShiftTransferData figures = data.shiftTransfer ? *data.shiftTransfer : ShiftTransferData{};
    figures.closeTime.reset();
    figures.openTime.reset();
    figures.shiftDate.reset();
    figures.timePrinted.clear();
    figures.closeAccountName.clear();
    figures.afterTransferAccountName.reset();
    figures.extraInfoOrders.reset();
    figures.note.reset();
    return figures;
}

}  // namespace

TEST_F(CloseShiftBlocTest, TheDetailOfAnOpenShiftShowsAndPrintsTheClosePagesFigures) {
    options_.fundsSetup = QStringLiteral(R"([{"id":1,"name":"Quỹ tiền mặt"}])");
    options_.shiftShowOptionsFlag = QStringLiteral(R"({"by_unit":1,"by_product":1})");
    auto close = loaded();
    const CloseShiftState& closing = close->state();
    ASSERT_TRUE(closing.shiftInfo);

    RecentlyShift open;
    open.shiftLocalId = kCloseOwnShift;
    open.openLocalRegdate = QStringLiteral("2026-12-17T08:00:00.000");
    ShopBranch branch;
    branch.shopId = rig_.shopId;
    ShiftDetailBloc detail(detailEnvironment());
    detail.add(ShiftDetailPageInitiated{ShiftDetailPageArgs{open, branch, false}});
    ASSERT_TRUE(shiftsSettle(detail));
    ASSERT_TRUE(detail.state().recentlyShift) << log_.reported;
    const RecentlyShift& shown = *detail.state().recentlyShift;

    EXPECT_EQ(shown.preAmount, closing.shiftInfo->preAmount);
    EXPECT_EQ(shown.saleAmount, closing.totalSalesAmount);
    EXPECT_EQ(shown.otherIncome, closing.otherIncome);
    EXPECT_EQ(shown.otherExpenses, closing.otherExpenses);
    EXPECT_EQ(shown.afterAmount, closing.shiftInfo->preAmount + closing.revenueGenerated);
    EXPECT_EQ(shown.shiftInfoOrderDto.byUnit, closing.units);
    EXPECT_EQ(shown.shiftInfoOrderDto.byProduct, closing.products);
    ASSERT_EQ(shown.listAssetInfo.size(), closing.assets.size());
    for (int i = 0; i < closing.assets.size(); ++i) {
        // One rule for a fund no channel pays into, on both pages.
        EXPECT_EQ(shown.listAssetInfo[i].partnerType, closing.assets[i].partnerType);
        EXPECT_EQ(shown.listAssetInfo[i].isSafeBox, closing.assets[i].isSafeBox);
    }

    close->add(OnPrintShift{});
    ASSERT_TRUE(shiftsSettle(*close));
    detail.printShift();
    ASSERT_EQ(printed_.size(), 2u);
    const ShiftTransferData report = closeReportFigures(printed_[0]);
    EXPECT_EQ(report, closeReportFigures(printed_[1]));
    EXPECT_FALSE(report.listAssets.isEmpty());
}

TEST_F(CloseShiftBlocTest, TheDealHistoryListsTheShiftsOrdersAndAFigureAsksForItsKind) {
    auto bloc = loaded();
    EXPECT_EQ(bloc->state().orders.size(), 3);
    QList<Order> received;
    bloc->add(OpenShiftDetailPage{1, [&](QList<Order> orders) { received = orders; }});
    ASSERT_TRUE(shiftsSettle(*bloc));
    ASSERT_EQ(received.size(), 1);
    const auto asked = rig_.cloud.requestsTo(QStringLiteral("/api/getReportOrderShiftLocal"));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().json()["type"], 1);
    EXPECT_EQ(asked.back().json()["shift_local_id"], kCloseOwnShift);

    // A second reload while one runs is dropped.
    const std::size_t before = rig_.cloud.requestsTo(QStringLiteral("/api/getReportOrderShiftLocal")).size();
    bloc->add(CloseShiftEvents::OnRefreshOrders{});
    bloc->add(CloseShiftEvents::OnRefreshOrders{});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_EQ(rig_.cloud.requestsTo(QStringLiteral("/api/getReportOrderShiftLocal")).size(), before + 1);
    EXPECT_FALSE(bloc->state().isRefresh);
}
