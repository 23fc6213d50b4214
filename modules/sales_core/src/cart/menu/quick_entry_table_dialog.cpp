#include "sales_core/cart/menu/quick_entry_table_dialog.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "common/controls/numbers/numpad.h"
#include "common/input/text_controller.h"
#include "resources/s.h"

QuickEntryTableDialog::QuickEntryTableDialog(QString title, ActionsBuilder actionsBuilder,
                                             QWidget* parent)
    : QWidget(parent) {
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout();
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setStyleSheet(QStringLiteral("font-size:18px;font-weight:500;"));
    header->addWidget(titleLabel, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setText(QStringLiteral("✕"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { closeWith(std::nullopt); });
    header->addWidget(close);
    layout->addLayout(header);
    layout->addWidget(new QLabel(S::current().tableOrTicketName(), this));
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("name"));
    layout->addWidget(field_);
    // The pad and the field share one text, so either can be used at any time.
    text_ = new TextController(QString(), this);
    connect(field_, &QLineEdit::textEdited, text_, &TextController::setText);
    connect(text_, &TextController::textChanged, field_, [this](const QString& text) {
        if (field_->text() != text) field_->setText(text);
    });
    NumpadSimpleArgs pad;
    pad.currency = false;
    pad.onTapABC = [this] { field_->setFocus(); };
    layout->addWidget(Numpad::simple(text_, pad));
    auto* actions = new QHBoxLayout();
    if (actionsBuilder) {
        for (QWidget* button : actionsBuilder([this] { return currentValue(); }, this))
            actions->addWidget(button);
    }
    layout->addLayout(actions);
}

std::optional<QString> QuickEntryTableDialog::currentValue() const {
    return field_->text();
}

void QuickEntryTableDialog::closeWith(const std::optional<QString>& value) {
    Navigator* navigator = Navigator::maybeOf(this);
    Route* route = Route::of(this);
    if (navigator && route) {
        navigator->removeRoute(route, value ? QVariant(*value) : QVariant());
    } else {
        hide();
    }
}

QCoro::Task<std::optional<QString>> QuickEntryTableDialog::ask(QWidget* context) {
    Navigator* navigator = Navigator::maybeOf(context);
    if (!navigator) co_return std::nullopt;
    auto* dialog = new QuickEntryTableDialog(
        S::current().addTableQuickly(), [](CurrentValue value, QWidget* owner) {
            auto* self = static_cast<QuickEntryTableDialog*>(owner);
            auto* cancel = new QPushButton(S::current().cancel2(), owner);
            cancel->setObjectName(QStringLiteral("cancel"));
            QObject::connect(cancel, &QPushButton::clicked, owner,
                             [self] { self->closeWith(std::nullopt); });
            auto* confirm = new QPushButton(S::current().confirm(), owner);
            confirm->setObjectName(QStringLiteral("confirm"));
            QObject::connect(confirm, &QPushButton::clicked, owner, [self, value] {
                // An empty name is a valid answer: the table map decides what it means.
                self->closeWith(value().value_or(QString()));
            });
            return QList<QWidget*>{cancel, confirm};
        });
    const QVariant result = co_await navigator->showDialog(dialog);
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toString();
}
