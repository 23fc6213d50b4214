#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/completer.h"
#include "common/composite/no_permission_page.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/fields/c_text_form_field.h"
#include "data/order/order_repository.h"
#include "manage_order_status/add_order_status_bloc.h"
#include "manage_order_status/list_order_status_bloc.h"
#include "manage_order_status/order_status_colors.h"
#include "manage_order_status/order_status_pages.h"
#include "order_records_rig.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "sync_wait.h"
#include "widget_test_support.h"

namespace {

using namespace AddOrderStatusEvents;
using namespace ListOrderStatusEvents;

OrderStatus orderStatusOf(std::int64_t id, const char* name) {
    OrderStatus status;
    status.statusId = id;
    status.name = QString::fromUtf8(name);
    status.color = QStringLiteral("FF1E88E5");
    return status;
}

void orderStatusDrain() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A server in memory that records what the screens send.
struct StatusServer {
    std::vector<OrderStatus> statuses{orderStatusOf(12, "Nhận đồ"), orderStatusOf(7, "Đang giặt"),
                                      orderStatusOf(9, "Xong")};
    std::vector<std::pair<std::string, Json>> sent;
    bool fail = false;
    bool granted = true;
    // While set, the calls wait for it: the server has not answered yet.
    Completer<void>* gate = nullptr;
    int errors = 0;
    QStringList toasts;

    OrderStatusEnvironment env() {
        OrderStatusEnvironment e;
        e.getOrderStatuses = [this](GetOrderStatusesParam) -> QCoro::Task<std::vector<OrderStatus>> {
            if (fail) throw std::runtime_error("offline");
            co_return std::vector<OrderStatus>(statuses);
        };
        const auto call = [this](std::string name) {
            return [this, name](Json body) -> QCoro::Task<bool> {
                if (gate) co_await gate->future();
                if (fail) throw std::runtime_error("offline");
                sent.emplace_back(name, body);
                co_return true;
            };
        };
        e.addOrderStatus = call("add");
        e.updateOrderStatus = call("update");
        e.deleteOrderStatus = call("delete");
        e.updateOrderStatusNumericalOrder = call("order");
        e.mayManage = [this] { return granted; };
        e.showToastSuccess = [this](const QString& t) { toasts << t; };
        e.logError = [this](std::exception_ptr) { ++errors; };
        return e;
    }
};

class OrderStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        branch.shopId = 77;
    }
    ShopBranch branch;
    StatusServer server;
};

TEST_F(OrderStatusTest, ColoursReadAndWriteEightDigitsAlphaFirst) {
    struct Case {
        const char* text;
        QRgb want;
    } cases[] = {
        {"FF66BB6A", 0xFF66BB6A}, {"ff66bb6a", 0xFF66BB6A}, {"", 0xFF4CAF50},
        {"FF66BG6A", 0xFF4CAF50}, {"#FF66BB6A", 0xFF4CAF50}, {"66BB6A", 0x0066BB6A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OrderStatusColors::getColor(QString::fromLatin1(c.text)).rgba(), c.want);
    }
    const QColor green = QColor::fromRgba(0xFF4CAF50);
    EXPECT_EQ(OrderStatusColors::getColorString(green), QStringLiteral("FF4CAF50"));
    EXPECT_EQ(OrderStatusColors::getColor(OrderStatusColors::getColorString(QColor::fromRgba(0x800A0B0C))).rgba(),
              0x800A0B0Cu);
    EXPECT_EQ(OrderStatusColors::getColorString(QColor()), QStringLiteral("FF66BB6A"));
}

