#pragma once

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "data/entities/order/payment_method_dto.h"

struct SaveOrderResult;
struct UpdateMultiPayMethodParam;

// The funds that may be chosen, the payments shown (every one with an amount), the list that
// will be saved (the shown ones and the order's removed ones at 0) and the paid total they must
// add up to.
struct EditPaymentState {
    QList<Asset> assets;
    QList<PaymentMethodDto> paymentMethods;
    QList<PaymentMethodDto> allPaymentMethods;
    double grandTotal = 0;

    friend bool operator==(const EditPaymentState& a, const EditPaymentState& b);
};

namespace EditPaymentEvents {

struct OnInit {};
struct SelectAsset {
    Asset asset;
};
struct UpdatePaymentMethod {
    double pay = 0;
    QString transactionLocalId;
    bool operator==(const UpdatePaymentMethod&) const = default;
};
struct RemovePaymentMethod {
    QString transactionLocalId;
};
struct OnEdit {
    QString note;
    std::function<void(const Order&)> onSuccess;
};

}  // namespace EditPaymentEvents

// What the payment-change machine reads and calls; `standard()` takes them from the container.
struct EditPaymentEnvironment {
    std::function<QList<Asset>()> assets;
    std::function<QString()> newLocalId;
    std::function<QCoro::Task<bool>(UpdateMultiPayMethodParam)> updateMultiPayMethods;
    std::function<QCoro::Task<Order>(QString localId, std::int64_t shopId)> getOrderDetail;
    // Stores the server's copy (priority server, source server).
    std::function<QCoro::Task<SaveOrderResult>(Order)> storeServerCopy;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> toastError;
    std::function<void(const QString&)> toastSuccess;
    std::function<void(std::exception_ptr)> logError;

    static EditPaymentEnvironment standard();
};

// The payment-method change of a paid order: moves what was paid between the shop's funds,
// keeping the total. Amounts are compared in the shop's money precision, so sums that differ
// only below it count as equal; a negative amount is refused. After the server took the new
// list, the order is read back and stored; a failure of that read-back is reported as such,
// never as a refused change, so the user does not send the change twice.
class EditPaymentBloc : public Bloc<EditPaymentState> {
public:
    EditPaymentBloc(EditPaymentEnvironment environment, Order order, QObject* parent = nullptr);

    const QList<PaymentMethodDto>& initialPaymentMethods() const { return initial_; }
    // The payments differ from the order's in count, amounts or transaction ids.
    bool hasChanged() const;
    // The list to save, with the notes of money moved between funds.
    QList<PaymentMethodDto> paymentsToSave() const;

private:
    QCoro::Task<void> onInit(const EditPaymentEvents::OnInit& event, Emitter<EditPaymentState>& emitter);
    QCoro::Task<void> onEdit(const EditPaymentEvents::OnEdit& event, Emitter<EditPaymentState>& emitter);
    void onSelectAsset(const EditPaymentEvents::SelectAsset& event, Emitter<EditPaymentState>& emitter);
    void onUpdate(const EditPaymentEvents::UpdatePaymentMethod& event,
                  Emitter<EditPaymentState>& emitter);
    void onRemove(const EditPaymentEvents::RemovePaymentMethod& event,
                  Emitter<EditPaymentState>& emitter);

    EditPaymentEnvironment env_;
    Order order_;
    QList<PaymentMethodDto> initial_;
};
