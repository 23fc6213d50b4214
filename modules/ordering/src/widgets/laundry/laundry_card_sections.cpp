#include "ordering/widgets/laundry/laundry_card_sections.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

#include "common/services/intent_utils.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/payment_method_dto.h"
#include "resources/s.h"

namespace {

QLabel* laundryLabel(const QString& text, const char* name, const QString& style = {}) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    if (!style.isEmpty()) label->setStyleSheet(style);
    return label;
}

QWidget* laundryContactActions(const QString& number, LaundryCardSections::Dialer dial) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("contactActions"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addStretch(1);
    row->addWidget(laundryLabel(QStringLiteral("☎"), "phoneIcon"));
    row->addWidget(laundryLabel(number, "phoneNumber", QStringLiteral("color: #1E88E5")));
    auto* call = new QPushButton(S::current().makePhoneCall(), box);
    call->setObjectName(QStringLiteral("makePhoneCall"));
    call->setFlat(true);
    QObject::connect(call, &QPushButton::clicked, box, [number, dial] {
        if (const auto dialable = LaundryCardSections::dialableNumber(number)) dial(*dialable);
    });
    row->addWidget(call);
    return box;
}

}  // namespace

namespace LaundryCardSections {

std::optional<QString> dialableNumber(const QString& phoneNumber) {
    static const QRegularExpression allowed(QStringLiteral("^\\+?[0-9 ().-]{1,32}$"));
    const QString trimmed = phoneNumber.trimmed();
    if (!allowed.match(trimmed).hasMatch()) return std::nullopt;
    QString digits = trimmed.startsWith(QLatin1Char('+')) ? QStringLiteral("+") : QString();
    for (const QChar c : trimmed) {
        if (c.isDigit()) digits += c;
    }
    if (digits.size() < (digits.startsWith(QLatin1Char('+')) ? 2 : 1)) return std::nullopt;
    return digits;
}

double shownRemaining(double remainingAmount) { return std::max(0.0, remainingAmount); }

QWidget* customerInfoSection(const QString& customerName, const std::optional<QString>& phoneNumber,
                             bool phoneSized, Dialer dial) {
    if (!dial) {
        dial = [](const QString& number) {
            runGuarded(
                [](QString n) -> QCoro::Task<void> { co_await IntentUtils::callPhone(std::move(n)); }(number),
                "LaundryCardSections.call");
        };
    }
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("customerInfoSection"));
    auto* name = new QWidget;
    name->setObjectName(QStringLiteral("customerName"));
    auto* nameColumn = new QVBoxLayout(name);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(4);
    nameColumn->addWidget(laundryLabel(S::current().customerInfo(), "customerInfoCaption",
                                       QStringLiteral("color: #6B7280")));
    nameColumn->addWidget(laundryLabel(customerName, "customerNameText"));
    const QString number = phoneNumber.value_or(QString());
    const std::optional<QString> dialable = number.isEmpty() ? std::nullopt : dialableNumber(number);
    if (!dialable) {
        auto* only = new QVBoxLayout(section);
        only->setContentsMargins(0, 0, 0, 0);
        only->addWidget(name);
        return section;
    }
    if (phoneSized) {
        auto* column = new QVBoxLayout(section);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(name);
        auto* contact = new QHBoxLayout;
        contact->addWidget(laundryLabel(S::current().contact() + QStringLiteral(": "), "contactCaption"));
        contact->addWidget(laundryLabel(number, "phoneNumber", QStringLiteral("color: #1E88E5")));
        contact->addStretch(1);
        auto* call = new QPushButton(S::current().makePhoneCall(), section);
        call->setObjectName(QStringLiteral("makePhoneCall"));
        call->setFlat(true);
        QObject::connect(call, &QPushButton::clicked, section, [dialable, dial] { dial(*dialable); });
        contact->addWidget(call);
        column->addLayout(contact);
        return section;
    }
    auto* row = new QHBoxLayout(section);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(name, 1);
    row->addWidget(laundryContactActions(number, dial), 0, Qt::AlignBottom);
    return section;
}

QWidget* amountOverview(const Order& order, double remainingAmount) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("amountOverview"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const S s = S::current();
    column->addWidget(laundryLabel(s.remainingPayment(), "remainingCaption"));
    column->addWidget(laundryLabel(NumberFormatUtils::format(shownRemaining(remainingAmount)), "remaining",
                                   QStringLiteral("color: #E53935; font-size: 20px; font-weight: bold")));
    column->addWidget(laundryLabel(s.grandTotal() + QStringLiteral(": ") + NumberFormatUtils::format(order.grandTotal),
                                   "grandTotal"));
    double paid = 0;
    for (const PaymentMethodDto& payment : OrderPaymentMethodExt::getPaymentMethods(order)) paid += payment.pay;
    column->addWidget(laundryLabel(s.customerPaid() + QStringLiteral(": ") + NumberFormatUtils::format(paid),
                                   "customerPaid"));
    return box;
}

QWidget* pickupDateRow(const QString& pickupDateText, Qt::Alignment alignment) {
    auto* outer = new QWidget;
    outer->setObjectName(QStringLiteral("pickupDateRow"));
    auto* row = new QHBoxLayout(outer);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = laundryLabel(S::current().pickupDate() + QStringLiteral(": ") + pickupDateText, "pickupDate",
                               QStringLiteral("background: rgba(51,92,255,0.1); color: #335CFF;"
                                              " border-radius: 6px; padding: 2px 6px"));
    label->setWordWrap(true);
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 8);
    row->addWidget(label, 0, alignment);
    return outer;
}

QWidget* timeOverview(const QString& createdTimeText, const QString& pickupDateText, bool phoneSized) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("timeOverview"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!createdTimeText.isEmpty()) {
        column->addWidget(laundryLabel(S::current().createdTime(), "createdTimeCaption"), 0, Qt::AlignRight);
        auto* created = laundryLabel(createdTimeText, "createdTime");
        created->setAlignment(Qt::AlignRight);
        created->setWordWrap(true);
        column->addWidget(created, 0, Qt::AlignRight);
    }
    if (!phoneSized && !pickupDateText.isEmpty()) column->addWidget(pickupDateRow(pickupDateText, Qt::AlignRight));
    return box;
}

QWidget* orderTypeTag(const Order& order) {
    return laundryLabel(order.displayOrderType(), "orderTypeTag",
                        QStringLiteral("color: #1E88E5; border: 1px solid #1E88E5; border-radius: 6px;"
                                       " padding: 1px 6px"));
}

QWidget* paymentStatusTag(const QString& label) {
    return laundryLabel(label, "paymentStatusTag",
                        QStringLiteral("background: rgba(51,92,255,0.1); color: #335CFF; border-radius: 6px;"
                                       " padding: 1px 6px"));
}

}  // namespace LaundryCardSections
