#pragma once

#include <optional>

#include "common/bloc/bloc.h"
#include "common/models/list_view_state.h"
#include "data/entities/order/order_status.h"
#include "data/entities/shop/shop_branch.h"
#include "manage_order_status/order_status_environment.h"

struct ListOrderStatusState {
    ShopBranch selectedBranch;
    ListViewState<OrderStatus> listOrderStatus;
    std::optional<OrderStatus> statusSelected;  // the one the tablet's editor pane shows

    friend bool operator==(const ListOrderStatusState& a, const ListOrderStatusState& b) {
        return a.selectedBranch.shopId == b.selectedBranch.shopId &&
               a.listOrderStatus == b.listOrderStatus && a.statusSelected == b.statusSelected;
    }
};

namespace ListOrderStatusEvents {
struct Init {
    ShopBranch branch;
};
struct OnLoadOrderStatus {};
// `newIndex` is already corrected for the removal of the dragged row.
struct SortOrderStatus {
    int oldIndex = 0;
    int newIndex = 0;
};
struct ChangeOrderStatus {
    OrderStatus status;
};
}  // namespace ListOrderStatusEvents

// The shop's statuses as the server lists them (display order), the selected one, and the new
// order after a drag, which is shown at once and then sent.
class ListOrderStatusBloc : public Bloc<ListOrderStatusState> {
public:
    ListOrderStatusBloc(OrderStatusEnvironment env, ShopBranch branch, QObject* parent = nullptr);

private:
    using Emit = Emitter<ListOrderStatusState>;
    QCoro::Task<void> onInit(const ListOrderStatusEvents::Init& event, Emit& emitter);
    QCoro::Task<void> onLoad(const ListOrderStatusEvents::OnLoadOrderStatus& event, Emit& emitter);
    QCoro::Task<void> onSort(const ListOrderStatusEvents::SortOrderStatus& event, Emit& emitter);
    void onChange(const ListOrderStatusEvents::ChangeOrderStatus& event, Emit& emitter);

    OrderStatusEnvironment env_;
};
