#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "resources/s.h"
#include "sales_core/cart/menu/sc_more_action.h"

namespace {

// A menu environment whose permissions, shift and uploads the test sets.
struct MoreActionFixture : ::testing::Test {
    QStringList granted{QStringLiteral("quickOpenCashDrawer"), QStringLiteral("cashManagement")};
    bool shiftOpen = false;
    bool unsynced = false;
    std::vector<QString> toasts;
    std::vector<QString> opened;
    int drawers = 0;
    std::optional<QString> typedName;

    SCMoreActionEnvironment env() {
        SCMoreActionEnvironment e;
        e.isGranted = [this](const QString& p) { return granted.contains(p); };
        e.isShiftOpen = [this] { return shiftOpen; };
        e.hasUnsyncedShiftOrders = [this] { return unsynced; };
        e.pushNamed = [this](QWidget*, const QString& r) { opened.push_back(r); };
        e.openShiftPage = [this](QWidget*, const QString& r, std::function<void()>) {
            opened.push_back(r);
        };
        e.openCashDrawer = [this] { ++drawers; };
        e.logOpenCashDrawer = [] {};
        e.showToastError = [this](const QString& t) { toasts.push_back(t); };
        e.askTableName = [this](QWidget*) -> QCoro::Task<std::optional<QString>> {
            co_return typedName;
        };
        return e;
    }
    static QStringList keys(const QList<SelectModel>& entries) {
        QStringList out;
        for (const SelectModel& e : entries) out << (e.isDivider ? QStringLiteral("|") : e.id);
        return out;
    }
};

TEST_F(MoreActionFixture, SeparatorsStandOnlyBetweenGroups) {
    SCMoreAction::Options shifts;
    shifts.shiftOptions = SCMoreShiftOptions{};
    SCMoreAction::Options withHistory = shifts;
    withHistory.orderHistoryOption = SCMoreOrderHistoryOption{};
    SCMoreAction::Options withDiscount = withHistory;
    withDiscount.discountOption = SCMoreAdjustmentOption{};
    struct Case {
        const char* name;
        SCMoreAction::Options options;
        QStringList want;
    } cases[] = {
        {"shift options alone", shifts, {"open-shift", "close-shift", "shift-history"}},
        {"shifts and history",
         withHistory,
         {"open-shift", "close-shift", "shift-history", "|", "order-history"}},
        {"discount, shifts and history",
         withDiscount,
         {"discount", "|", "open-shift", "close-shift", "shift-history", "|", "order-history"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCMoreAction menu(c.options, env());
        EXPECT_EQ(keys(menu.entries()), c.want);
    }
}

TEST_F(MoreActionFixture, EntriesNeedTheirPermissions) {
    SCMoreAction::Options options;
    options.openCashDrawerOption = SCMoreOpenCashDrawerOption{};
    options.orderHistoryOption = SCMoreOrderHistoryOption{};
    granted.clear();
    SCMoreAction menu(options, env());
    EXPECT_TRUE(menu.entries().isEmpty());
}

TEST_F(MoreActionFixture, ShiftEntriesRefuseWhatTheShiftDoesNotAllow) {
    SCMoreAction::Options options;
    options.shiftOptions = SCMoreShiftOptions{};
    SCMoreAction menu(options, env());
    menu.choose(QStringLiteral("close-shift"));
    shiftOpen = true;
    menu.choose(QStringLiteral("open-shift"));
    unsynced = true;
    menu.choose(QStringLiteral("close-shift"));
    EXPECT_EQ(toasts, (std::vector<QString>{S::current().shiftNotOpen(), S::current().shiftNotClosed(),
                                            S::current().pleaseSyncOrdersBeforeClosingShift()}));
    EXPECT_TRUE(opened.empty());
    unsynced = false;
    menu.choose(QStringLiteral("close-shift"));
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("/close_shift")});
}

TEST_F(MoreActionFixture, QuickEntryHandsOnAnEmptyNameButNotACancel) {
    std::vector<QString> created;
    SCMoreAction::Options options;
    options.createOrderQuick = SCCreateOrderQuick{[&](const QString& n) { created.push_back(n); }};
    SCMoreAction menu(options, env());
    typedName = QString();
    menu.choose(QStringLiteral("create-order-quick"));
    typedName.reset();
    menu.choose(QStringLiteral("create-order-quick"));
    EXPECT_EQ(created, std::vector<QString>{QString()});
    // An entry whose option is missing does nothing.
    menu.choose(QStringLiteral("open-cash-drawer"));
    EXPECT_EQ(drawers, 0);
}

}  // namespace
