#include "sales_core/cart/order/discount_surcharge_tab.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/bloc/debouncer.h"
#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/toggles/percent_switch.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "sales_core/utils/sales_utils.h"

namespace {

double tabNumber(const QString& text) {
    return NumberFormatUtils::parseDouble(text).value_or(0);
}

// The focus of the surcharge reason, reported to the tab.
class TabFocusWatch : public QObject {
public:
    TabFocusWatch(QObject* parent, std::function<void()> onChange)
        : QObject(parent), onChange_(std::move(onChange)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) onChange_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onChange_;
};

}  // namespace

LineAdjustmentValues DiscountSurchargeTab::compute(double price, const QString& discountText,
                                                   bool isPercentDiscount,
                                                   const QString& surchargeText,
                                                   bool isPercentSurcharge) {
    LineAdjustmentValues v;
    const double discountTyped = tabNumber(discountText);
    if (isPercentDiscount) {
        v.discountPercent = discountTyped;
        v.discountAmount = precise(price * discountTyped / 100);
    } else {
        v.discountAmount = discountTyped;
        v.discountPercent = price != 0 ? precise(discountTyped / price * 100) : 0;
    }
    const double base = price - v.discountAmount;
    const double surchargeTyped = tabNumber(surchargeText);
    if (isPercentSurcharge) {
        v.surchargePercent = surchargeTyped;
        v.surchargeAmount = precise(base * surchargeTyped / 100);
    } else {
        v.surchargeAmount = surchargeTyped;
        v.surchargePercent = base > 0 ? precise(surchargeTyped / base * 100) : 0;
    }
    return v;
}

DiscountSurchargeTab::DiscountSurchargeTab(OrderItem& orderItem,
                                           std::function<void(OrderItem&)> onItemChanged,
                                           Environment env, QWidget* parent)
    : QWidget(parent), item_(orderItem), onItemChanged_(std::move(onItemChanged)),
      env_(std::move(env)) {
    surchargeReasonFocus_ = env_.clock
                                ? std::make_unique<Debouncer>(std::chrono::milliseconds(250), *env_.clock)
                                : std::make_unique<Debouncer>(std::chrono::milliseconds(250));
    isPercentDiscount_ = item_.discountPercent != 0 || item_.discountPrice == 0;
    isPercentSurcharge_ = item_.surchargePercent != 0 || item_.surchargePrice == 0;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll_);
    auto* column = new QVBoxLayout(body);

    const auto panel = [&](const QString& title, QLineEdit*& field, PercentSwitch*& toggle,
                           bool isPercent, const QString& text, const QString& reasonTitle,
                           QLineEdit*& reason, const std::optional<QString>& reasonText,
                           SuggestionEnum kind, std::function<void(bool)> onToggle) {
        column->addWidget(new QLabel(title, body));
        auto* row = new QHBoxLayout();
        field = new QLineEdit(text, body);
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        row->addWidget(field, 1);
        PercentSwitchFields fields;
        fields.isPercent = isPercent;
        fields.onChanged = std::move(onToggle);
        toggle = new PercentSwitch(fields, body);
        row->addWidget(toggle);
        column->addLayout(row);
        column->addWidget(new QLabel(reasonTitle, body));
        auto* reasonRow = new QHBoxLayout();
        reason = new QLineEdit(reasonText.value_or(QString()), body);
        reasonRow->addWidget(reason, 1);
        auto* suggest = new QPushButton(QStringLiteral("…"), body);
        QLineEdit* target = reason;
        connect(suggest, &QPushButton::clicked, this, [this, target, kind] {
            auto pick = [](QPointer<QLineEdit> field, QWidget* context,
                           SuggestionEnum which) -> QCoro::Task<void> {
                const std::optional<QString> text =
                    co_await SalesUtils::getSuggestionByUser(context, which);
                if (field && text) field->setText(*text);
            };
            runGuarded(pick(QPointer<QLineEdit>(target), this, kind), "DiscountSurchargeTab suggestion");
        });
        reasonRow->addWidget(suggest);
        column->addLayout(reasonRow);
    };
    const S& s = S::current();
    panel(s.discount(), discount_, discountSwitch_, isPercentDiscount_,
          isPercentDiscount_ ? trimZero(item_.discountPercent)
                             : NumberFormatUtils::formatInput(item_.discountPrice),
          s.discountReason(), discountReason_, item_.discountReason, SuggestionEnum::discount,
          [this](bool p) { toggleDiscountPercent(p); });
    panel(s.surcharge(), surcharge_, surchargeSwitch_, isPercentSurcharge_,
          isPercentSurcharge_ ? trimZero(item_.surchargePercent)
                              : NumberFormatUtils::formatInput(item_.surchargePrice),
          s.surchargeReason(), surchargeReason_, item_.surchargeReason, SuggestionEnum::surcharge,
          [this](bool p) { toggleSurchargePercent(p); });
    column->addStretch(1);
    scroll_->setWidget(body);
    outer->addWidget(scroll_, 1);

    connect(discount_, &QLineEdit::textEdited, this, [this] { normaliseSurcharge(); });
    connect(discount_, &QLineEdit::returnPressed, discountReason_, [this] { discountReason_->setFocus(); });
    connect(discountReason_, &QLineEdit::returnPressed, surcharge_, [this] { surcharge_->setFocus(); });
    connect(surcharge_, &QLineEdit::returnPressed, surchargeReason_, [this] { surchargeReason_->setFocus(); });
    surchargeReason_->installEventFilter(new TabFocusWatch(this, [this] {
        surchargeReasonFocus_->run([this] {
            if (surchargeReason_->hasFocus())
                scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->maximum());
        });
    }));

    auto* confirmButton = new QPushButton(s.confirm(), this);
    confirmButton->setObjectName(QStringLiteral("confirm"));
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    outer->addWidget(confirmButton);
}

