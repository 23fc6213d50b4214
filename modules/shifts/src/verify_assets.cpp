#include "shifts/verify_assets.h"

#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "shift_page_kit.h"
#include "shifts/fund_figures.h"
#include "shifts/shift_form_fields.h"

#include <QRadioButton>

using namespace ShiftPageKit;

namespace {

QString verifyMoney(double value) {
    return NumberFormatUtils::format(value, {.isCurrency = true, .isReduce = false});
}

QString verifyCount(double value) {
    return NumberFormatUtils::format(value, {.isCurrency = false, .isReduce = false, .showUnit = false});
}

QString verifyToneColour(FundDifferenceTone tone) {
    switch (tone) {
    case FundDifferenceTone::none: return QStringLiteral("black");
    case FundDifferenceTone::matched: return QStringLiteral("green");
    case FundDifferenceTone::surplus: return QStringLiteral("blue");
    case FundDifferenceTone::shortfall: return QStringLiteral("red");
    }
    return QStringLiteral("black");
}

}  // namespace

VerifyAssets::VerifyAssets(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    render();
}

void VerifyAssets::render() {
    const S s = S::current();
    auto* column = static_cast<QVBoxLayout*>(layout());
    clearColumn(column);
    for (const AssetInfoDto& fund : f_.funds) {
        if (fund.isSafeBox || fund.walletId == -1) continue;
        const std::int64_t id = fund.walletId.value_or(0);
        auto* block = new QWidget;
        block->setObjectName(QStringLiteral("fund_") + QString::number(id));
        auto* layout = new QVBoxLayout(block);
        layout->setContentsMargins(0, 0, 0, 8);
        auto* header = new QHBoxLayout;
        header->addWidget(sectionHeader(fund.walletName.value_or(QString())));
        header->addStretch();
        if (FundFigures::hasPartnerDiscount(fund)) {
            const bool after = fund.partnerType.value_or(QString()) == QLatin1String("after");
            auto* before = new QRadioButton(s.prePartnerDiscount());
            auto* afterButton = new QRadioButton(s.afterPartnerDiscount());
            before->setChecked(!after);
            afterButton->setChecked(after);
            auto choose = [this, id](const QString& type) {
                if (f_.onPartnerType) f_.onPartnerType(type, id);
            };
            connect(before, &QRadioButton::clicked, this, [choose] { choose(QStringLiteral("before")); });
            connect(afterButton, &QRadioButton::clicked, this, [choose] { choose(QStringLiteral("after")); });
            header->addWidget(before);
            header->addWidget(afterButton);
        }
        layout->addLayout(header);

        TextController* amount = f_.controller(ShiftFormFields::fundKey("actual_ending_balance", id));
        TextController* orders = f_.controller(ShiftFormFields::fundKey("actutal_ending_orders_count", id));
        TextController* note = f_.controller(ShiftFormFields::fundKey("note", id));
        const FundFigures figures = FundFigures::of(fund, amount->text(), orders->text());
        if (!fund.isVerify) {
            layout->addWidget(valueRow(s.incurred(), verifyMoney(figures.incurred)));
            if (fund.incomeAmount.value_or(0) > 0) layout->addWidget(valueRow(s.otherIncome(), verifyMoney(*fund.incomeAmount)));
            if (fund.expenseAmount.value_or(0) > 0) layout->addWidget(valueRow(s.otherExpenses(), verifyMoney(*fund.expenseAmount)));
            layout->addWidget(valueRow(s.numberOrders(), verifyCount(double(figures.incurredOrders))));
        } else {
            layout->addWidget(valueRow(s.endMoney(), verifyMoney(figures.expectedAmount)));
            auto* amountRow = new QHBoxLayout;
            if (!f_.readOnly) {
                const double expected = figures.expectedAmount;
                amountRow->addWidget(button(s.moneyMatching(), [amount, expected] {
                    amount->setText(NumberFormatUtils::format(expected, {.isCurrency = true, .isReduce = false, .showUnit = false}));
                }));
            }
            amountRow->addWidget(numberField(amount, s.actualEndMoney(), true, !f_.readOnly, f_.readOnly), 1);
            layout->addLayout(amountRow);
            QLabel* amountDifference = nullptr;
            layout->addWidget(valueRow(s.difference(), FundFigures::differenceText(figures.amountDifference, true), &amountDifference));
            amountDifference->setObjectName(QStringLiteral("amountDifference"));
            amountDifference->setStyleSheet(QStringLiteral("color: ") + verifyToneColour(FundFigures::tone(figures.amountDifference)));

            layout->addWidget(valueRow(s.endShiftBill(), verifyCount(double(figures.expectedOrders))));
            auto* ordersRow = new QHBoxLayout;
            if (!f_.readOnly) {
                const double expected = double(figures.expectedOrders);
                ordersRow->addWidget(button(s.orderMatching(), [orders, expected] {
                    orders->setText(NumberFormatUtils::format(expected, {.isCurrency = false, .isReduce = false, .showUnit = false}));
                }));
            }
            ordersRow->addWidget(numberField(orders, s.actualEndShiftBill(), false, !f_.readOnly, f_.readOnly), 1);
            layout->addLayout(ordersRow);
            QLabel* ordersDifference = nullptr;
            layout->addWidget(valueRow(s.difference(), FundFigures::differenceText(figures.ordersDifference, false), &ordersDifference));
            ordersDifference->setObjectName(QStringLiteral("ordersDifference"));
            ordersDifference->setStyleSheet(QStringLiteral("color: ") + verifyToneColour(FundFigures::tone(figures.ordersDifference)));
            // A typed count changes only the two differences; the fields stay as they are so
            // typing keeps its focus.
            const AssetInfoDto shown = fund;
            auto refresh = [shown, amount, orders, amountDifference, ordersDifference] {
                const FundFigures now = FundFigures::of(shown, amount->text(), orders->text());
                amountDifference->setText(FundFigures::differenceText(now.amountDifference, true));
                amountDifference->setStyleSheet(QStringLiteral("color: ") + verifyToneColour(FundFigures::tone(now.amountDifference)));
                ordersDifference->setText(FundFigures::differenceText(now.ordersDifference, false));
                ordersDifference->setStyleSheet(QStringLiteral("color: ") + verifyToneColour(FundFigures::tone(now.ordersDifference)));
            };
            connect(amount, &TextController::textChanged, block, refresh);
            connect(orders, &TextController::textChanged, block, refresh);
        }
        if (!f_.readOnly || !note->text().isEmpty()) {
            layout->addWidget(textField(note, s.note()));
        }
        column->addWidget(block);
    }
}
