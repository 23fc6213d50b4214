#include "order_detail/order_detail_checkout.h"

#include <QCoro/QCoroTask>

#include <memory>

#include "common/clock.h"
#include "common/controls/navigation/navigator.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "data/entities/user/user.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/order_session.h"
#include "initializer/root_navigation.h"
#include "order_payment/pages/order_payment_page_args.h"
#include "order_payment/pages/order_payment_routes.h"

namespace OrderDetailCheckout {

QCoro::Task<bool> open(Order order, bool online) {
    Navigator* navigator = RootNavigation::rootNavigator();
    if (!navigator) co_return false;
    auto paid = std::make_shared<bool>(false);
    OrderPaymentPageArgs args;
    args.order = std::move(order);
    args.onlineFlg = online;
    args.reopenDraft = false;
    args.shouldCompleteOrderAfterPayment = false;
    args.onPaid = [paid] { *paid = true; };
    co_await navigator->pushNamed(QString::fromLatin1(OrderPaymentRoutes::kOrderPayment),
                                  QVariant::fromValue(args));
    co_return *paid;
}

void logPrintBill(Order& order) {
    OrderSession session;
    session.shopId = CommonFunc::getShopId();
    if (const auto user = UserManager::instance().userAs<User>()) {
        session.accountId = user->accountId;
        session.accountName = user->fullName.value_or(QString());
    }
    if (const auto device = CommonFunc::getLoginDevice()) {
        session.loginDeviceCode = device->deviceCode;
    }
    session.now = Clock::instance().now();
    OrderLoggingService::printBill(order, session);
}

}  // namespace OrderDetailCheckout
