#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "data/entities/order/order_status.h"
#include "data/entities/shop/shop_branch.h"
#include "manage_order_status/order_status_colors.h"
#include "manage_order_status/order_status_environment.h"

struct AddOrderStatusState {
    ShopBranch selectedBranch;
    OrderStatus orderStatus = OrderStatus::defaultStatus();
    QColor color = QColor::fromRgba(OrderStatusColors::kFallback);
    bool enableEdit = true;    // the four default switches may change
    bool enableDelete = true;  // the delete button is offered
    // Raised whenever the machine itself rewrites the name, so the field shows it again.
    int nameRevision = 0;

    friend bool operator==(const AddOrderStatusState& a, const AddOrderStatusState& b) {
        return a.selectedBranch.shopId == b.selectedBranch.shopId &&
               a.orderStatus == b.orderStatus && a.color == b.color &&
               a.enableEdit == b.enableEdit && a.enableDelete == b.enableDelete &&
               a.nameRevision == b.nameRevision;
    }
};

namespace AddOrderStatusEvents {
struct Init {
    ShopBranch branch;
    std::optional<OrderStatus> status;  // none: a new status
};
// `replace` swaps in a status with the same id (a switch changed one of its flags).
struct ChangeStatus {
    OrderStatus status;
    bool replace = false;
};
struct ChangeColor {
    QColor color;
};
struct Save {
    std::function<void()> onDone;
};
struct DeleteStatus {
    std::function<void()> onDone;
};
}  // namespace AddOrderStatusEvents

// The editor of one status: its flags, the typed name and colour, and whether the default
// switches and the delete button are offered; creates, updates and deletes it on the server.
class AddOrderStatusBloc : public Bloc<AddOrderStatusState> {
public:
    AddOrderStatusBloc(OrderStatusEnvironment env, ShopBranch branch,
                       std::optional<OrderStatus> status, QObject* parent = nullptr);

    static bool isNew(const OrderStatus& status) { return status.statusId.value_or(-1) == -1; }
    // The four default switches lock for a status holding any default role; the inventory flag
    // alone still allows deleting it.
    static bool enableEditFor(const OrderStatus& status);
    static bool enableDeleteFor(const OrderStatus& status);
    // What Save sends.
    Json requestBody() const;

    // The name field's text: what is saved, whatever the status record holds.
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

private:
    using Emit = Emitter<AddOrderStatusState>;
    void load(AddOrderStatusState& next, const OrderStatus& status);
    void onInit(const AddOrderStatusEvents::Init& event, Emit& emitter);
    void onChangeStatus(const AddOrderStatusEvents::ChangeStatus& event, Emit& emitter);
    void onChangeColor(const AddOrderStatusEvents::ChangeColor& event, Emit& emitter);
    QCoro::Task<void> onSave(const AddOrderStatusEvents::Save& event, Emit& emitter);
    QCoro::Task<void> onDelete(const AddOrderStatusEvents::DeleteStatus& event, Emit& emitter);

    OrderStatusEnvironment env_;
    QString name_;
};
