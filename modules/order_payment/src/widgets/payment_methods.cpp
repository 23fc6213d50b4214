#include "order_payment/widgets/payment_methods.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "order_payment/bloc/order_payment_state_method_ext.h"
#include "order_payment/widgets/payment_number_keyboard.h"
#include "resources/s.h"

namespace {

constexpr QRgb kPaymentMethodsGrey = 0xff828282;

// A card of the picker row: outlined, filled in the primary colour's tint when ticked.
CButton* paymentMethodsCard(const QString& title, bool ticked, double width,
                            std::function<void()> onTap) {
    const QColor primary = AppColors::current().primary;
    QColor fill = primary;
    fill.setAlpha(30);
    auto* card = CButton::custom(std::move(onTap),
                                 {.backgroundColor = ticked ? fill : QColor(Qt::white),
                                  .borderColor = ticked ? primary : QColor(0xe0, 0xe0, 0xe0),
                                  .label = title,
                                  .labelColor = ticked ? primary : QColor(0x33, 0x33, 0x33),
                                  .labelSize = 14,
                                  .labelWeight = 500});
    card->setProperty("ticked", ticked);
    card->setFixedWidth(static_cast<int>(width));
    return card;
}

QScrollArea* paymentMethodsRow(QHBoxLayout** row, int spacing) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    *row = new QHBoxLayout(inner);
    (*row)->setContentsMargins(0, 4, 0, 4);
    (*row)->setSpacing(spacing);
    // The row keeps its cards' widths and scrolls, rather than squeezing them over each other.
    (*row)->setSizeConstraint(QLayout::SetMinimumSize);
    scroll->setWidget(inner);
    return scroll;
}

void paymentMethodsClear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of sight at once: it lives until the event loop deletes it.
            w->hide();
            w->deleteLater();
        }
        if (QLayout* l = item->layout()) paymentMethodsClear(l);
        delete item;
    }
}

QHBoxLayout* paymentMethodsLine(QVBoxLayout* lines, QWidget** holder) {
    *holder = new QWidget;
    auto* row = new QHBoxLayout(*holder);
    row->setContentsMargins(0, 6, 0, 6);
    lines->addWidget(*holder);
    return row;
}

}  // namespace

PaymentMethods::PaymentMethods(Fields fields, QWidget* parent) : QWidget(parent), f_(fields) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(f_.quick ? 12 : 0, f_.quick ? 12 : 0, f_.quick ? 12 : 0,
                               f_.quick ? 12 : 0);
    column->setSpacing(10);
    column->addWidget(f_.quick ? CText::caption(S::current().paymentMethod(),
                                                {.color = QColor::fromRgba(kPaymentMethodsGrey)})
                               : CText::title(S::current().paymentMethod()));
    column->addWidget(paymentMethodsRow(&cardsRow_, 10));
    auto* linesBox = new QWidget;
    lines_ = new QVBoxLayout(linesBox);
    lines_->setContentsMargins(0, 0, 0, 0);
    lines_->setSpacing(0);
    column->addWidget(linesBox);
    if (!f_.quick) {
        changeLine_ = new QWidget;
        auto* change = new QHBoxLayout(changeLine_);
        change->setContentsMargins(0, 6, 0, 6);
        change->addWidget(CText::body(S::current().changeMoney()), 1);
        change->addWidget(CText::body(QString(), {.fontWeight = 700}));
        column->addWidget(changeLine_);
        hintsBox_ = paymentMethodsRow(&hintsRow_, 12);
        column->addWidget(hintsBox_);
        connect(f_.bloc, &OrderPaymentBloc::changeAmountChanged, this, [this] { rebuildChange(); });
        connect(f_.amount, &TextController::textChanged, this, [this] { rebuildHints(); });
        connect(f_.bloc, &BlocBase::processingChanged, this,
                [this](bool busy) { setCardsEnabled(!busy); });
    }
    column->addStretch(1);
    f_.bloc->listen(this, [this](const OrderPaymentState& s) {
        if (s.rebuildMethods) rebuild();
    });
    rebuild();
}