TEST_F(OrderStatusTest, DefaultRolesLockTheSwitchesAndTheDeleteButton) {
    using Flag = std::optional<std::int64_t> OrderStatus::*;
    struct Case {
        const char* name;
        Flag flag;
        bool edit;
        bool remove;
    } cases[] = {
        {"completion", &OrderStatus::defaultCompleteFlg, false, false},
        {"new order", &OrderStatus::newOrderDefaultFlg, false, false},
        {"schedule", &OrderStatus::scheduleDefaultFlg, false, false},
        {"inventory alone", &OrderStatus::defaultSubtractInventoryFlg, false, true},
        {"transaction", &OrderStatus::defaultCreateTransaction, true, true},
        {"arrived", &OrderStatus::arrivedFlg, true, true},
        {"starting", &OrderStatus::startingServiceFlg, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderStatus status = orderStatusOf(5, "A");
        status.*c.flag = 1;
        AddOrderStatusBloc editor(server.env(), branch, std::nullopt);
        editor.add(AddOrderStatusEvents::Init{branch, status});
        orderStatusDrain();
        EXPECT_EQ(editor.state().enableEdit, c.edit);
        EXPECT_EQ(editor.state().enableDelete, c.remove);
        EXPECT_EQ(editor.name(), QStringLiteral("A"));
    }
    // A default switched on in the editor does not lock the switches before it is loaded again.
    AddOrderStatusBloc editor(server.env(), branch, std::nullopt);
    editor.add(AddOrderStatusEvents::Init{branch, std::nullopt});
    orderStatusDrain();
    const AddOrderStatusState before = editor.state();
    editor.add(ChangeStatus{editor.state().orderStatus, false});
    orderStatusDrain();
    EXPECT_EQ(editor.state(), before);  // the same status without replace emits nothing
    editor.add(ChangeStatus{editor.state().orderStatus.copyWith({.newOrderDefaultFlg = 1}), true});
    orderStatusDrain();
    EXPECT_EQ(editor.state().orderStatus.newOrderDefaultFlg, 1);
    EXPECT_TRUE(editor.state().enableEdit);
}

TEST_F(OrderStatusTest, SavingCreatesOrUpdatesOnceAndKeepsTheFormOnFailure) {
    AddOrderStatusBloc editor(server.env(), branch, std::nullopt);
    editor.add(AddOrderStatusEvents::Init{branch, std::nullopt});
    editor.add(ChangeColor{QColor::fromRgba(0xFF112233)});
    orderStatusDrain();
    editor.setName(QStringLiteral(" Chờ giao "));
    int done = 0;
    Completer<void> answer;
    server.gate = &answer;
    editor.add(Save{[&] { ++done; }});
    editor.add(Save{[&] { ++done; }});  // a double tap while the first waits for the server
    orderStatusDrain();
    server.gate = nullptr;
    answer.complete();
    orderStatusDrain();
    ASSERT_EQ(server.sent.size(), 1u);
    EXPECT_EQ(server.sent[0].first, "add");
    const Json& created = server.sent[0].second;
    EXPECT_EQ(created["id"], "");
    EXPECT_EQ(created["numerical_order"], 0);
    EXPECT_EQ(created["name"], " Chờ giao ");
    EXPECT_EQ(created["color"], "FF112233");
    EXPECT_EQ(created["shop_id"], 77);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(editor.name().isEmpty());
    EXPECT_EQ(editor.state().orderStatus.statusId, -1);
    EXPECT_EQ(editor.state().color.rgba(), 0xFF112233u);  // the colour just used stays

    editor.add(ChangeStatus{orderStatusOf(5, "Đang giặt"), false});
    orderStatusDrain();
    editor.setName(QStringLiteral("Đang sấy"));
    editor.add(Save{[&] { ++done; }});
    orderStatusDrain();
    ASSERT_EQ(server.sent.size(), 2u);
    EXPECT_EQ(server.sent[1].first, "update");
    EXPECT_EQ(server.sent[1].second["id"], 5);
    EXPECT_FALSE(server.sent[1].second.contains("numerical_order"));

    server.fail = true;
    editor.setName(QStringLiteral("Đang ủi"));
    editor.add(Save{[&] { ++done; }});
    editor.add(DeleteStatus{[&] { ++done; }});
    orderStatusDrain();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(server.errors, 2);
    EXPECT_EQ(editor.name(), QStringLiteral("Đang ủi"));
    EXPECT_EQ(editor.state().orderStatus.statusId, 5);

    server.fail = false;
    server.granted = false;
    editor.add(DeleteStatus{[&] { ++done; }});
    orderStatusDrain();
    EXPECT_EQ(server.sent.size(), 2u);  // no permission, no request

    server.granted = true;
    editor.add(DeleteStatus{[&] { ++done; }});
    orderStatusDrain();
    ASSERT_EQ(server.sent.size(), 3u);
    EXPECT_EQ(server.sent[2].second, (Json{{"id", "5"}, {"shop_id", 77}}));
    EXPECT_EQ(editor.state().orderStatus.statusId, -1);
    EXPECT_EQ(editor.state().color.rgba(), 0xFF4CAF50u);
}

TEST_F(OrderStatusTest, TheListReordersAtOnceAndFollowsTheServerOnReload) {
    ListOrderStatusBloc list(server.env(), branch);
    EXPECT_TRUE(list.state().listOrderStatus.isLoading);
    list.add(ListOrderStatusEvents::Init{branch});
    orderStatusDrain();
    ASSERT_EQ(list.state().listOrderStatus.data.size(), 3);
    EXPECT_FALSE(list.state().listOrderStatus.isLoading);

    list.add(SortOrderStatus{0, 2});
    orderStatusDrain();
    QStringList names;
    for (const OrderStatus& s : list.state().listOrderStatus.data) names << s.name;
    EXPECT_EQ(names, (QStringList{"Đang giặt", "Xong", "Nhận đồ"}));
    ASSERT_EQ(server.sent.size(), 1u);
    EXPECT_EQ(server.sent[0].second, (Json{{"order_status", "7,9,12"}, {"shop_id", 77}}));

    // The selection follows the reloaded record, and goes when the server lost it.
    list.add(ChangeOrderStatus{server.statuses[1]});
    orderStatusDrain();
    server.statuses[1].name = QStringLiteral("Đang giặt khô");
    list.add(OnLoadOrderStatus{});
    orderStatusDrain();
    EXPECT_EQ(list.state().statusSelected->name, QStringLiteral("Đang giặt khô"));
    server.statuses.erase(server.statuses.begin() + 1);
    list.add(OnLoadOrderStatus{});
    orderStatusDrain();
    EXPECT_FALSE(list.state().statusSelected);

    // A refused reorder is reported and the server's order comes back.
    server.fail = true;
    list.add(SortOrderStatus{1, 0});
    orderStatusDrain();
    EXPECT_GE(server.errors, 1);
    server.fail = false;
    list.add(OnLoadOrderStatus{});
    orderStatusDrain();
    EXPECT_EQ(list.state().listOrderStatus.data.front().name, QStringLiteral("Nhận đồ"));

    // A failed first load leaves an empty list, not a loading one.
    server.fail = true;
    ListOrderStatusBloc failed(server.env(), branch);
    failed.add(ListOrderStatusEvents::Init{branch});
    orderStatusDrain();
    EXPECT_FALSE(failed.state().listOrderStatus.isLoading);
    EXPECT_TRUE(failed.state().listOrderStatus.data.isEmpty());
}

TEST_F(OrderStatusTest, ADropSendsTheIndexCorrectedForTheRemovedRow) {
    ListOrderStatusBloc list(server.env(), branch);
    list.add(ListOrderStatusEvents::Init{branch});
    orderStatusDrain();
    ListOrderStatusPage page(&list, {});
    page.dropped(1, 0);  // the second row to the top
    orderStatusDrain();
    EXPECT_EQ(server.sent.back().second["order_status"], "7,12,9");
    page.dropped(0, 2);  // the first row to just below the second
    orderStatusDrain();
    EXPECT_EQ(server.sent.back().second["order_status"], "12,7,9");
    EXPECT_EQ(page.list()->count(), 3);
}

TEST_F(OrderStatusTest, TheTabletPaneShowsTheSelectedStatusUntilItIsDeleted) {
    OrderStatusNavigation nav;
    nav.currentBranch = [this] { return branch; };
    nav.isTablet = [] { return true; };
    nav.isGranted = [] { return true; };
    int dialogs = 0;
    nav.openEditorDialog = [&](QWidget*, AddOrderStatusArgs args) {
        ++dialogs;
        EXPECT_FALSE(args.status);
    };
    ListOrderStatusTablet page(server.env(), nav);
    page.resize(1100, 700);
    page.show();
    orderStatusDrain();
    auto prompt = [&] { return page.findChild<QLabel*>(QStringLiteral("detailPrompt")); };
    ASSERT_TRUE(prompt());
    EXPECT_EQ(prompt()->text(), QStringLiteral("Chọn để xem thông tin chi tiết"));

    page.select(server.statuses[0]);
    orderStatusDrain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* editor = page.findChild<AddOrderStatusPage*>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Nhận đồ"));
    widget_test::screenshot(&page, "order_status_settings_tablet");

    editor->pressDelete();
    orderStatusDrain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(server.sent.back().first, "delete");
    // The server still lists it here, so the pane keeps it; once gone, the prompt returns.
    server.statuses.erase(server.statuses.begin());
    page.listBloc()->add(OnLoadOrderStatus{});
    orderStatusDrain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(prompt());
    page.openAddDialog();
    EXPECT_EQ(dialogs, 1);
}

TEST_F(OrderStatusTest, TheEditorPageNamesItsModeAndRefusesAnEmptyName) {
    OrderStatusNavigation nav;
    nav.isTablet = [] { return false; };
    int closes = 0;
    nav.close = [&](QWidget*) { ++closes; };
    int reloads = 0;
    AddOrderStatusMobile fresh({branch, OrderStatus::defaultStatus(), [&] { ++reloads; }}, server.env(), nav);
    orderStatusDrain();
    EXPECT_EQ(fresh.findChild<CAppBar*>()->fields().title, QStringLiteral("Thêm mới trạng thái đơn hàng"));
    ASSERT_TRUE(fresh.findChild<CButton*>(QStringLiteral("saveButton")));
    fresh.body()->pressSave();
    orderStatusDrain();
    EXPECT_TRUE(server.sent.empty());
    fresh.body()->nameField()->setText(QStringLiteral("Chờ lấy"));
    fresh.bloc()->setName(QStringLiteral("Chờ lấy"));
    fresh.body()->pressSave();
    orderStatusDrain();
    EXPECT_EQ(server.sent.size(), 1u);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(closes, 1);

    OrderStatus completed = orderStatusOf(14, "Hoàn thành");
    completed.defaultCompleteFlg = 1;
    AddOrderStatusMobile existing({branch, completed, {}}, server.env(), nav);
    orderStatusDrain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(existing.findChild<CAppBar*>()->fields().title, QStringLiteral("Chỉnh sửa trạng thái đơn hàng"));
    EXPECT_TRUE(existing.findChild<CButton*>(QStringLiteral("updateButton")));
    EXPECT_FALSE(existing.findChild<CButton*>(QStringLiteral("deleteButton")));

    OrderStatusNavigation denied = nav;
    denied.isGranted = [] { return false; };
    OrderStatusPage gate(server.env(), denied);
    ASSERT_TRUE(gate.findChild<NoPermissionPage*>());
    EXPECT_EQ(gate.findChild<NoPermissionPage*>()->appBar()->fields().title, QStringLiteral("Trạng thái đơn hàng"));
}

TEST(OrderStatusCloud, CreateRenameReorderAndDeleteRoundTrip) {
    OrderRecordsRig rig;
    ASSERT_TRUE(rig.start());
    ShopBranch branch;
    branch.shopId = rig.shopId;
    OrderStatusEnvironment env = OrderStatusEnvironment::standard();
    int errors = 0;
    env.logError = [&](std::exception_ptr) { ++errors; };
    env.showToastSuccess = {};
    env.showLoading = {};
    env.closeLoading = {};
    env.mayManage = [] { return true; };
    const auto names = [](const ListOrderStatusBloc& list) {
        QStringList out;
        for (const OrderStatus& s : list.state().listOrderStatus.data) out << s.name;
        return out;
    };
    ListOrderStatusBloc list(env, branch);
    list.add(ListOrderStatusEvents::Init{branch});
    ASSERT_TRUE(widget_test::spinUntil([&] { return !list.state().listOrderStatus.isLoading; }));
    EXPECT_EQ(names(list), (QStringList{"Đơn mới", "Đang chế biến", "Hoàn thành"}));

    AddOrderStatusBloc editor(env, branch, std::nullopt);
    editor.add(AddOrderStatusEvents::Init{branch, std::nullopt});
    editor.add(ChangeColor{QColor::fromRgba(0xFFD6618F)});
    editor.setName(QStringLiteral("Đang giặt"));
    bool created = false;
    editor.add(Save{[&] { created = true; }});
    ASSERT_TRUE(widget_test::spinUntil([&] { return created; }));
    list.add(OnLoadOrderStatus{});
    ASSERT_TRUE(widget_test::spinUntil([&] { return list.state().listOrderStatus.data.size() == 4; }));
    const OrderStatus washing = list.state().listOrderStatus.data.back();
    EXPECT_EQ(washing.color, QStringLiteral("FFD6618F"));

    editor.add(ChangeStatus{washing, false});
    widget_test::spinUntil([&] { return editor.state().orderStatus.statusId == washing.statusId; });
    editor.setName(QStringLiteral("Đang giặt khô"));
    bool renamed = false;
    editor.add(Save{[&] { renamed = true; }});
    ASSERT_TRUE(widget_test::spinUntil([&] { return renamed; }));

    list.add(SortOrderStatus{3, 1});
    ASSERT_TRUE(widget_test::spinUntil([&] {
        return !rig.cloud.requestsTo(QStringLiteral("/api/updateOrderStatusNumericalOrder")).empty();
    }));
    widget_test::spin();
    list.add(OnLoadOrderStatus{});
    ASSERT_TRUE(widget_test::spinUntil([&] {
        return names(list) == QStringList{"Đơn mới", "Đang giặt khô", "Đang chế biến", "Hoàn thành"};
    }));

    bool deleted = false;
    editor.add(DeleteStatus{[&] { deleted = true; }});
    ASSERT_TRUE(widget_test::spinUntil([&] { return deleted; }));
    list.add(OnLoadOrderStatus{});
    ASSERT_TRUE(widget_test::spinUntil([&] { return list.state().listOrderStatus.data.size() == 3; }));
    EXPECT_EQ(errors, 0);

    // The server keeps a default status: the refusal reaches the user, the editor keeps it.
    OrderStatus fresh = list.state().listOrderStatus.data.front();
    fresh.newOrderDefaultFlg = 0;  // as if switched off elsewhere: only the server refuses now
    AddOrderStatusBloc other(env, branch, std::nullopt);
    other.add(AddOrderStatusEvents::Init{branch, fresh});
    bool removed = false;
    other.add(DeleteStatus{[&] { removed = true; }});
    ASSERT_TRUE(widget_test::spinUntil([&] { return errors == 1; }));
    EXPECT_FALSE(removed);
    EXPECT_EQ(other.state().orderStatus.statusId, fresh.statusId);
}

}  // namespace
