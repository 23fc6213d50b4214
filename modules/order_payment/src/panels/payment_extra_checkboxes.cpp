#include "order_payment/panels/payment_extra_checkboxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/json.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "panels/panel_widgets.h"
#include "resources/s.h"

namespace {

QString extraCheckboxesText(const Json& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                              : QString();
}

}  // namespace

std::optional<QStringList> PaymentExtraCheckboxes::buyerLines(
    const std::optional<QString>& eInvoiceText, const EInvoiceState& state) {
    if (!eInvoiceText || eInvoiceText->trimmed().isEmpty()) return std::nullopt;
    // Stored text from the order: read tolerantly, never thrown at the page.
    const Json info = Json::parse(eInvoiceText->toStdString(), nullptr, false);
    if (!info.is_object()) return std::nullopt;
    QStringList lines;
    const auto type = info.find("type_customer");
    const bool person = type != info.end() && type->is_number_integer() && type->get<int>() == 0;
    if (person) {
        QString name = extraCheckboxesText(info, "customer_name");
        if (name.isEmpty()) name = QStringLiteral("Bán cho người tiêu dùng");
        const QString phone = extraCheckboxesText(info, "customer_phone_number");
        if (!phone.isEmpty()) name += QStringLiteral(" - ") + phone;
        lines << name;
    } else {
        const QString company = extraCheckboxesText(info, "customer_company_name");
        if (!company.isEmpty()) lines << S::current().companyName() + QStringLiteral(": ") + company;
    }
    const QString taxCode = extraCheckboxesText(info, "customer_tax_code");
    if (!taxCode.isEmpty()) lines << S::current().taxCode() + QStringLiteral(": ") + taxCode;
    if (state.publishType != 1) lines << S::current().invoiceIssueLater();
    return lines;
}

PaymentExtraCheckboxes::PaymentExtraCheckboxes(OrderPaymentBloc* bloc,
                                               PaymentEInvoiceAccess access, QWidget* parent)
    : QWidget(parent), bloc_(bloc), access_(std::move(access)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    bloc_->listen(this, [this](const OrderPaymentState& s) {
        if (s.rebuildEInvoiceInfo) rebuild();
    });
}

void PaymentExtraCheckboxes::setIssueNow(bool on) {
    if (!access_.changeEInvoiceState) return;
    EInvoiceState next = bloc_->state().eInvoiceState;
    next.isSelected = on;
    if (on) next.publishType = 1;
    access_.changeEInvoiceState(next, on);
    // The buyer is taken again from the order's customer.
    if (on) bloc_->add(OnChangeCustomerPayment{bloc_->state().customer, {}});
}

void PaymentExtraCheckboxes::deleteBuyer() {
    setIssueNow(false);
}

void PaymentExtraCheckboxes::rebuild() {
    clearPanelLayout(column_);
    if (access_.canExport && !access_.canExport()) return;
    const OrderPaymentState& s = bloc_->state();
    auto* issue = new QCheckBox(S::current().issueInvoiceWhenPayment1(), this);
    issue->setChecked(s.eInvoiceState.isSelected);
    connect(issue, &QCheckBox::clicked, this, [this](bool on) { setIssueNow(on); });
    column_->addWidget(issue);
    auto* info = new QPushButton(S::current().enterEInvoiceCustomerInfo() + QStringLiteral("  ›"),
                                 this);
    info->setFlat(true);
    connect(info, &QPushButton::clicked, this, [this] {
        if (access_.openInfoPage) access_.openInfoPage(this);
    });
    column_->addWidget(info);
    const std::optional<QStringList> lines = buyerLines(s.order().eInvoice, s.eInvoiceState);
    if (!lines) {
        column_->addSpacing(16);
        return;
    }
    auto* card = new QWidget(this);
    card->setStyleSheet(QStringLiteral("background: #FFF3E0; border-radius: 8px"));
    auto* row = new QHBoxLayout(card);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(5);
    for (const QString& line : *lines) {
        auto* label = new QLabel(line, card);
        label->setWordWrap(true);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    auto* remove = new QToolButton(card);
    remove->setText(QStringLiteral("✕"));
    remove->setStyleSheet(QStringLiteral("color: #E53935"));
    connect(remove, &QToolButton::clicked, this, [this] { deleteBuyer(); });
    row->addWidget(remove);
    column_->addWidget(card);
}
