#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <stdexcept>

#include "../session/session_fakes.h"
#include "common/clock.h"
#include "common/shift/shift_chooser.h"
#include "common/shift/shift_manager.h"
#include "sync_wait.h"

namespace {

using session_fakes::CallLog;
using session_fakes::Session;

class FakeShifts : public ShiftService, public ShiftChooser {
public:
    explicit FakeShifts(CallLog log) : log_(std::move(log)) {}
    std::int64_t requireOpenShift = 0;
    std::optional<QList<RecentlyShiftInfo>> serverShifts =
        QList<RecentlyShiftInfo>{};  // none: failure
    QList<UnpaidOrderView> orders;
    QStringList moved;  // "order id -> shiftLocalId/shiftId/name/time"

    std::int64_t requireOpenShiftWhenOrder() const override { return requireOpenShift; }
    QCoro::Task<QList<RecentlyShiftInfo>> getRecentlyShiftNotClosed(const Json& filter) override {
        log_->push_back(QStringLiteral("server.shifts ") + QString::fromStdString(filter.dump()));
        if (!serverShifts) throw std::runtime_error("server unreachable");
        co_return *serverShifts;
    }
    QCoro::Task<QList<UnpaidOrderView>> loadOrdersNotPaymentNoDebt() override {
        log_->push_back(QStringLiteral("orders.loadUnpaid"));
        co_return orders;
    }
    void saveMovedOrder(const UnpaidOrderView& order, const ShiftMove& move) override {
        moved.push_back(QStringLiteral("%1 -> %2/%3/%4/%5")
                            .arg(std::any_cast<QString>(order.order), move.shiftLocalId)
                            .arg(move.shiftId.value_or(-1))
                            .arg(move.shiftName.value_or(QString()), move.lastUpdateLocal));
    }
    QCoro::Task<void> showShiftChooser(QObject*, const QList<RecentlyShiftInfo>& shifts) override {
        log_->push_back(QStringLiteral("chooser %1").arg(shifts.size()));
        co_return;
    }

private:
    CallLog log_;
};

RecentlyShiftInfo serverShift(std::optional<std::int64_t> localId, std::int64_t shiftId,
                              const char* device, std::optional<QString> closed = std::nullopt) {
    RecentlyShiftInfo shift;
    shift.shiftLocalId = localId;
    shift.shiftId = shiftId;
    shift.shiftName = QStringLiteral("Server shift %1").arg(localId.value_or(0));
    shift.openLocalRegdate = QStringLiteral("2024-03-05 07:00:00");
    shift.closeLocalRegdate = closed;
    shift.openDeviceCode = QString::fromLatin1(device);
    return shift;
}

UnpaidOrderView unpaidOrder(const char* id, std::optional<QString> shiftLocalId, int status = 1) {
    return {status, shiftLocalId, QString::fromLatin1(id)};
}

class ShiftManagerTest : public ::testing::Test {
protected:
    ShiftManagerTest() : clockOverride(clock) {
        shifts = std::make_shared<FakeShifts>(session.log);
        ServiceLocator::instance().registerSingleton<ShiftService>(shifts);
        ServiceLocator::instance().registerSingleton<ShiftChooser>(shifts);
    }
    // The cashier's shift 17 (work shift 3), opened here this morning and stored.
    // Called the way the shift screens call it: with the record built inside the co_await.
    void openStoredShift() {
        syncWait([](ShiftManager& shifts) -> QCoro::Task<void> {
            co_await shifts.setShiftInfo({17, 3, QStringLiteral("Ca sáng"),
                                          QStringLiteral("2024-03-05 08:00:00"),
                                          ShiftMode::update});
        }(manager));
        session.log->clear();
    }
    std::optional<QString> storedShift() const {
        return session.preferences->getString(QStringLiteral("shiftInfo"));
    }

    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))};
    ScopedClockOverride clockOverride;
    Session session;
    std::shared_ptr<FakeShifts> shifts;
    ShiftManager& manager = ShiftManager::instance();
};

