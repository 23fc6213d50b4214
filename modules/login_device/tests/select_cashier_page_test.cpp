#include "login_device/select_cashier_page.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/completer.h"
#include "login_device_page_fixture.h"

namespace {

ShopDevice selectCashierDevice(std::int64_t id, const char* name) {
    ShopDevice d;
    d.id = id;
    d.deviceId = id;
    d.name = QString::fromUtf8(name);
    d.deviceCode = QStringLiteral("quay%1").arg(id);
    d.deviceType = 0;
    return d;
}

// The device list, the stored master record and the connection, in memory.
struct SelectCashierWorld {
    QList<ShopDevice> cashiers{selectCashierDevice(1, "Quầy 1"), selectCashierDevice(2, "Quầy 2")};
    std::optional<Device> master;
    int syncs = 0;
    int connects = 0;
    bool throughChannel = false;
    bool reconfigure = false;
    int dialogs = 0;
    QStringList toasts;
    std::optional<Completer<void>> connection;

    SelectCashierEnvironment environment() {
        SelectCashierEnvironment e;
        e.syncShopDevices = [this]() -> QCoro::Task<void> {
            ++syncs;
            throw std::runtime_error("offline");  // the stored list stands
            co_return;
        };
        e.loadCashiers = [this] { return cashiers; };
        e.clearMasterDevice = [this] { master.reset(); };
        e.saveDevice = [this](const Device& d) { master = d; };
        e.connect = [this](Device) -> QCoro::Task<void> {
            ++connects;
            connection.emplace();
            co_await connection->future();
        };
        e.sendsOrdersThroughChannel = [this] { return throughChannel; };
        e.confirmReconfigure = [this](QWidget*) -> QCoro::Task<bool> {
            ++dialogs;
            co_return reconfigure;
        };
        e.openSocketClientPage = [](QWidget*) -> QCoro::Task<bool> { co_return false; };
        e.confirmLogout = [](QWidget*) -> QCoro::Task<bool> { co_return false; };
        e.logout = [](QWidget*) -> QCoro::Task<void> { co_return; };
        e.showLoading = [](QWidget*) {};
        e.closeLoading = [] {};
        e.toastError = [this](const QString& m) { toasts << m; };
        return e;
    }
};

class SelectCashierPageTest : public LoginDevicePageTest {
protected:
    SelectCashierPage* open(SelectCashierPageArgs args) {
        page = new SelectCashierPage(args, world.environment());
        route = nav()->openPage(page, {QStringLiteral("/select_cashier"), QVariant::fromValue(args)});
        EXPECT_TRUE(spinUntil([&] { return page->cashiers().size() == 2; }));
        return page;
    }
    SelectCashierWorld world;
    SelectCashierPage* page = nullptr;
    Route* route = nullptr;
};

TEST_F(SelectCashierPageTest, WithoutConnectingATapStoresTheCashierAndCloses) {
    open({.isConnectCashier = false, .isShowLogout = false});
    EXPECT_EQ(world.syncs, 1);  // a failed download still lists the stored cashiers
    screenshot("select_cashier");
    auto result = route->result();
    page->handleCashierSelection(world.cashiers[1]);
    const QVariant chosen = QCoro::waitFor(std::move(result));
    ASSERT_TRUE(chosen.canConvert<Device>());
    EXPECT_EQ(chosen.value<Device>().deviceCode, QStringLiteral("quay2"));
    ASSERT_TRUE(world.master);
    EXPECT_TRUE(world.master->isMasterDevice);
    EXPECT_EQ(world.connects, 0);
}

TEST_F(SelectCashierPageTest, TwoQuickTapsMakeOneAttemptAndAFailureLeavesNoCashier) {
    const struct {
        const char* name;
        CashierConnectionError error;
        bool throughChannel;
        QString toast;
        int dialogs;
    } cases[] = {
        {"no network", {CashierConnectionError::Kind::networkUnavailable, "Không có mạng"}, false,
         "Không có mạng", 1},
        {"time-out", {CashierConnectionError::Kind::timeout, "x"}, false,
         S::current().connectionTimeout(), 1},
        {"channel device", {CashierConnectionError::Kind::other, "x"}, true,
         S::current().connectionFailedRetryLater1(), 0},
    };
    open({.isConnectCashier = true, .isShowLogout = true});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.connects = world.dialogs = 0;
        world.toasts.clear();
        world.throughChannel = c.throughChannel;
        page->handleCashierSelection(world.cashiers[0]);
        page->handleCashierSelection(world.cashiers[1]);
        spin();
        EXPECT_EQ(world.connects, 1);
        EXPECT_TRUE(page->isBusy());
        ASSERT_TRUE(world.master);
        EXPECT_EQ(world.master->deviceCode, QStringLiteral("quay1"));
        world.connection->completeError(std::make_exception_ptr(c.error));
        spin();
        EXPECT_FALSE(page->isBusy());
        EXPECT_FALSE(world.master);  // the next start asks again
        EXPECT_EQ(world.toasts, QStringList{c.toast});
        EXPECT_EQ(world.dialogs, c.dialogs);
    }
    // A connection that succeeds closes the page with the cashier.
    auto result = route->result();
    page->handleCashierSelection(world.cashiers[1]);
    spin();
    world.connection->complete();
    EXPECT_EQ(QCoro::waitFor(std::move(result)).value<Device>().deviceCode, QStringLiteral("quay2"));
    EXPECT_EQ(world.master->deviceCode, QStringLiteral("quay2"));
}

}  // namespace
