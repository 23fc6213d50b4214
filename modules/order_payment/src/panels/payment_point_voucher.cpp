#include "order_payment/panels/payment_point_voucher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

#include "order_payment/bloc/order_payment_bloc.h"
#include "panels/panel_widgets.h"
#include "resources/s.h"

PaymentPointVoucher::PaymentPointVoucher(
    OrderPaymentBloc* bloc, std::function<void(QWidget*, PointVoucherPageArgs)> openPage,
    std::function<QList<Asset>()> assets, std::function<void(const QString&)> toastError,
    QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      openPage_(std::move(openPage)),
      assets_(std::move(assets)),
      toastError_(std::move(toastError)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(S::current().usePointVoucher(), this), 1);
    auto* field = new PanelTapField(this);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(180);
    field->onTap = [this] { selectPointVoucher(); };
    code_ = field;
    row->addWidget(code_);
    remove_ = new QToolButton(this);
    remove_->setText(QStringLiteral("✕"));
    remove_->setStyleSheet(QStringLiteral("color: #E53935"));
    connect(remove_, &QToolButton::clicked, this,
            [this] { bloc_->add(OnRemoveAssetByType{7}); });
    row->addWidget(remove_);
    refresh();
    bloc_->listen(this, [this](const OrderPaymentState&) { refresh(); });
}

double PaymentPointVoucher::amountToCover(double remain, double typed) {
    return remain == typed ? typed : remain - typed;
}

QString PaymentPointVoucher::shownCode() const {
    return code_->text();
}

void PaymentPointVoucher::refresh() {
    const std::optional<VoucherDetail>& voucher = bloc_->state().voucherDetail;
    const QString code = voucher ? voucher->voucherCode.value_or(QString()) : QString();
    if (code_->text() != code) code_->setText(code);
    remove_->setVisible(!code.isEmpty());
}

std::optional<Asset> PaymentPointVoucher::assetOfType(std::int64_t type) const {
    if (!assets_) return std::nullopt;
    for (const Asset& a : assets_()) {
        if (a.type.value_or(-1) == type) return a;
    }
    return std::nullopt;
}

void PaymentPointVoucher::selectPointVoucher() {
    if (!openPage_) return;
    const OrderPaymentState& s = bloc_->state();
    PointVoucherPageArgs args;
    args.order = s.order();
    args.amount = amountToCover(s.remainAmount(), bloc_->currentAmount());
    args.customer = s.customer;
    args.customerLoyalty = s.customerLoyalty;
    QPointer<PaymentPointVoucher> self(this);
    args.onCustomerChange = [self](std::optional<OrderCustomer> customer) {
        if (self) self->bloc_->add(OnChangeCustomerPayment{std::move(customer), {}});
    };
    args.onVoucherChosen = [self](VoucherDetail voucher) {
        if (self) self->voucherChosen(voucher);
    };
    args.onPointsApplied = [self](double amount, double points) {
        if (self) self->pointsApplied(amount, points);
    };
    openPage_(this, std::move(args));
}

void PaymentPointVoucher::voucherChosen(const VoucherDetail& voucher) {
    std::optional<Asset> wallet = assetOfType(7);
    if (!wallet) {
        if (toastError_) toastError_(S::current().voucherWalletNotExist());
        return;
    }
    wallet->voucherDetail = voucher;
    bloc_->add(OnSelectNewAsset{*wallet, std::nullopt, std::nullopt});
}

void PaymentPointVoucher::pointsApplied(double amount, double points) {
    std::optional<Asset> wallet = assetOfType(3);
    if (!wallet) {
        if (toastError_) toastError_(S::current().pointWalletNotExist());
        return;
    }
    std::optional<CustomerLoyalty> loyalty = bloc_->state().customerLoyalty;
    if (loyalty) {
        loyalty->applicablePoint = points;
        loyalty->applicablePrice = amount;
    }
    wallet->customerUsedPoint = points;
    bloc_->add(OnSelectNewAsset{*wallet, std::nullopt, loyalty});
}
