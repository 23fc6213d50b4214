#include "return_order/return_order_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QPointer>

#include "common/controls/buttons/c_button.h"
#include "common/controls/navigation/navigator.h"
#include "data/entities/order/order_item_attributes.h"
#include "resources/s.h"
#include "return_order/record_page_kit.h"

using namespace ReturnOrderEvents;
using namespace RecordPageKit;

ReturnOrderPage::ReturnOrderPage(ReturnOrderPageArgs args, QWidget* parent)
    : ReturnOrderPage(std::move(args), ReturnOrderEnvironment::standard(), parent) {}

ReturnOrderPage::ReturnOrderPage(ReturnOrderPageArgs args, ReturnOrderEnvironment environment,
                                 QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S s = S::current();
    setObjectName(QStringLiteral("returnOrderPage"));
    bloc_ = new ReturnOrderBloc(std::move(environment), args_.order);
    auto* note = button(s.billNote(), [this] {
        bool ok = false;
        const QString text = QInputDialog::getText(this, S::current().billNote(), S::current().billNote(),
                                                   QLineEdit::Normal, bloc_->state().note, &ok);
        if (ok) bloc_->add(OnChangeOrderNote{text});
    }, false);
    QVBoxLayout* column = scaffold(this, s.returnOrder1(), &body_, {note});
    funds_ = new QComboBox;
    funds_->setObjectName(QStringLiteral("returnFund"));
    body_->addWidget(heading(s.asset() + QStringLiteral(" *")));
    body_->addWidget(funds_);
    QObject::connect(funds_, &QComboBox::activated, this, [this](int index) {
        const QList<Asset>& assets = bloc_->state().assets;
        if (index >= 0 && index < assets.size()) bloc_->add(OnChangeAsset{assets[index]});
    });
    auto* linesHolder = new QWidget;
    lines_ = new QVBoxLayout(linesHolder);
    lines_->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(linesHolder);
    body_->addStretch();
    auto* summaryHolder = new QWidget;
    summary_ = new QVBoxLayout(summaryHolder);
    summary_->setContentsMargins(16, 4, 16, 4);
    column->addWidget(summaryHolder);
    QPointer<ReturnOrderPage> self(this);
    refund_ = button(s.refund1(), [self] {
        if (!self) return;
        self->bloc_->add(OnConfirmReturnOrder{[self] {
            if (!self) return;
            if (self->args_.onSuccess) self->args_.onSuccess();
            if (Navigator* navigator = Navigator::maybeOf(self)) navigator->pop();
        }});
    });
    refund_->setObjectName(QStringLiteral("refundButton"));
    column->addWidget(refund_);
    bloc_->listen(this, [this](const ReturnOrderState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(OnInitReturnOrder{});
}

ReturnOrderPage::~ReturnOrderPage() {
    bloc_->closeAndDeleteLater();
}

void ReturnOrderPage::render(const ReturnOrderState& state) {
    const S s = S::current();
    setEnabled(!state.isInit);
    funds_->clear();
    for (const Asset& asset : state.assets) funds_->addItem(asset.name);
    funds_->setPlaceholderText(s.selectAsset());
    funds_->setCurrentIndex(-1);
    for (int i = 0; i < state.assets.size(); ++i) {
        if (state.selectedAsset && state.assets[i].assetId == state.selectedAsset->assetId) {
            funds_->setCurrentIndex(i);
        }
    }
    refund_->setEnabled(!state.selectedReturnItems.empty());
    if (state.rebuildReturnItems || state.isInit) {
        clear(lines_);
        bool all = true;
        for (const OrderItem& line : state.selectedReturnItems) {
            all = all && line.selectedReturnQuantity == ReturnOrderStateX::remainingQuantity(line);
        }
        auto* header = new QWidget;
        auto* headerRow = new QHBoxLayout(header);
        auto* selectAll = new QCheckBox(s.returnedProduct());
        selectAll->setChecked(all);
        selectAll->setEnabled(!state.forceReturnAllItems);
        QObject::connect(selectAll, &QCheckBox::clicked, this,
                         [this](bool checked) { bloc_->add(OnSelectAllReturnItems{checked}); });
        headerRow->addWidget(selectAll, 1);
        const double total = ReturnOrderStateX::totalReturnedQuantity(state);
        if (total > 0) headerRow->addWidget(new QLabel(QString::number(total)));
        lines_->addWidget(header);
        int index = 0;
        for (const OrderItem& line : state.selectedReturnItems) {
            const double remaining = ReturnOrderStateX::remainingQuantity(line);
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("returnLine"));
            auto* layout = new QHBoxLayout(row);
            auto* tick = new QCheckBox(OrderItemAttributeExt::translatedNameWithUnit(line));
            tick->setChecked(line.selectedReturnQuantity == remaining);
            tick->setEnabled(!state.forceReturnAllItems);
            QObject::connect(tick, &QCheckBox::clicked, this, [this, index](bool checked) {
                bloc_->add(OnSelectReturnItem{index, checked});
            });
            layout->addWidget(tick, 1);
            layout->addWidget(new QLabel(money(line.price)));
            auto* quantity = new QDoubleSpinBox;
            quantity->setDecimals(0);
            quantity->setRange(0, remaining);
            quantity->setValue(line.selectedReturnQuantity);
            quantity->setEnabled(!state.forceReturnAllItems);
            QObject::connect(quantity, &QDoubleSpinBox::editingFinished, this, [this, index, quantity] {
                bloc_->add(OnChangeQuantityReturn{index, quantity->value()});
            });
            layout->addWidget(quantity);
            layout->addWidget(new QLabel(money(ReturnOrderStateX::lineRefund(line))));
            lines_->addWidget(row);
            ++index;
        }
    }
    if (state.rebuildSummary || state.isInit) {
        clear(summary_);
        const double refund = ReturnOrderStateX::returnedAmount(state);
        const double tax = ReturnOrderStateX::totalTaxPrice(state);
        if (tax > 0) {
            summary_->addWidget(labelRow(s.totalReturnedAmount(), money(refund)));
            summary_->addWidget(labelRow(
                s.tax() + QStringLiteral(" (") + QString::number(state.order.taxPercent) + QStringLiteral("%)"),
                QStringLiteral("+") + money(tax)));
        }
        summary_->addWidget(labelRow(s.totalRefundToCustomer(), money(refund + tax), true));
    }
}

std::optional<RouteSpec> ReturnOrderRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kReturnExchange)) return std::nullopt;
    if (!settings.arguments.canConvert<ReturnOrderPageArgs>()) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings& route) -> QWidget* {
                         return new ReturnOrderPage(route.arguments.value<ReturnOrderPageArgs>());
                     },
                     false};
}