TEST_F(ShiftManagerTest, CanOrderMatrix) {
    const QString refusal = QStringLiteral("toast.error Vui lòng mở ca để tiếp tục bán hàng");
    const struct {
        std::optional<std::int64_t> deviceType;  // 0 cashier, 1 handheld, none: no device
        std::int64_t requireShift;
        bool shiftOpen;
        bool canOrder;
    } cases[] = {
        {0, 0, false, true},
        {0, 0, true, true},
        {0, 1, false, false},
        {0, 1, true, true},
        {1, 0, false, true},
        {1, 0, true, true},
        {1, 1, false, true},
        {1, 1, true, true},
        {std::nullopt, 1, false, true},
        {std::nullopt, 1, true, true},
        {0, 2, false, true},  // only exactly 1 requires a shift
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "device " << c.deviceType.value_or(-1) << " option "
                                        << c.requireShift << " open " << c.shiftOpen);
        session.log->clear();
        session.login->loginDevice =
            c.deviceType ? std::optional(LoginDeviceInfo{*c.deviceType, "C01", 0}) : std::nullopt;
        shifts->requireOpenShift = c.requireShift;
        manager.resetForTests();
        if (c.shiftOpen) openStoredShift();
        EXPECT_EQ(manager.canOrder(), c.canOrder);
        EXPECT_EQ(*session.log, c.canOrder ? QStringList{} : QStringList{refusal});
    }
}

TEST_F(ShiftManagerTest, IsOpenNeedsALocalIdOtherThanMinusOneAndAnOpeningTime) {
    const QString time = QStringLiteral("2024-03-05 08:00:00");
    const struct {
        std::optional<std::int64_t> localId;
        std::optional<QString> opened;
        bool open;
    } cases[] = {{17, time, true},
                 {-1, time, false},
                 {17, std::nullopt, false},
                 {std::nullopt, time, false},
                 {0, time, true}};
    for (const auto& c : cases) {
        syncWait(manager.setShiftInfo({c.localId, 3, {}, c.opened, ShiftMode::update}));
        EXPECT_EQ(manager.isOpen(), c.open) << c.localId.value_or(-99);
    }
}

TEST_F(ShiftManagerTest, RecordsTheShiftInThePreferenceAndRestoresIt) {
    openStoredShift();
    EXPECT_EQ(storedShift(), QStringLiteral(R"({"shiftLocalId":17,"shiftId":3,"shiftName":"Ca )"
                                            R"(sáng","openLocalRegdate":"2024-03-05 08:00:00"})"));
    manager.resetForTests();
    manager.initShiftFromLocal();
    EXPECT_EQ(manager.shiftLocalId(), 17);
    EXPECT_EQ(manager.shiftId(), 3);
    EXPECT_EQ(manager.shiftName(), QStringLiteral("Ca sáng"));
    EXPECT_TRUE(manager.isOpen());

    for (const char* damaged : {"{broken", "[17]", "{}"}) {
        session.preferences->values[QStringLiteral("shiftInfo")] = damaged;
        manager.resetForTests();
        manager.initShiftFromLocal();
        EXPECT_FALSE(manager.shiftLocalId()) << damaged;
    }

    syncWait(manager.setShiftInfo(ShiftManager::ShiftInfo::closed()));
    EXPECT_FALSE(manager.shiftLocalId());
    EXPECT_FALSE(storedShift());
}

TEST_F(ShiftManagerTest, OpeningMovesUnpaidOrdersOfClosedShiftsOnly) {
    shifts->serverShifts = QList<RecentlyShiftInfo>{
        serverShift(11, 2, "P09"),          // another device's open shift
        serverShift(17, 3, "C01"),          // the one just opened
        serverShift(std::nullopt, 1, "X"),  // counts as shift "0"
        serverShift(8, 1, "C01", QStringLiteral("2024-03-04 22:00:00")),  // closed: not open
    };
    shifts->orders = {unpaidOrder("A", QStringLiteral("11")), unpaidOrder("B", QStringLiteral("8")),
                      unpaidOrder("C", std::nullopt), unpaidOrder("D", QStringLiteral("8"), 5),
                      unpaidOrder("E", QStringLiteral("0"))};
    syncWait(manager.setShiftInfo(
        {17, 3, QStringLiteral("Ca sáng"), QStringLiteral("2024-03-05 08:00:00")}));
    EXPECT_EQ(shifts->moved, (QStringList{"B -> 17/3/Ca sáng/2024-03-05 09:07:03",
                                          "C -> 17/3/Ca sáng/2024-03-05 09:07:03"}));
    EXPECT_TRUE(session.log->contains(R"(server.shifts {"close_local_regdate":null})"));
}

