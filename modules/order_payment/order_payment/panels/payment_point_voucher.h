#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include "common/models/customer_loyalty.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/order/payment_method_dto.h"
#include "sales_core/promotion/point_voucher_page_args.h"

class OrderPaymentBloc;
class QLineEdit;
class QToolButton;

// The row through which part of the order is paid with the customer's points or a voucher.
class PaymentPointVoucher : public QWidget {
    Q_OBJECT
public:
    // `openPage` opens "/sales/point_voucher"; `assets` lists the funds stored on the device.
    PaymentPointVoucher(OrderPaymentBloc* bloc,
                        std::function<void(QWidget* context, PointVoucherPageArgs args)> openPage,
                        std::function<QList<Asset>()> assets,
                        std::function<void(const QString&)> toastError,
                        QWidget* parent = nullptr);

    // What the page is asked to cover: the typed amount when it equals what is left, else the
    // rest beside it.
    static double amountToCover(double remain, double typed);

    void selectPointVoucher();
    void voucherChosen(const VoucherDetail& voucher);
    void pointsApplied(double amount, double points);
    QString shownCode() const;

private:
    std::optional<Asset> assetOfType(std::int64_t type) const;
    void refresh();

    OrderPaymentBloc* bloc_;
    std::function<void(QWidget*, PointVoucherPageArgs)> openPage_;
    std::function<QList<Asset>()> assets_;
    std::function<void(const QString&)> toastError_;
    QLineEdit* code_;
    QToolButton* remove_;
};
