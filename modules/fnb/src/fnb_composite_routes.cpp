#include "fnb/fnb_composite_routes.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>

#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/sync/sync_reminder_utils.h"
#include "common/enums/permission.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "composite/banners/c_banner_detail_page.h"
#include "composite/banners/warning_banners_section.h"
#include "composite/date_filter/date_filter_page.h"
#include "composite/print/print_kitchen_items_page.h"
#include "composite/print/print_ticket_page.h"
#include "home/banner_dto.h"
#include "ordering/order/ordering_order_roads.h"
#include "ordering/screens/ordering_page_args.h"
#include "printing/printing/printing.h"
#include "services/clock/server_clock_service.h"
#include "services/save_order_helper.h"

namespace fnb_composite_routes_detail {

QCoro::Task<KitchenPrintOutcome> printKitchenCopy(Order copy) {
    PrintOrderOptions options;
    options.typePrint = TypePrint::kitchen;
    const PrintResult result = co_await Printing::i().print(std::move(copy), options);
    KitchenPrintOutcome outcome;
    outcome.success = result.isSuccess();
    outcome.printedIds = result.itemPrinted;
    co_return outcome;
}

QCoro::Task<std::optional<Order>> saveKitchenCopy(Order copy) {
    const std::shared_ptr<SaveOrderHelper> helper =
        ServiceLocator::instance().getOrNull<SaveOrderHelper>();
    if (!helper) throw std::runtime_error("No order saver is registered");
    SaveOrderHelper::Options options;
    options.handleLoading = false;  // the page holds its own loading layer
    const SaveOrderResult result = co_await helper->saveOrder(
        std::move(copy), OrderProcessingPriority::ui, OrderSource::ui, options);
    if (!result.isSuccess) {
        throw std::runtime_error(result.errorDetails.value_or(QString()).toStdString());
    }
    std::optional<Order> stored = result.order;
    co_return stored;
}

// A handheld leaves the printing to the counter computer, which picks the kitchen template.
QCoro::Task<KitchenReprintAnswer> askCashierToReprint(Order order, QStringList lineIds) {
    KitchenReprintAnswer answer;
    const std::shared_ptr<OrderingCashierPort> port =
        ServiceLocator::instance().getOrNull<OrderingCashierPort>();
    if (!port || !port->send) co_return answer;
    OrderingCashierRequest request;
    request.action = OrderingCashierAction::rePrint;
    request.orderId = order.localId;
    request.typePrints = {TypePrint::kitchen};
    request.printKitchenItemIds = std::vector<QString>(lineIds.begin(), lineIds.end());
    request.order = std::move(order);
    const OrderingCashierAnswer reply = co_await port->send(std::move(request));
    switch (reply.status) {
    case OrderingCashierStatus::success: answer.kind = KitchenReprintAnswer::Kind::success; break;
    case OrderingCashierStatus::timeout: answer.kind = KitchenReprintAnswer::Kind::timeout; break;
    default: answer.kind = KitchenReprintAnswer::Kind::failure; break;
    }
    if (!reply.message.isEmpty()) answer.message = reply.message;
    answer.order = reply.order;
    co_return answer;
}

QCoro::Task<TicketPrintOutcome> printTicketCards(Order copy, std::vector<PrepaidCard> cards) {
    QStringList chosen;
    for (const PrepaidCard& card : cards) chosen << card.scanCardId;
    QList<Json> kept;
    for (const Json& card : copy.prepaidCards) {
        if (!card.is_object()) continue;
        const QString scanId = QString::fromStdString(card.value("scan_card_id", std::string()));
        if (chosen.contains(scanId)) kept << card;
    }
    copy.prepaidCards = kept;
    const PrintResult result = co_await Printing::i().printTicket(std::move(copy));
    TicketPrintOutcome outcome;
    outcome.success = result.isSuccess();
    outcome.printedIds = result.itemPrinted;
    outcome.failedIds = result.itemPrintFailed;
    co_return outcome;
}

}  // namespace fnb_composite_routes_detail

PrintKitchenItemsPorts FnbCompositeRoutes::kitchenPorts(bool approved) {
    PrintKitchenItemsPorts ports;
    ports.mayReprint = [approved] {
        return approved || PermissionExt::isGranted(Permission::reprintKitchenOrder);
    };
    ports.isPda = [] { return CommonFunc::isPda(); };
    ports.printKitchen = &fnb_composite_routes_detail::printKitchenCopy;
    ports.saveOrder = &fnb_composite_routes_detail::saveKitchenCopy;
    ports.askCashierToPrint = &fnb_composite_routes_detail::askCashierToReprint;
    return ports;
}

