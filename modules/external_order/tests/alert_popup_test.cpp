#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <QCoro/QCoroTask>

#include "common/controls/feedback/toast_manager.h"
#include "data/entities/order/order.h"
#include "external_order/external_order_alert_layer.h"
#include "external_order/external_order_notification_bloc.h"
#include "sync_wait.h"

namespace {

ExternalOrderNotification popupAlert(const QString& id, bool candidate = false) {
    ExternalOrderNotification n;
    n.orderId = id;
    n.orderCode = id;
    n.pushType = candidate ? 0 : 1;
    n.title = QStringLiteral("Đơn ") + id;
    n.shopId = 77;
    return n;
}

class AlertPopupTest : public ::testing::Test {
protected:
    ExternalOrderNotificationBloc::Environment environment() {
        ExternalOrderNotificationBloc::Environment env;
        env.isAutoConfirmable = [](const ExternalOrderNotification& n) { return n.pushType == 0; };
        env.confirmOrder = [this](QString id, bool) -> QCoro::Task<bool> {
            confirms_ << id;
            co_return true;
        };
        env.cancelOrder = [this](QString id, QString reason,
                                 std::optional<std::int64_t> shop) -> QCoro::Task<std::optional<Order>> {
            cancelCalls_ << id + QLatin1Char('/') + reason + QLatin1Char('/') +
                                QString::number(shop.value_or(0));
            // The store still holds the alert while the server decides.
            EXPECT_TRUE(stored_.contains(id));
            if (!serverAccepts_) co_return std::nullopt;
            Order o(id, 77);
            o.status = 5;
            co_return o;
        };
        env.removeNotification = [this](const QString& id) { stored_.remove(id); };
        env.publishUpdatedOrder = [this](const Order& o) { published_ << o.localId; };
        env.showToastError = [this](const QString& m) { toasts_ << m; };
        env.showLoading = [this] { ++loading_; };
        env.closeLoading = [this] { --loading_; };
        return env;
    }

    QSet<QString> stored_{QStringLiteral("A")};
    QStringList confirms_;
    QStringList cancelCalls_;
    QStringList published_;
    QStringList toasts_;
    int loading_ = 0;
    bool serverAccepts_ = true;
};

}  // namespace

TEST_F(AlertPopupTest, ShowsTheCurrentAlertUnlessACandidateShouldTakeItsPlace) {
    ExternalOrderNotificationBloc bloc(environment());
    struct Step {
        QList<ExternalOrderNotification> list;
        const char* shown;  // "" for none
    } steps[] = {
        {{popupAlert("A"), popupAlert("B")}, "A"},
        {{popupAlert("C"), popupAlert("A")}, "A"},                   // still held: kept
        {{popupAlert("A"), popupAlert("D", true)}, "D"},             // a candidate takes over
        {{popupAlert("E", true), popupAlert("D", true)}, "D"},       // a candidate stays
        {{popupAlert("F")}, "F"},
        {{}, ""},
    };
    for (const Step& s : steps) {
        bloc.onChangeNotifications(s.list);
        const auto& current = bloc.state().currentNotification;
        EXPECT_EQ(current ? current->orderId : QString(), QString::fromLatin1(s.shown));
    }
}

TEST_F(AlertPopupTest, ARefusedCancelKeepsTheAlertAndAnAcceptedOneRemovesIt) {
    ExternalOrderNotificationBloc bloc(environment());
    serverAccepts_ = false;
    syncWait(bloc.onCancelOrder(popupAlert("A"), QStringLiteral("Hết món"), false));
    EXPECT_TRUE(stored_.contains(QStringLiteral("A")));
    EXPECT_TRUE(published_.isEmpty());
    EXPECT_EQ(loading_, 0);

    serverAccepts_ = true;
    syncWait(bloc.onCancelOrder(popupAlert("A"), QStringLiteral("Hết món"), false));
    EXPECT_FALSE(stored_.contains(QStringLiteral("A")));
    EXPECT_EQ(published_, QStringList{QStringLiteral("A")});
    EXPECT_EQ(cancelCalls_.last(), QStringLiteral("A/Hết món/77"));

    ExternalOrderNotification delivering = popupAlert("B");
    delivering.orderStatus = 6;
    syncWait(bloc.onCancelOrder(delivering, QStringLiteral("x"), false));
    EXPECT_EQ(toasts_, QStringList{QStringLiteral("Không thể hủy đơn hàng đang giao")});
    EXPECT_EQ(cancelCalls_.size(), 2);
    EXPECT_EQ(loading_, 0);
}