TEST_F(ShiftManagerTest, NoOrderMovesWithoutAWorkShiftOrOnARestore) {
    shifts->orders = {unpaidOrder("B", QStringLiteral("8"))};
    const ShiftManager::ShiftInfo infos[] = {
        {17, 0, {}, QStringLiteral("t"), ShiftMode::open},
        {17, std::nullopt, {}, QStringLiteral("t"), ShiftMode::open},
        {17, 3, {}, QStringLiteral("t"), ShiftMode::update},
    };
    for (const auto& info : infos) syncWait(manager.setShiftInfo(info));
    EXPECT_FALSE(session.log->contains("orders.loadUnpaid"));
    EXPECT_TRUE(shifts->moved.isEmpty());
    EXPECT_TRUE(manager.isOpen());
}

TEST_F(ShiftManagerTest, OpeningWhileTheServerIsUnreachableMovesNoOrder) {
    shifts->serverShifts.reset();
    shifts->orders = {unpaidOrder("A", QStringLiteral("11")), unpaidOrder("B", std::nullopt)};
    syncWait(manager.setShiftInfo({17, 3, {}, QStringLiteral("2024-03-05 08:00:00")}));
    EXPECT_TRUE(shifts->moved.isEmpty());  // A may belong to another device's open shift
    EXPECT_TRUE(manager.isOpen());         // the new shift stays recorded
    EXPECT_TRUE(storedShift());
}

TEST_F(ShiftManagerTest, ReconcilesTheStoredShiftWithTheServerAtHomeStart) {
    const std::optional<std::int64_t> cleared;
    const struct {
        const char* name;
        std::optional<QList<RecentlyShiftInfo>> server;
        std::optional<std::int64_t> localIdAfter;
        QString nameAfter;
        bool chooserShown;
    } cases[] = {
        {"noOpenShift", QList<RecentlyShiftInfo>{}, cleared, {}, false},
        {"offline", std::nullopt, 17, QStringLiteral("Ca sáng"), false},
        {"openedHere", QList{serverShift(17, 3, "C01"), serverShift(11, 2, "P09")}, 17,
         QStringLiteral("Server shift 17"), true},
        {"openedElsewhere", QList{serverShift(17, 3, "P09")}, 17, QStringLiteral("Ca sáng"), true},
        {"notListed", QList{serverShift(11, 2, "P09")}, cleared, {}, true},
    };
    session.login->loginDevice = LoginDeviceInfo{0, QStringLiteral("C01"), 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openStoredShift();
        shifts->serverShifts = c.server;
        syncWait(manager.checkAndShowDialog());
        EXPECT_EQ(manager.shiftLocalId(), c.localIdAfter);
        EXPECT_EQ(manager.shiftName().value_or(QString()), c.nameAfter);
        EXPECT_EQ(storedShift().has_value(), c.localIdAfter.has_value());
        EXPECT_EQ(session.log->last().startsWith("chooser"), c.chooserShown);
        EXPECT_TRUE(shifts->moved.isEmpty());  // reconciling never moves orders
    }
}

TEST_F(ShiftManagerTest, OnlyTheCashierReconciles) {
    session.login->loginDevice = LoginDeviceInfo{1, QStringLiteral("P1"), 0};
    openStoredShift();
    syncWait(manager.checkAndShowDialog());
    EXPECT_TRUE(session.log->isEmpty());
    EXPECT_EQ(manager.shiftLocalId(), 17);
}

TEST_F(ShiftManagerTest, ChooserHelpers) {
    openStoredShift();
    const QList<RecentlyShiftInfo> listed{serverShift(11, 2, "P09"), serverShift(17, 4, "C01")};
    EXPECT_FALSE(manager.isCurrent(listed[1]));  // same opening, other work shift
    EXPECT_TRUE(manager.hasCurrentShiftIn(listed));
    syncWait(manager.chooseShift(listed[0]));
    EXPECT_TRUE(manager.isCurrent(listed[0]));
    EXPECT_EQ(manager.shiftName(), QStringLiteral("Server shift 11"));
    EXPECT_FALSE(session.log->contains("orders.loadUnpaid"));
}

}  // namespace
