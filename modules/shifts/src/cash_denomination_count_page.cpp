#include "shifts/cash_denomination_count_page.h"

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/numbers/counter.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "shift_page_kit.h"

#include <QCoro/QCoroTask>
#include <QScrollArea>

using namespace ShiftPageKit;

CashDenominationCountPage::CashDenominationCountPage(QList<double> denominations,
                                                     std::function<void(double)> onConfirm,
                                                     QWidget* parent)
    : QWidget(parent), count_(std::move(denominations)), onConfirm_(std::move(onConfirm)) {
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = s.cashInventory();
    column->addWidget(new CAppBar(bar, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget;
    auto* list = new QVBoxLayout(rows);
    list->setContentsMargins(16, 8, 16, 8);
    auto* header = new QHBoxLayout;
    header->addWidget(sectionHeader(s.currencyDenomination()));
    header->addStretch();
    auto* countTitle = sectionHeader(s.denominationCount().toUpper());
    countTitle->setFixedWidth(110);
    countTitle->setAlignment(Qt::AlignCenter);
    header->addWidget(countTitle);
    list->addLayout(header);
    for (const double note : count_.denominations()) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(NumberFormatUtils::format(note, {.isCurrency = false, .isReduce = false, .showUnit = false})));
        row->addStretch();
        // The counter only proposes a value; the page keeps it and shows it back.
        Counter* counter = Counter::make(
            [this, note](double value, CounterType) { setCount(note, value); }, 0.0);
        counters_.insert(note, counter);
        row->addWidget(counter);
        list->addLayout(row);
    }
    list->addWidget(valueRow(s.totalPrice(), QString(), &total_));
    total_->setObjectName(QStringLiteral("cashCountTotal"));
    total_->setStyleSheet(QStringLiteral("font-weight: 700; color: #1565C0;"));
    list->addStretch();
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    column->addWidget(button(s.confirm(), [this] { confirm(); }));
    setCount(count_.denominations().front(), 0);
}

void CashDenominationCountPage::setCount(double denomination, double value) {
    count_.setCount(denomination, value);
    if (Counter* counter = counters_.value(denomination)) counter->setValue(count_.count(denomination));
    if (total_) {
        total_->setText(NumberFormatUtils::format(count_.total(), {.isCurrency = true, .isReduce = false}));
    }
}

void CashDenominationCountPage::confirm() {
    if (onConfirm_) onConfirm_(count_.total());
    if (Navigator* navigator = Navigator::maybeOf(this)) navigator->pop();
}

QCoro::Task<void> CashDenominationCountPage::show(QWidget* context, QList<double> denominations,
                                                  std::function<void(double)> onConfirm) {
    Navigator* navigator = Navigator::maybeOf(context);
    if (!navigator) co_return;
    co_await navigator->push(new CashDenominationCountPage(std::move(denominations), std::move(onConfirm)));
}