DiscountSurchargeTab::~DiscountSurchargeTab() = default;

LineAdjustmentValues DiscountSurchargeTab::values() const {
    return compute(item_.price, discount_->text(), isPercentDiscount_, surcharge_->text(),
                   isPercentSurcharge_);
}

void DiscountSurchargeTab::normaliseSurcharge() {
    const double typed = tabNumber(surcharge_->text());
    surcharge_->setText(isPercentSurcharge_ ? trimZero(typed) : NumberFormatUtils::formatInput(typed));
}

void DiscountSurchargeTab::toggleDiscountPercent(bool toPercent) {
    if (toPercent == isPercentDiscount_) return;
    const LineAdjustmentValues v = values();
    discount_->setText(toPercent ? trimZero(v.discountPercent)
                                 : NumberFormatUtils::formatInput(v.discountAmount));
    isPercentDiscount_ = toPercent;
    discountSwitch_->setIsPercent(toPercent);
}

void DiscountSurchargeTab::toggleSurchargePercent(bool toPercent) {
    if (toPercent == isPercentSurcharge_) return;
    const LineAdjustmentValues v = values();
    surcharge_->setText(toPercent ? trimZero(v.surchargePercent)
                                  : NumberFormatUtils::formatInput(v.surchargeAmount));
    isPercentSurcharge_ = toPercent;
    surchargeSwitch_->setIsPercent(toPercent);
}

bool DiscountSurchargeTab::confirm() {
    const LineAdjustmentValues v = values();
    if (v.discountAmount > item_.price) {
        if (env_.showToastError) {
            env_.showToastError(S::current().invalidDiscount());
        } else {
            ViewUtils::showToastError(S::current().invalidDiscount());
        }
        discount_->setFocus();
        return false;
    }
    item_.discountPercent = isPercentDiscount_ ? v.discountPercent : 0;
    item_.discountPrice = v.discountAmount;
    item_.discountReason = discountReason_->text().isEmpty()
                               ? std::nullopt
                               : std::optional<QString>(discountReason_->text());
    item_.surchargePercent = isPercentSurcharge_ ? v.surchargePercent : 0;
    item_.surchargePrice = v.surchargeAmount;
    item_.surchargeReason = surchargeReason_->text().isEmpty()
                                ? std::nullopt
                                : std::optional<QString>(surchargeReason_->text());
    if (onItemChanged_) onItemChanged_(item_);
    return true;
}
