#include "ordering/widgets/table_actions.h"

#include "common/controls/navigation/navigator.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/widgets/ordering_more_menu.h"

namespace {
bool tableActionsPush(QWidget* screen, RoutePushGuard& guard, const char* route,
                      const QVariant& arguments) {
    Navigator* navigator = screen ? Navigator::maybeOf(screen) : nullptr;
    return navigator && guard.push(navigator, QString::fromLatin1(route), arguments);
}

bool tableActionsPick(QWidget* screen, RoutePushGuard& guard, const OdrSelectTableArgs& args) {
    return tableActionsPush(screen, guard, OrderingMoreMenu::kSelectTableRoute,
                            QVariant::fromValue(args));
}
}  // namespace

bool TableActions::performSelectTable(QWidget* screen, RoutePushGuard guard, OnTable onSelected) {
    OdrSelectTableArgs args;
    args.selectOnly = true;
    args.onSelectTable = std::move(onSelected);
    return tableActionsPick(screen, guard, args);
}

bool TableActions::performMoveAction(QWidget* screen, RoutePushGuard guard, OnTable onSelected,
                                     const Order& order) {
    OdrSelectTableArgs args;
    args.excludedTableId = order.tableId;
    args.onSelectTable = std::move(onSelected);
    return tableActionsPick(screen, guard, args);
}

bool TableActions::performMergeAction(QWidget* screen, RoutePushGuard guard, OnOrder onSelected,
                                      const Order& order) {
    OdrSelectTableArgs args;
    args.isMerge = true;
    args.excludedOrderId = order.localId;
    args.onSelectOrder = std::move(onSelected);
    return tableActionsPick(screen, guard, args);
}

bool TableActions::performSplitAction(QWidget* screen, RoutePushGuard guard, const Order& order) {
    Q_UNUSED(order);  // the split page's arguments come with the page
    return tableActionsPush(screen, guard, OrderingMoreMenu::kSplitOrderRoute, {});
}
