#include "order_detail/edit_payment_dialog.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "common/controls/buttons/c_button.h"
#include "common/controls/navigation/navigator.h"
#include "initializer/root_navigation.h"
#include "resources/s.h"
#include "return_order/record_page_kit.h"

using namespace EditPaymentEvents;
using namespace RecordPageKit;

EditPaymentDialog::EditPaymentDialog(Order order, EditPaymentEnvironment environment, QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    setObjectName(QStringLiteral("editPaymentDialog"));
    setStyleSheet(QStringLiteral("#editPaymentDialog { background: white; }"));
    bloc_ = new EditPaymentBloc(std::move(environment), std::move(order));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(15, 10, 15, 20);
    column->setSpacing(10);
    auto* title = new QLabel(s.editInvoice());
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    column->addWidget(title);
    column->addWidget(new QLabel(s.selectAsset()));
    auto* fundsHolder = new QWidget;
    funds_ = new QHBoxLayout(fundsHolder);
    funds_->setSpacing(10);
    auto* fundsScroll = new QScrollArea;
    fundsScroll->setWidgetResizable(true);
    fundsScroll->setFrameShape(QFrame::NoFrame);
    fundsScroll->setWidget(fundsHolder);
    fundsScroll->setFixedHeight(70);
    column->addWidget(fundsScroll);
    auto* rowsHolder = new QWidget;
    rows_ = new QVBoxLayout(rowsHolder);
    rows_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rowsHolder);
    reason_ = new QLineEdit;
    reason_->setPlaceholderText(s.editReason());
    column->addWidget(reason_);
    QPointer<EditPaymentDialog> self(this);
    auto* save = button(s.edit(), [self] {
        if (!self) return;
        self->bloc_->add(OnEdit{self->reason_->text(), [self](const Order& stored) {
            if (!self) return;
            if (Navigator* navigator = Navigator::maybeOf(self)) {
                navigator->pop(QVariant::fromValue(stored.toJson()));
            }
        }});
    });
    save->setObjectName(QStringLiteral("editPaymentSave"));
    column->addWidget(save);
    bloc_->listen(this, [this](const EditPaymentState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(EditPaymentEvents::OnInit{});
}

EditPaymentDialog::~EditPaymentDialog() {
    bloc_->closeAndDeleteLater();
}

void EditPaymentDialog::render(const EditPaymentState& state) {
    clear(funds_);
    for (const Asset& asset : state.assets) {
        bool used = false;
        for (const PaymentMethodDto& payment : state.paymentMethods) used = used || payment.assetId == asset.assetId;
        auto* card = new QPushButton(asset.name);
        card->setObjectName(QStringLiteral("fundCard"));
        card->setCheckable(true);
        card->setChecked(used);
        card->setMinimumWidth(100);
        card->setStyleSheet(used ? QStringLiteral("border: 2px solid #FF8A00; padding: 8px;")
                                 : QStringLiteral("border: 1px solid #DDD; padding: 8px;"));
        const Asset chosen = asset;
        QObject::connect(card, &QPushButton::clicked, this, [this, chosen] {
            bloc_->add(SelectAsset{chosen});
        });
        funds_->addWidget(card);
    }
    funds_->addStretch();
    clear(rows_);
    for (const PaymentMethodDto& payment : state.paymentMethods) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("paymentRow"));
        auto* layout = new QHBoxLayout(row);
        auto* remove = new QPushButton(QStringLiteral("⊖"));
        remove->setStyleSheet(QStringLiteral("color: #F76262; border: none; font-size: 18px;"));
        const QString id = payment.transactionLocalId;
        QObject::connect(remove, &QPushButton::clicked, this,
                         [this, id] { bloc_->add(RemovePaymentMethod{id}); });
        layout->addWidget(remove);
        auto* name = new QLabel(payment.assetName.value_or(QString()));
        name->setWordWrap(true);
        layout->addWidget(name, 1);
        auto* amount = new QDoubleSpinBox;
        amount->setRange(-1e12, 1e12);
        amount->setDecimals(0);
        amount->setMinimumWidth(100);
        amount->setValue(payment.pay);
        QObject::connect(amount, &QDoubleSpinBox::editingFinished, this, [this, id, amount] {
            bloc_->add(UpdatePaymentMethod{amount->value(), id});
        });
        layout->addWidget(amount);
        rows_->addWidget(row);
    }
}

QCoro::Task<std::optional<Order>> EditPaymentDialog::open(QWidget* context, Order order) {
    Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr;
    if (!navigator) navigator = RootNavigation::rootNavigator();
    if (!navigator) co_return std::nullopt;
    auto* dialog = new EditPaymentDialog(std::move(order), EditPaymentEnvironment::standard());
    const double width = context ? context->window()->width() : 1024;
    dialog->setMaximumWidth(int(width * (width >= 900 ? 0.5 : 0.8)));
    const QVariant result = co_await navigator->showDialog(dialog);
    if (!result.canConvert<QString>() || result.toString().isEmpty()) co_return std::nullopt;
    co_return Order::fromJson(result.toString());
}