PrintTicketPorts FnbCompositeRoutes::ticketPorts() {
    PrintTicketPorts ports;
    // The tickets of cards the order has just issued: whoever may open the order may print them.
    ports.mayReprint = [] { return true; };
    ports.printTicket = &fnb_composite_routes_detail::printTicketCards;
    return ports;
}

std::vector<PrepaidCard> FnbCompositeRoutes::issuedCards(const Order& order) {
    std::vector<PrepaidCard> cards;
    for (const Json& card : order.prepaidCards) {
        if (card.is_object()) cards.push_back(PrepaidCard::fromJson(card));
    }
    return cards;
}

QWidget* FnbCompositeRoutes::makeWarningBanners(QWidget* parent) {
    WarningBannersSection::Sources sources;
    ServerClockService* clock = &ServerClockService::instance();
    sources.clock.outOfSync = [clock]() -> std::optional<bool> {
        const std::optional<ServerClockStatus> status = clock->status();
        if (!status || status->state == ClockState::unverified) return std::nullopt;
        return status->state == ClockState::outOfSync;
    };
    sources.clock.enabled = [clock] { return clock->isEnabled(); };
    sources.clock.refresh = [clock] {
        if (!clock->isEnabled()) return;
        runGuarded([](ServerClockService* service) -> QCoro::Task<void> {
            co_await service->evaluate();
        }(clock), "FnbCompositeRoutes.clock");
    };
    sources.clock.notifier = clock;
    sources.clock.changedSignal = SIGNAL(statusChanged(ServerClockStatus));
    sources.openSyncDialog = [parent] { SyncReminderUtils::showSyncDialog(parent); };
    return new WarningBannersSection(EdgeInsets::all(0), 8, std::move(sources), 10, parent);
}

std::optional<RouteSpec> FnbCompositeRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(DateFilterPage::kRouteName)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             if (!route.arguments.canConvert<DateFilterPageArgs>()) {
                                 throw std::invalid_argument("Route /date_filter needs DateFilterPageArgs");
                             }
                             return new DateFilterPage(route.arguments.value<DateFilterPageArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(PrintKitchenItemsPage::kRouteName)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             if (!route.arguments.canConvert<PrintKitchenItemsRouteArgs>()) {
                                 throw std::invalid_argument(
                                     "Route /sales/ordering/print_kitchen_items needs PrintKitchenItemsRouteArgs");
                             }
                             const auto given = route.arguments.value<PrintKitchenItemsRouteArgs>();
                             PrintKitchenItemsPageArgs args;
                             args.order = given.order;
                             args.onOrderChanged = given.onCompleted;
                             return new PrintKitchenItemsPage(std::move(args), kitchenPorts(given.approved));
                         },
                         false};
    }
    if (settings.name == QLatin1String(PrintTicketPage::kRouteName)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             PrintTicketPageArgs args;
                             if (route.arguments.canConvert<PrintTicketPageArgs>()) {
                                 args = route.arguments.value<PrintTicketPageArgs>();
                             } else if (route.arguments.canConvert<Order>()) {
                                 args.order = route.arguments.value<Order>();
                                 args.cards = issuedCards(args.order);
                             } else {
                                 throw std::invalid_argument(
                                     "Route /sales/ordering/print_ticket needs PrintTicketPageArgs or an Order");
                             }
                             return new PrintTicketPage(std::move(args), ticketPorts());
                         },
                         false};
    }
    if (settings.name == QLatin1String(CBannerDetailPage::kRouteName)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             CBannerDetailPageArgs args;
                             if (route.arguments.canConvert<CBannerDetailPageArgs>()) {
                                 args = route.arguments.value<CBannerDetailPageArgs>();
                             } else if (route.arguments.canConvert<BannerDto>()) {
                                 const auto banner = route.arguments.value<BannerDto>();
                                 args = {banner.title, banner.description, banner.buttonName,
                                         banner.secondaryUrl};
                             } else {
                                 throw std::invalid_argument("Route /banner/detail needs a banner");
                             }
                             return new CBannerDetailPage(std::move(args));
                         },
                         false};
    }
    return std::nullopt;
}
