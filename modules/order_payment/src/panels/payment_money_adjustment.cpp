#include "order_payment/panels/payment_money_adjustment.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls/toggles/percent_switch.h"
#include "common/di/service_locator.h"
#include "common/session/permission_ext.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_info_ext.h"
#include "domain/setting_use_case.h"
#include "list_discount_surcharge/discount_surcharge_presets.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "order_payment/panels/order_adjustment_editor.h"
#include "panels/panel_widgets.h"
#include "resources/s.h"
#include "smart_otp/smart_otp_guard.h"

namespace {

QString moneyAdjustmentPercent(double value) {
    return trimZero(value) + QLatin1Char('%');
}

}  // namespace

QString PaymentAdjustmentLine::labelText() const {
    if (editable || noPercentLabel || kind == Kind::taxTotals || kind == Kind::tips) return label;
    return label + QStringLiteral(" (") + moneyAdjustmentPercent(value) + QLatin1Char(')');
}

QList<PaymentAdjustmentLine> PaymentAdjustmentLines::build(const OrderPaymentState& state,
                                                           bool canDiscountBill,
                                                           bool canSurcharge) {
    using Kind = PaymentAdjustmentLine::Kind;
    const Order& order = state.order();
    const bool byProduct = state.typeTaxCalculation == 2;
    QList<PaymentAdjustmentLine> lines;
    auto manual = [&](Kind kind, const std::optional<DischargeDto>& entry, double sign) {
        PaymentAdjustmentLine line;
        line.kind = kind;
        line.label = kind == Kind::discount ? S::current().discount() : S::current().surcharge();
        line.editable = true;
        line.isPercent = entry ? entry->isPercent.value_or(false) : true;
        line.value = entry ? entry->displayValue(byProduct) : 0;
        line.amount = entry ? sign * (byProduct ? entry->price : entry->priceBeforeTax) : 0;
        line.deletable = true;
        lines << line;
    };
    if (canDiscountBill)
        manual(Kind::discount, OrderExtraDiscountSurchargeExt::getUnifiedManualDiscount(order), -1);
    if (const auto surcharge = OrderExtraDiscountSurchargeExt::getUnifiedManualSurcharge(order);
        surcharge && canSurcharge)
        manual(Kind::surcharge, surcharge, 1);
    if (order.taxPercent != 0) {
        PaymentAdjustmentLine tax;
        tax.kind = Kind::tax;
        tax.label = S::current().tax();
        tax.value = order.taxPercent;
        tax.isPercent = true;
        tax.amount = order.taxPrice;
        lines << tax;
    }
    const TaxMap taxes = OrderBillInfoExt::getMapTotalTax(order);
    if (!taxes.empty()) {
        PaymentAdjustmentLine totals;
        totals.kind = Kind::taxTotals;
        for (const auto& [rate, amount] : taxes) {
            totals.rows << std::make_pair(S::current().sumTaxProduct() + QLatin1Char(' ') +
                                              moneyAdjustmentPercent(rate) +
                                              QStringLiteral("    "),
                                          amount);
        }
        lines << totals;
    }
    if (OrderInfoExt::showPartnerInfo(order)) {
        PaymentAdjustmentLine partner;
        partner.kind = Kind::partnerDiscount;
        partner.label = S::current().partnerDiscountPrice();
        partner.value = OrderBillInfoExt::displayPartnerDiscountPercent(order);
        partner.isPercent = true;
        partner.amount = -order.partnerDiscount;
        lines << partner;
    }
    if (order.vatReductionAmount.value_or(0) > 0) {
        PaymentAdjustmentLine vat;
        vat.kind = Kind::vatReduction;
        vat.label = QStringLiteral("Giảm thuế GTGT");
        vat.noPercentLabel = true;
        vat.amount = -*order.vatReductionAmount;
        lines << vat;
    }
    if (order.tipPrice > 0) {
        PaymentAdjustmentLine tips;
        tips.kind = Kind::tips;
        tips.label = S::current().totalTipPrice();
        tips.noPercentLabel = true;
        tips.amount = order.tipPrice;
        tips.deletable = true;
        lines << tips;
    }
    return lines;
}

