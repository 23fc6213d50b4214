#include <QCoro/QCoroTask>
#include <QStringList>

#include "data/order/order_repository.h"
#include "manage_order_status/add_order_status_bloc.h"
#include "manage_order_status/list_order_status_bloc.h"
#include "resources/s.h"

namespace {

bool orderStatusFlagOn(const std::optional<std::int64_t>& flag) { return flag.value_or(0) == 1; }

GetOrderStatusesParam orderStatusListParam(const ShopBranch& branch) {
    GetOrderStatusesParam param(branch.shopId);
    param.defaultFlg = 0;
    return param;
}

void orderStatusReport(const OrderStatusEnvironment& env) {
    if (env.logError) env.logError(std::current_exception());
}

// Closes the loading layer however the handler leaves.
struct OrderStatusLoading {
    explicit OrderStatusLoading(const OrderStatusEnvironment& env) : env_(env) {
        if (env_.showLoading) env_.showLoading();
    }
    ~OrderStatusLoading() {
        if (env_.closeLoading) env_.closeLoading();
    }
    const OrderStatusEnvironment& env_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

ListOrderStatusBloc::ListOrderStatusBloc(OrderStatusEnvironment env, ShopBranch branch,
                                         QObject* parent)
    : Bloc<ListOrderStatusState>(
          [&] {
              ListOrderStatusState initial;
              initial.selectedBranch = std::move(branch);
              return initial;
          }(),
          parent),
      env_(std::move(env)) {
    // Loads may overlap a drag; the last emitted state wins.
    on<ListOrderStatusEvents::Init>(&ListOrderStatusBloc::onInit, BlocConcurrency::concurrent());
    on<ListOrderStatusEvents::OnLoadOrderStatus>(&ListOrderStatusBloc::onLoad,
                                                 BlocConcurrency::concurrent());
    on<ListOrderStatusEvents::SortOrderStatus>(&ListOrderStatusBloc::onSort,
                                               BlocConcurrency::concurrent());
    on<ListOrderStatusEvents::ChangeOrderStatus>(&ListOrderStatusBloc::onChange);
}

QCoro::Task<void> ListOrderStatusBloc::onInit(const ListOrderStatusEvents::Init& eventRef, Emit& emitter) {
    const ListOrderStatusEvents::Init event = eventRef;
    ListOrderStatusState loading = state();
    loading.listOrderStatus = loading.listOrderStatus.loading();
    emitter(loading);
    try {
        const std::vector<OrderStatus> statuses =
            co_await env_.getOrderStatuses(orderStatusListParam(event.branch));
        ListOrderStatusState next = state();
        next.listOrderStatus = next.listOrderStatus.copyWith(
            QList<OrderStatus>(statuses.begin(), statuses.end()), true, false);
        emitter(next);
    } catch (...) {
        ListOrderStatusState next = state();
        next.selectedBranch = event.branch;
        next.listOrderStatus = ListViewState<OrderStatus>().copyWith(QList<OrderStatus>(), true, false);
        emitter(next);
        orderStatusReport(env_);
    }
}

QCoro::Task<void> ListOrderStatusBloc::onLoad(const ListOrderStatusEvents::OnLoadOrderStatus&, Emit& emitter) {
    try {
        const std::vector<OrderStatus> statuses =
            co_await env_.getOrderStatuses(orderStatusListParam(state().selectedBranch));
        ListOrderStatusState next = state();
        std::optional<OrderStatus> selected;
        if (next.statusSelected) {
            for (const OrderStatus& status : statuses) {
                if (status.statusId == next.statusSelected->statusId) {
                    selected = status;
                    break;
                }
            }
        }
        next.statusSelected = selected;
        next.listOrderStatus = next.listOrderStatus.copyWith(
            QList<OrderStatus>(statuses.begin(), statuses.end()), true, false);
        emitter(next);
    } catch (...) {
        orderStatusReport(env_);
    }
}

QCoro::Task<void> ListOrderStatusBloc::onSort(const ListOrderStatusEvents::SortOrderStatus& event, Emit& emitter) {
    if (env_.mayManage && !env_.mayManage()) co_return;
    QList<OrderStatus> items = state().listOrderStatus.data;
    if (event.oldIndex < 0 || event.oldIndex >= items.size() || event.newIndex < 0 ||
        event.newIndex >= items.size() || event.oldIndex == event.newIndex)
        co_return;
    items.move(event.oldIndex, event.newIndex);
    ListOrderStatusState next = state();
    next.listOrderStatus = next.listOrderStatus.copyWith(items, true, false);
    emitter(next);
    QStringList ids;
    for (const OrderStatus& status : items) ids << QString::number(status.statusId.value_or(0));
    Json body = Json::object();
    body["order_status"] = ids.join(QLatin1Char(',')).toStdString();
    body["shop_id"] = state().selectedBranch.shopId;
    try {
        co_await env_.updateOrderStatusNumericalOrder(body);
    } catch (...) {
        // The list would otherwise keep showing an order the server never took.
        orderStatusReport(env_);
        add(ListOrderStatusEvents::OnLoadOrderStatus{});
    }
}

void ListOrderStatusBloc::onChange(const ListOrderStatusEvents::ChangeOrderStatus& event, Emit& emitter) {
    if (state().statusSelected && *state().statusSelected == event.status) return;
    ListOrderStatusState next = state();
    next.statusSelected = event.status;
    emitter(next);
}

// ---------------------------------------------------------------------------------------------

AddOrderStatusBloc::AddOrderStatusBloc(OrderStatusEnvironment env, ShopBranch branch,
                                       std::optional<OrderStatus> status, QObject* parent)
    : Bloc<AddOrderStatusState>(
          [&] {
              AddOrderStatusState initial;
              initial.selectedBranch = std::move(branch);
              if (status) {
                  initial.orderStatus = *status;
                  initial.enableEdit = enableEditFor(*status);
                  initial.enableDelete = enableDeleteFor(*status);
              }
              return initial;
          }(),
          parent),
      env_(std::move(env)) {
    on<AddOrderStatusEvents::Init>(&AddOrderStatusBloc::onInit);
    on<AddOrderStatusEvents::ChangeStatus>(&AddOrderStatusBloc::onChangeStatus);
    on<AddOrderStatusEvents::ChangeColor>(&AddOrderStatusBloc::onChangeColor);
    // A second tap while the first request runs must not create the status twice.
    on<AddOrderStatusEvents::Save>(&AddOrderStatusBloc::onSave, BlocConcurrency::droppable());
    on<AddOrderStatusEvents::DeleteStatus>(&AddOrderStatusBloc::onDelete, BlocConcurrency::droppable());
}

bool AddOrderStatusBloc::enableEditFor(const OrderStatus& s) {
    return !(orderStatusFlagOn(s.defaultCompleteFlg) || orderStatusFlagOn(s.newOrderDefaultFlg) ||
             orderStatusFlagOn(s.scheduleDefaultFlg) || orderStatusFlagOn(s.defaultSubtractInventoryFlg));
}

bool AddOrderStatusBloc::enableDeleteFor(const OrderStatus& s) {
    return !(orderStatusFlagOn(s.scheduleDefaultFlg) || orderStatusFlagOn(s.newOrderDefaultFlg) ||
             orderStatusFlagOn(s.defaultCompleteFlg));
}

void AddOrderStatusBloc::load(AddOrderStatusState& next, const OrderStatus& status) {
    name_ = status.name;
    ++next.nameRevision;
    next.orderStatus = status;
    next.enableEdit = enableEditFor(status);
    next.enableDelete = enableDeleteFor(status);
    next.color = OrderStatusColors::getColor(status.color);
}

void AddOrderStatusBloc::onInit(const AddOrderStatusEvents::Init& event, Emit& emitter) {
    AddOrderStatusState next = state();
    next.selectedBranch = event.branch;
    if (event.status && !isNew(*event.status)) {
        load(next, *event.status);
    } else {
        next.orderStatus = OrderStatus::defaultStatus();
        next.enableEdit = enableEditFor(next.orderStatus);
        next.enableDelete = enableDeleteFor(next.orderStatus);
    }
    emitter(next);
}

void AddOrderStatusBloc::onChangeStatus(const AddOrderStatusEvents::ChangeStatus& event, Emit& emitter) {
    AddOrderStatusState next = state();
    if (event.status.statusId != state().orderStatus.statusId) {
        load(next, event.status);
    } else if (event.replace) {
        // The permissions stay as loaded: turning a default on does not lock the switches yet.
        next.orderStatus = event.status;
    } else {
        return;
    }
    emitter(next);
}

void AddOrderStatusBloc::onChangeColor(const AddOrderStatusEvents::ChangeColor& event, Emit& emitter) {
    if (event.color == state().color) return;
    AddOrderStatusState next = state();
    next.color = event.color;
    emitter(next);
}

Json AddOrderStatusBloc::requestBody() const {
    Json body = state().orderStatus.toJson();
    body["shop_id"] = state().selectedBranch.shopId;
    body["name"] = name_.toStdString();
    body["color"] = OrderStatusColors::getColorString(state().color).toStdString();
    return body;
}

QCoro::Task<void> AddOrderStatusBloc::onSave(const AddOrderStatusEvents::Save& eventRef, Emit& emitter) {
    const AddOrderStatusEvents::Save event = eventRef;
    if (env_.mayManage && !env_.mayManage()) co_return;
    OrderStatusLoading loading(env_);
    try {
        const Json body = requestBody();
        if (isNew(state().orderStatus)) {
            co_await env_.addOrderStatus(body);
            if (env_.showToastSuccess) env_.showToastSuccess(S::current().addSuccess());
            name_.clear();
            AddOrderStatusState next = state();
            next.orderStatus = OrderStatus::defaultStatus();
            ++next.nameRevision;
            emitter(next);
        } else {
            co_await env_.updateOrderStatus(body);
            if (env_.showToastSuccess) env_.showToastSuccess(S::current().updateSuccess());
        }
        if (event.onDone) event.onDone();
    } catch (...) {
        orderStatusReport(env_);
    }
}

QCoro::Task<void> AddOrderStatusBloc::onDelete(const AddOrderStatusEvents::DeleteStatus& eventRef, Emit& emitter) {
    const AddOrderStatusEvents::DeleteStatus event = eventRef;
    if (env_.mayManage && !env_.mayManage()) co_return;
    // Neither a new status nor one holding a default role can go.
    if (isNew(state().orderStatus) || !state().enableDelete) co_return;
    OrderStatusLoading loading(env_);
    try {
        Json body = Json::object();
        body["id"] = QString::number(state().orderStatus.statusId.value_or(0)).toStdString();
        body["shop_id"] = state().selectedBranch.shopId;
        co_await env_.deleteOrderStatus(body);
        if (env_.showToastSuccess) env_.showToastSuccess(S::current().deleteSuccess());
        name_.clear();
        if (event.onDone) event.onDone();
        AddOrderStatusState next = state();
        next.orderStatus = OrderStatus::defaultStatus();
        next.color = OrderStatusColors::getColor(QString());
        ++next.nameRevision;
        emitter(next);
    } catch (...) {
        orderStatusReport(env_);
    }
}
