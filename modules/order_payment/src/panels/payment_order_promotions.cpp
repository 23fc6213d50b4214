#include "order_payment/panels/payment_order_promotions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

#include "common/utils/number_format_utils.h"
#include "data/entities/promotion/promotion_ext.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "panels/panel_widgets.h"
#include "resources/s.h"

namespace {

// The reason without a trailing " - " and code, or the kind's name; then " - " and the code.
QString promotionsDisplayReason(const DischargeDto& e, bool discount) {
    const QString code = e.promotionCode.value_or(QString());
    QString reason = e.reason.value_or(QString());
    if (!code.isEmpty() && reason.endsWith(QStringLiteral(" - ") + code))
        reason.chop(code.size() + 3);
    if (reason.isEmpty()) reason = discount ? S::current().discount() : S::current().surcharge();
    if (!code.isEmpty()) reason += QStringLiteral(" - ") + code;
    return reason;
}

}  // namespace

QList<PaymentPromotionRow> PaymentPromotionRows::build(const OrderPaymentState& state) {
    const bool byProduct = state.typeTaxCalculation == 2;
    QList<PaymentPromotionRow> rows;
    auto add = [&](const QList<DischargeDto>& entries, bool discount) {
        for (const DischargeDto& e : entries) {
            if (e.type == DischargeDto::kManualType) continue;
            PaymentPromotionRow row;
            row.entry = e;
            row.discount = discount;
            row.title = promotionsDisplayReason(e, discount);
            if (e.isPercent.value_or(false))
                row.title += QLatin1Char(' ') + trimZero(e.percent) + QLatin1Char('%');
            if (discount && !e.promotionCode.value_or(QString()).isEmpty()) row.code = e.promotionCode;
            const double amount = byProduct ? e.price : e.priceBeforeTax;
            row.amount = discount ? -amount : amount;
            rows << row;
        }
    };
    add(OrderExtraDiscountSurchargeExt::getExtraDiscounts(state.order()), true);
    add(OrderExtraDiscountSurchargeExt::getExtraSurcharges(state.order()), false);
    return rows;
}

PaymentOrderPromotions::PaymentOrderPromotions(OrderPaymentBloc* bloc, bool readOnly,
                                               PaymentPromotionChoosers choosers, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      readOnly_(readOnly),
      choosers_(std::move(choosers)),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(16);
    rebuild();
    bloc_->listen(this, [this](const OrderPaymentState& s) {
        if (s.rebuildPromotions) rebuild();
    });
}

void PaymentOrderPromotions::selectPromotion() {
    if (!choosers_.choosePromotions) return;
    const OrderPaymentState& s = bloc_->state();
    QPointer<PaymentOrderPromotions> self(this);
    choosers_.choosePromotions(
        this, s.order(), s.customer, s.appliedPromotions,
        [self](std::vector<Promotion> chosen, std::optional<OrderCustomer> customer,
               std::function<void()> close) {
            if (self) self->submit(chosen, customer, close);
        });
}

void PaymentOrderPromotions::submit(const std::vector<Promotion>& chosen,
                                    const std::optional<OrderCustomer>& customer,
                                    const std::function<void()>& close) {
    std::set<std::int64_t> appliedIds;
    for (const Promotion& p : bloc_->state().appliedPromotions) {
        if (p.promotionId) appliedIds.insert(*p.promotionId);
    }
    auto gift = std::find_if(chosen.begin(), chosen.end(), [](const Promotion& p) {
        return PromotionExt::promotionTypeEnum(p) == PromotionTypeEnum::freeGift;
    });
    if (gift != chosen.end() && gift->promotionId && !appliedIds.count(*gift->promotionId)) {
        // A new gift promotion: its gifts are chosen first; the rest of this choice is dropped.
        if (close) close();
        if (!choosers_.chooseGifts) return;
        const Promotion promotion = *gift;
        QList<OrderItem> given;
        for (const OrderItem& l : bloc_->state().order().orderItems.items()) {
            if (l.discountId == promotion.promotionId) given << l;
        }
        QPointer<OrderPaymentBloc> bloc(bloc_);
        choosers_.chooseGifts(this, promotion, given, [bloc, promotion](QList<OrderItem> gifts) {
            if (bloc) bloc->add(OnAddFreeGiftPayment{promotion, std::move(gifts)});
        });
        return;
    }
    QPointer<OrderPaymentBloc> bloc(bloc_);
    bloc_->add(OnApplyPromotionsPayment{chosen, [bloc, customer] {
                                            if (bloc && customer)
                                                bloc->add(OnChangeCustomerPayment{customer, {}});
                                        }});
    if (close) close();
}

void PaymentOrderPromotions::rebuild() {
    clearPanelLayout(column_);
    rows_ = PaymentPromotionRows::build(bloc_->state());
    if (!readOnly_) {
        auto* chooser = new PanelTapField(this);
        chooser->setReadOnly(true);
        chooser->setPlaceholderText(S::current().selectOrEnterPromotionCode());
        chooser->onTap = [this] { selectPromotion(); };
        column_->addWidget(chooser);
    }
    NumberFormatOptions signedMoney;
    signedMoney.showPositiveSign = true;
    for (const PaymentPromotionRow& row : rows_) {
        auto* holder = new QWidget(this);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        auto* title = new QLabel(row.title, holder);
        title->setStyleSheet(QStringLiteral("color: #E53935; font-style: italic"));
        texts->addWidget(title);
        if (row.code) {
            auto* code = new QLabel(*row.code, holder);
            code->setStyleSheet(QStringLiteral("color: #E53935; font-weight: 500"));
            texts->addWidget(code);
        }
        line->addLayout(texts, 1);
        if (!readOnly_) {
            auto* remove = new QToolButton(holder);
            remove->setText(QStringLiteral("✕"));
            remove->setStyleSheet(QStringLiteral("color: #E53935"));
            const DischargeDto entry = row.entry;
            connect(remove, &QToolButton::clicked, this,
                    [this, entry] { bloc_->add(OnDeleteOrderPromotion{entry}); });
            line->addWidget(remove);
        }
        auto* amount = new QLabel(NumberFormatUtils::format(row.amount, signedMoney), holder);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(amount);
        column_->addWidget(holder);
    }
}