PaymentAdjustmentAccess PaymentAdjustmentAccess::standard() {
    PaymentAdjustmentAccess access;
    access.hasDiscountPermission = [] {
        return PermissionExt::isGranted(Permission::allowOrderDiscountSurcharge);
    };
    access.discountCodeEnabled = [] {
        return SmartOtpGuard::isActionEnabled(SmartOtpAction::discountBill);
    };
    access.verifyDiscountCode = [](QWidget* context) {
        return SmartOtpGuard::verifyIfNeeded(context, SmartOtpAction::discountBill);
    };
    access.openEditor = [](QWidget* context, bool discount, const Order&, double limit,
                           OrderAdjustmentEditor::Submit submit) {
        const ShopOptions options =
            ServiceLocator::instance().get<SettingUseCase>()->getShopOptionsLocal();
        // The shop's own presets of the kind, as the preset screens keep them.
        const QList<DischargeDto> presets = DiscountSurchargePresets::listOf(
            options, discount ? DiscountSurchargeEnum::discount : DiscountSurchargeEnum::surcharge);
        auto* editor = new OrderAdjustmentEditor(discount, presets, limit, std::move(submit),
                                                 context ? context->window() : nullptr);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->open();
    };
    return access;
}

PaymentMoneyAdjustment::PaymentMoneyAdjustment(OrderPaymentBloc* bloc,
                                               PaymentAdjustmentAccess access, QWidget* parent)
    : QWidget(parent), bloc_(bloc), access_(std::move(access)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(16);
    rebuild();
    bloc_->listen(this, [this](const OrderPaymentState& s) {
        if (s.rebuildAdjustment) rebuild();
    });
}

bool PaymentMoneyAdjustment::canDiscountBill() const {
    const bool permitted = !access_.hasDiscountPermission || access_.hasDiscountPermission();
    return permitted || (access_.discountCodeEnabled && access_.discountCodeEnabled());
}

bool PaymentMoneyAdjustment::surchargeAllowed() const {
    return !access_.hasDiscountPermission || access_.hasDiscountPermission();
}

void PaymentMoneyAdjustment::whenDiscountAllowed(std::function<void()> action) {
    if (!access_.hasDiscountPermission || access_.hasDiscountPermission()) {
        action();
        return;
    }
    // Every discount action without the permission asks for a fresh one-time code.
    QPointer<PaymentMoneyAdjustment> self(this);
    [](QPointer<PaymentMoneyAdjustment> self, std::function<void()> action) -> QCoro::Task<void> {
        bool allowed = false;
        if (self->access_.verifyDiscountCode)
            allowed = co_await self->access_.verifyDiscountCode(self);
        if (!self) co_return;
        if (!allowed) {
            if (self->access_.toastError)
                self->access_.toastError(S::current().doNotHavePermission());
            co_return;
        }
        action();
    }(self, std::move(action));
}

void PaymentMoneyAdjustment::togglePercent(PaymentAdjustmentLine::Kind kind, bool isPercent) {
    const bool discount = kind == PaymentAdjustmentLine::Kind::discount;
    auto run = [this, discount, isPercent, kind] {
        if (discount) bloc_->add(OnToggleOrderDiscountPercent{isPercent});
        else bloc_->add(OnToggleOrderSurchargePercent{isPercent});
        // Choosing a kind on an empty line opens its editor at once.
        for (const PaymentAdjustmentLine& line : lines_) {
            if (line.kind == kind && line.value == 0) openEditor(kind);
        }
    };
    whenAllowed(discount, run);
}

void PaymentMoneyAdjustment::whenAllowed(bool discount, std::function<void()> action) {
    if (discount) {
        whenDiscountAllowed(std::move(action));
    } else if (surchargeAllowed()) {
        action();
    } else if (access_.toastError) {
        access_.toastError(S::current().doNotHavePermission());
    }
}

