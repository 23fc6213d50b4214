#include "select_product/hourly/hourly_product_preview_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/navigation/navigator.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "select_product/service_subject_form.h"
#include "select_product/service_subject_form_controller.h"

namespace {

// "08:30:00" -> "08:30"; a text without ":" stays as it is.
QString hourlyShortTime(const std::optional<QString>& time) {
    const QString text = time.value_or(QString());
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2) return text;
    return parts[0] + QLatin1Char(':') + parts[1];
}

QString hourlyDayName(std::int64_t day) {
    const S& s = S::current();
    switch (day) {
    case 1: return s.mon();
    case 2: return s.tue();
    case 3: return s.wed();
    case 4: return s.thu();
    case 5: return s.fri();
    case 6: return s.sat();
    case 7: return s.sun();
    default: return QString::number(day);
    }
}

}  // namespace

namespace HourlyPreviewRules {

double adjustedPrice(double base, const PriceAdjustment& adjustment) {
    const double percent = adjustment.adjustmentPercent.value_or(0);
    if (adjustment.adjustmentPercent && percent != 0) return base + percent * base / 100;
    const double amount = adjustment.adjustmentPrice.value_or(0);
    if (amount != 0) return base + amount;
    return base;
}

QString label(const PriceAdjustment& adjustment) {
    const S& s = S::current();
    const QString time =
        adjustment.timeApplyType == 2
            ? s.from() + QLatin1Char(' ') + hourlyShortTime(adjustment.timeFrom) +
                  QLatin1Char(' ') + s.to().toLower() + QLatin1Char(' ') +
                  hourlyShortTime(adjustment.timeTo)
            : s.allDay();
    QString days;
    if (adjustment.dayOfWeek && !adjustment.dayOfWeek->empty()) {
        QStringList names;
        for (std::int64_t day : *adjustment.dayOfWeek) names << hourlyDayName(day);
        days = QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return time + QLatin1Char(' ') + days;
}

std::vector<std::pair<QString, QString>> rows(const Product& product) {
    std::vector<std::pair<QString, QString>> out;
    const QString perUnit = QStringLiteral(" / ") + product.unitName.value_or(QString());
    if (product.openPrice > 0) {
        out.emplace_back(QString::number(product.openPricingOnTime) + QLatin1Char(' ') +
                             S::current().firstMinutes(),
                         NumberFormatUtils::format(product.openPrice));
    }
    for (const PriceAdjustment& adjustment : product.priceAdjustments()) {
        out.emplace_back(label(adjustment),
                         NumberFormatUtils::format(adjustedPrice(product.productPrice, adjustment)) +
                             perUnit);
    }
    out.emplace_back(S::current().defaultPrice(), NumberFormatUtils::format(product.price) + perUnit);
    return out;
}

}  // namespace HourlyPreviewRules

HourlyProductPreviewPage::HourlyProductPreviewPage(HourlyProductPreviewPageArgs args,
                                                   QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S& s = S::current();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new QLabel(s.productInfo()));
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("hourlyTable"));
    table->setStyleSheet(
        QStringLiteral("#hourlyTable { border: 1px solid #E0E0E0; border-radius: 8px; }"));
    auto* grid = new QGridLayout(table);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->addWidget(new QLabel(s.calculationMethod()), 0, 0);
    grid->addWidget(new QLabel(s.price()), 0, 1);
    int at = 1;
    for (const auto& [left, right] : HourlyPreviewRules::rows(args_.product)) {
        grid->addWidget(new QLabel(left), at, 0);
        grid->addWidget(new QLabel(right), at, 1);
        ++at;
    }
    column->addWidget(table);
    if (args_.product.hasEnabledServiceSubjectConfig()) {
        subject_ = new ServiceSubjectFormController(args_.product, std::nullopt, this);
        column->addWidget(new ServiceSubjectForm(args_.product, subject_));
    }
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);

    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(scroll, 1);
    note_ = new QLineEdit(args_.note.value_or(QString()));
    note_->setPlaceholderText(s.writeNoteHere());
    auto* noteLabel = new QLabel(s.note());
    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(16, 8, 16, 8);
    footer->addWidget(noteLabel);
    footer->addWidget(note_);
    footer->addWidget(CButton::confirm([this] { confirm(); }));
    pageColumn->addLayout(footer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold(
        {.body = page,
         .appBar = new CAppBar({.title = args_.product.productName.value_or(QString())}),
         .backgroundColor = QColor(Qt::white)}));
}

HourlyProductPreviewPage::~HourlyProductPreviewPage() = default;

bool HourlyProductPreviewPage::confirm() {
    if (subject_ && !subject_->validate()) return false;
    OrderItemSpec setup = OrderItemSpec::initProduct(args_.product);
    setup.note = note_->text();
    if (subject_) setup.serviceSubjectData = subject_->data();
    if (args_.onResult) args_.onResult(setup);
    if (Navigator* navigator = Navigator::maybeOf(this)) navigator->pop();
    return true;
}