void PaymentMethods::rebuild() {
    const OrderPaymentState& s = f_.bloc->state();
    const std::set<std::int64_t> selected = s.selectedAssetIds();
    paymentMethodsClear(cardsRow_);
    fundCards_.clear();
    const double cardWidth = f_.tablet ? 140 : 100;
    for (int i = 0; i < s.assetOrGroups.size(); ++i) {
        const AssetOrGroup& entry = s.assetOrGroups[i];
        CButton* card = nullptr;
        if (entry.asset) {
            const Asset fund = *entry.asset;
            card = paymentMethodsCard(fund.name, selected.count(fund.assetId) > 0,
                                      cardWidth, [this, fund] { f_.bloc->add(OnSelectNewAsset{fund}); });
        } else if (entry.group) {
            bool ticked = false;
            for (const Asset& fund : entry.group->assets()) ticked |= selected.count(fund.assetId) > 0;
            card = paymentMethodsCard(entry.group->assetGroupName.value_or(QString()) + QStringLiteral(" ▾"),
                                      ticked, cardWidth, {});
            card->setOnTap([this, card, i] { openGroupMenu(card, i); });
        }
        if (!card) continue;
        cardsRow_->addWidget(card);
        fundCards_ << card;
    }
    cardsRow_->addStretch(1);
    setCardsEnabled(f_.quick || !f_.bloc->isProcessing());

    paymentMethodsClear(lines_);
    QWidget* holder = nullptr;
    if (!f_.quick) {
        for (const PaymentMethodDto& old : s.oldMethods) {
            QHBoxLayout* row = paymentMethodsLine(lines_, &holder);
            row->addWidget(CText::body(old.assetName.value_or(QString()) + QStringLiteral(" (") +
                                       S::current().customerPaid() + QStringLiteral(")")),
                           1);
            row->addWidget(CText::body(NumberFormatUtils::format(old.pay)));
        }
    }
    for (const PaymentMethodDto& added : s.addedMethods) {
        QHBoxLayout* row = paymentMethodsLine(lines_, &holder);
        row->addWidget(CText::body(added.assetName.value_or(QString()), {.maxLines = 2}), 1);
        row->addWidget(CText::body(NumberFormatUtils::format(added.pay),
                                   {.fontWeight = f_.quick ? 700 : 400}));
        lines_->addWidget(new CDivider());
    }
    if (s.currentAsset) {
        QHBoxLayout* row = paymentMethodsLine(lines_, &holder);
        if (!f_.quick) {
            row->addWidget(CButton::custom([this] { f_.bloc->add(OnRemoveCurrentAsset{}); },
                                           {.backgroundColor = QColor(0xeb, 0x57, 0x57),
                                            .label = QStringLiteral("✕"),
                                            .labelSize = 12,
                                            .shrink = true}));
        }
        row->addWidget(CText::body(s.currentAsset->name, {.maxLines = 2}), 1);
        CText* typed = CText::body(f_.amount->text(),
                                   {.fontWeight = 700,
                                    .decoration = f_.tablet ? std::optional<TextDecoration>()
                                                            : TextDecoration::underline});
        connect(f_.amount, &TextController::textChanged, typed, &CText::setText);
        if (!f_.tablet && !f_.quick) {
            // Phones type the amount in a sheet that replaces it on the first key.
            auto* open = CButton::custom(
                [this] {
                    const double current =
                        NumberFormatUtils::parseDouble(f_.amount->text()).value_or(0);
                    QPointer<TextController> amount(f_.amount);
                    PaymentNumberKeyboard::showAsModal(this, [amount](double value) {
                        if (amount) amount->setText(NumberFormatUtils::formatInput(value));
                    }, current);
                },
                {.backgroundColor = QColor(Qt::white), .child = typed, .shrink = true});
            row->addWidget(open);
        } else {
            row->addWidget(typed);
        }
        lines_->addWidget(new CDivider());
    }
    if (!f_.quick) {
        rebuildChange();
        rebuildHints();
    }
}

void PaymentMethods::rebuildChange() {
    const double change = f_.bloc->changeAmount();
    const QList<CText*> texts = changeLine_->findChildren<CText*>();
    if (texts.size() == 2) texts[1]->setText(NumberFormatUtils::format(change));
    changeLine_->setVisible(change > 0);
}

void PaymentMethods::rebuildHints() {
    paymentMethodsClear(hintsRow_);
    hintCards_.clear();
    const OrderPaymentState& s = f_.bloc->state();
    hintsBox_->setVisible(!s.denominations.isEmpty());
    if (s.denominations.isEmpty()) return;
    const std::optional<double> typed = NumberFormatUtils::parseDouble(f_.amount->text());
    const double due = s.getTotalAmount() - s.legitAmount();
    for (double value : OrderPaymentStateMethodExt::returnListHintMoney(s)) {
        if (value < due) continue;
        QPointer<TextController> amount(f_.amount);
        CButton* card = paymentMethodsCard(NumberFormatUtils::format(value), typed == value,
                                           f_.tablet ? 120 : 60, [amount, value] {
                                               if (amount)
                                                   amount->setText(NumberFormatUtils::formatInput(value));
                                           });
        hintsRow_->addWidget(card);
        hintCards_ << card;
    }
    hintsRow_->addStretch(1);
}

void PaymentMethods::setCardsEnabled(bool enabled) {
    for (QWidget* card : fundCards_) card->setEnabled(enabled);
}

void PaymentMethods::openGroupMenu(QWidget* card, int index) {
    const OrderPaymentState& s = f_.bloc->state();
    if (index >= s.assetOrGroups.size() || !s.assetOrGroups[index].group) return;
    const std::set<std::int64_t> selected = s.selectedAssetIds();
    QMenu menu(card);
    for (const Asset& fund : s.assetOrGroups[index].group->assets()) {
        QAction* action = menu.addAction(fund.name);
        action->setCheckable(true);
        action->setChecked(selected.count(fund.assetId) > 0);
        action->setEnabled(!f_.bloc->isProcessing());
        connect(action, &QAction::triggered, this, [this, fund] { f_.bloc->add(OnSelectNewAsset{fund}); });
    }
    menu.exec(card->mapToGlobal(QPoint(0, card->height())));
}