void PaymentMoneyAdjustment::openEditor(PaymentAdjustmentLine::Kind kind) {
    const bool discount = kind == PaymentAdjustmentLine::Kind::discount;
    auto run = [this, discount] {
        if (!access_.openEditor) return;
        const OrderPaymentState& s = bloc_->state();
        QPointer<OrderPaymentBloc> bloc(bloc_);
        access_.openEditor(this, discount, s.order(), s.getTotalAmount() - s.oldAmount(),
                           [bloc, discount](std::optional<OrderAdjustmentConfig> config,
                                            std::optional<QList<DischargeDto>> entries) {
                               if (!bloc) return;
                               if (discount)
                                   bloc->add(OnChangeOrderDiscountPayment{config, entries, {}});
                               else
                                   bloc->add(OnChangeOrderSurchargePayment{config, entries, {}});
                           });
    };
    whenAllowed(discount, run);
}

void PaymentMoneyAdjustment::deleteLine(PaymentAdjustmentLine::Kind kind) {
    using Kind = PaymentAdjustmentLine::Kind;
    if (kind == Kind::tips) {
        bloc_->add(OnDeleteAllTipsPayment{});
    } else if (kind == Kind::discount) {
        whenAllowed(true, [this] { bloc_->add(OnChangeOrderDiscountPayment{}); });
    } else if (kind == Kind::surcharge) {
        whenAllowed(false, [this] { bloc_->add(OnChangeOrderSurchargePayment{}); });
    }
}

void PaymentMoneyAdjustment::rebuild() {
    clearPanelLayout(column_);
    lines_ = PaymentAdjustmentLines::build(bloc_->state(), canDiscountBill(), surchargeAllowed());
    NumberFormatOptions signedMoney;
    signedMoney.showPositiveSign = true;
    for (const PaymentAdjustmentLine& line : lines_) {
        auto* holder = new QWidget(this);
        auto* lineColumn = new QVBoxLayout(holder);
        lineColumn->setContentsMargins(0, 0, 0, 0);
        if (line.kind == PaymentAdjustmentLine::Kind::taxTotals) {
            lineColumn->setSpacing(10);
            for (const auto& [label, amount] : line.rows) {
                auto* row = new QHBoxLayout;
                row->addWidget(new QLabel(label, holder), 1);
                row->addWidget(new QLabel(NumberFormatUtils::format(amount), holder));
                lineColumn->addLayout(row);
            }
            column_->addWidget(holder);
            continue;
        }
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(line.labelText(), holder);
        label->setStyleSheet(QStringLiteral("color: #8A8A8A"));
        row->addWidget(label, 1);
        const PaymentAdjustmentLine::Kind kind = line.kind;
        if (line.editable) {
            PercentSwitchFields fields;
            fields.isPercent = line.isPercent;
            fields.value = line.value;
            if (access_.tablet) fields.minValueWidth = 100;
            fields.onChanged = [this, kind](bool isPercent) { togglePercent(kind, isPercent); };
            fields.onTapValue = [this, kind] { openEditor(kind); };
            row->addWidget(new PercentSwitch(fields, holder));
        }
        if (line.deletable && line.showsAmount()) {
            auto* remove = new QToolButton(holder);
            remove->setText(QStringLiteral("✕"));
            remove->setStyleSheet(QStringLiteral("color: #E53935"));
            remove->setFixedWidth(22);
            connect(remove, &QToolButton::clicked, this, [this, kind] { deleteLine(kind); });
            row->addWidget(remove);
        }
        auto* amount = new QLabel(
            line.showsAmount() ? NumberFormatUtils::format(line.amount, signedMoney) : QString(),
            holder);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setMinimumWidth(50);
        row->addWidget(amount);
        lineColumn->addLayout(row);
        // The reason field only on tablets, once the line holds a value.
        if (line.editable && access_.tablet && line.value != 0) {
            auto* reason = new QLineEdit(holder);
            const bool discount = kind == PaymentAdjustmentLine::Kind::discount;
            reason->setText(discount ? bloc_->discountReasonText : bloc_->surchargeReasonText);
            reason->setPlaceholderText(S::current().enterReason() + QLatin1Char(' ') +
                                       line.label.toLower());
            reason->setToolTip(S::current().reason());
            connect(reason, &QLineEdit::textChanged, this, [this, discount](const QString& t) {
                (discount ? bloc_->discountReasonText : bloc_->surchargeReasonText) = t;
            });
            lineColumn->addWidget(reason);
        }
        column_->addWidget(holder);
    }
}