TEST(AlertButtonRowTest, ButtonsFollowTheAlertAndWhatConfirmingWouldDo) {
    using B = AlertButton;
    struct Case {
        std::int64_t pushType;
        std::int64_t status;
        bool candidate;
        bool acts;
        QList<B> row;
    } cases[] = {
        {0, 0, true, true, {B::autoAccept}},
        {0, 9, false, true, {B::payment, B::close, B::reject, B::accept}},
        {0, 16, false, false, {B::close, B::printKitchen}},
        {1, 16, false, false, {B::close}},
        {1, 0, false, true, {B::close, B::reject, B::accept}},
    };
    for (const Case& c : cases) {
        ExternalOrderNotification n = popupAlert("A");
        n.pushType = c.pushType;
        n.orderStatus = c.status;
        EXPECT_EQ(ExternalOrderNotificationBloc::buttonRow(n, c.candidate, c.acts), c.row)
            << c.pushType << "/" << c.status;
    }
    EXPECT_EQ(ExternalOrderNotificationBloc::autoAcceptLabel(true), QStringLiteral("XÁC NHẬN"));
    EXPECT_EQ(ExternalOrderNotificationBloc::autoAcceptLabel(false), QStringLiteral("IN BẾP"));
}

TEST_F(AlertPopupTest, TitlesFollowTheAlertsState) {
    ExternalOrderNotification n = popupAlert("A12", true);
    n.areaName = QStringLiteral("[Tầng 1 - Bàn 5]");
    EXPECT_EQ(ExternalOrderNotificationBloc::titleDisplay(n),
              QStringLiteral("Có đơn hàng mới [Tầng 1 - Bàn 5] #A12"));
    n.isShow = true;
    EXPECT_EQ(ExternalOrderNotificationBloc::titleDisplay(n), QStringLiteral("Mã đơn hàng: #A12"));
    n.isShow = false;
    n.pushType = 2;
    EXPECT_EQ(ExternalOrderNotificationBloc::titleDisplay(n), QStringLiteral("Đơn A12"));
}

TEST_F(AlertPopupTest, ClearingTheToastsLeavesTheAlertOnItsOwnLayer) {
    QWidget window;
    window.resize(1024, 768);
    auto* toasts = new ToastContainer(&window);
    window.show();
    ExternalOrderNotificationBloc bloc(environment());
    bloc.onChangeNotifications({popupAlert("A"), popupAlert("B")});
    ExternalOrderAlertLayer* layer = ExternalOrderAlertLayer::of(&window);
    ASSERT_EQ(ExternalOrderAlertLayer::of(&window), layer);
    ExternalOrderAlertLayer::Actions actions;
    actions.actsOnSomething = [](const ExternalOrderNotification&) { return true; };
    layer->showPopup(&bloc, actions);
    ToastManager::instance().show(new QLabel(QStringLiteral("Lưu thành công")));
    ToastManager::instance().clear();
    toasts->clearAll();
    QCoreApplication::processEvents();
    ASSERT_NE(layer->panel(), nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(layer->panel()->isVisible());
    EXPECT_NE(layer->parentWidget(), static_cast<QWidget*>(toasts));
    // The tablet panel is three tenths of the window, at the bottom right.
    EXPECT_EQ(layer->geometry().width(), 1024 * 3 / 10);
    EXPECT_EQ(layer->geometry().right(), window.width() - 1);
    const QList<QLabel*> labels = layer->panel()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text() == QStringLiteral("Đơn A");
    }));
    // A plain alert with something to confirm: ignore, reject and accept; no kitchen print.
    QStringList buttons;
    for (QPushButton* b : layer->panel()->findChildren<QPushButton*>()) {
        if (b->isVisibleTo(layer->panel())) buttons << b->text();
    }
    EXPECT_TRUE(buttons.contains(QStringLiteral("Từ chối")));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Xác nhận")));
    EXPECT_FALSE(buttons.contains(QStringLiteral("In bếp")));
    layer->removePopup();
    EXPECT_FALSE(layer->isVisible());
}

// Pictures for docs/screenshots/external_order, made only when ZENTIL_SCREENSHOT_DIR names a folder.
TEST_F(AlertPopupTest, Screenshots) {
    if (qEnvironmentVariableIsEmpty("ZENTIL_SCREENSHOT_DIR")) GTEST_SKIP() << "no screenshot folder";
    QWidget window;
    window.setStyleSheet(QStringLiteral("background:#eeeeee"));
    window.resize(1024, 640);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    ExternalOrderNotificationBloc bloc(environment());
    ExternalOrderNotification n = popupAlert("A12", true);
    n.areaName = QStringLiteral("[Tầng 1 - Bàn 5]");
    n.driverNote = QStringLiteral("Tài xế thu 120.000đ");
    bloc.onChangeNotifications({n, popupAlert("B7")});
    ExternalOrderAlertLayer::Actions actions;
    actions.actsOnSomething = [](const ExternalOrderNotification&) { return true; };
    actions.isCandidate = [](const ExternalOrderNotification& a) { return a.pushType == 0; };
    ExternalOrderAlertLayer::of(&window)->showPopup(&bloc, actions);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("ZENTIL_SCREENSHOT_DIR");
    EXPECT_TRUE(window.grab().save(dir + QStringLiteral("/online_order_alert.png")));
}
