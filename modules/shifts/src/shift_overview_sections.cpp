#include "shifts/shift_overview_sections.h"

#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/fields/note_text_field.h"
#include "common/controls/menus/c_dropdown.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "shift_page_kit.h"
#include "shift_section_kit.h"
#include "shifts/cash_denomination_count_page.h"

#include <QCoro/QCoroTask>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

using namespace ShiftSectionKit;

namespace {

const QString kCashCountedKey = QStringLiteral("actual_ending_balance");
const QString kCashNoteKey = QStringLiteral("note_cash_box");

// A row that calls back when clicked anywhere on it.
class ShiftOverviewTapRow : public QWidget {
public:
    explicit ShiftOverviewTapRow(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
    }

private:
    std::function<void()> onTap_;
};

QString cashMoneyInput(double value) {
    return NumberFormatUtils::format(value, {.isCurrency = true, .isReduce = false, .showUnit = false});
}

}  // namespace

TitleWidget::TitleWidget(const QString& label, std::int64_t count, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(label));
    auto* badge = new QLabel(NumberFormatUtils::format(double(count), {.isCurrency = false}));
    badge->setObjectName(QStringLiteral("countBadge"));
    badge->setStyleSheet(QStringLiteral(
        "background: #EAF1FD; color: #2866DA; border-radius: 8px; padding: 0 6px;"));
    row->addWidget(badge);
    row->addStretch();
}

ShiftOverview::ShiftOverview(const ShiftReportRules::OverviewFigures& figures,
                             std::function<void(int, QString)> onTap, QWidget* parent)
    : QWidget(parent), rows_(ShiftReportRules::overviewRows(figures)), onTap_(std::move(onTap)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(caption(S::current().overview()));
    QVBoxLayout* rows = body(column);
    for (const auto& row : rows_) {
        if (!row.orderType) {
            valueRow(rows, new QLabel(row.label), row.value, QStringLiteral("customers"));
            continue;
        }
        const int type = *row.orderType;
        auto* tap = new ShiftOverviewTapRow([this, type] { tapRow(type); });
        auto* line = new QHBoxLayout(tap);
        line->setContentsMargins(0, 6, 0, 6);
        line->addWidget(new TitleWidget(row.label, row.count.value_or(0)), 1);
        auto* value = new QLabel(row.value);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(value);
        line->addWidget(new QLabel(QStringLiteral("›")));
        rows->addWidget(tap);
    }
}

void ShiftOverview::tapRow(int orderType) {
    for (const auto& row : rows_) {
        if (row.orderType == orderType) {
            if (onTap_) onTap_(orderType, row.title);
            return;
        }
    }
}

QString CashBox::getDiffTitle(std::optional<double> difference) {
    return FundFigures::differenceText(difference, true);
}

QColor CashBox::getColor(std::optional<double> difference) {
    return differenceColor(difference, Qt::black);
}

CashBox::CashBox(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    const S s = S::current();
    auto money = [](double value) { return NumberFormatUtils::format(value); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(caption(s.cashBox() + QStringLiteral(" (") + f_.fundNames + QStringLiteral(")")));
    QVBoxLayout* rows = body(column);
    valueRow(rows, new QLabel(s.preMoney()), money(f_.openingCash), QStringLiteral("openingCash"));
    valueRow(rows, new QLabel(s.sell()), money(f_.sales), QStringLiteral("sales"));
    if (f_.otherIncome > 0) {
        valueRow(rows, new QLabel(s.otherIncome()), money(f_.otherIncome), QStringLiteral("otherIncome"));
    }
    if (f_.otherExpenses > 0) {
        valueRow(rows, new QLabel(s.otherExpenses()), money(f_.otherExpenses),
                 QStringLiteral("otherExpenses"));
    }
    valueRow(rows, label(s.handoverTotalAmount(), 500),
             money(ShiftReportRules::handoverTotal(f_.sales, f_.otherIncome, f_.otherExpenses)),
             QStringLiteral("handoverTotal"), 500);
    valueRow(rows, new QLabel(s.endMoney()), money(f_.expectedEnd), QStringLiteral("expectedEnd"));

    TextController* counted = f_.fields ? f_.fields(kCashCountedKey) : nullptr;
    if (f_.skeleton || !counted) {
        auto* placeholder = new QWidget;
        placeholder->setObjectName(QStringLiteral("countedPlaceholder"));
        placeholder->setMinimumHeight(40);
        rows->addWidget(placeholder);
    } else {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(f_.mobile ? s.actual() : s.actualEndMoney()));
        if (!f_.readOnly) {
            auto* match = new QPushButton(s.moneyMatching());
            match->setObjectName(QStringLiteral("moneyMatching"));
            match->setFlat(true);
            connect(match, &QPushButton::clicked, this, [this] { matchMoney(); });
            line->addWidget(match);
        }
        line->addStretch();
        CTextFormField::NumberArgs args;
        args.controller = counted;
        args.isCurrency = true;
        args.isRequired = !f_.readOnly;
        args.readOnly = f_.readOnly;
        args.textAlign = TextAlign::end;
        const QString message = s.pleaseInputAmount();
        args.validator = [message](std::optional<double> value) -> std::optional<QString> {
            if (!value) return message;
            return std::nullopt;
        };
        line->addWidget(CTextFormField::number(args), 1);
        rows->addLayout(line);
        connect(counted, &TextController::textChanged, this, [this] { refreshDifference(); });
        if (!f_.readOnly) {
            auto* count = new QPushButton(s.cashChecking());
            count->setObjectName(QStringLiteral("cashChecking"));
            QPointer<CashBox> self(this);
            connect(count, &QPushButton::clicked, this, [self, counted] {
                if (!self) return;
                CashDenominationCountPage::show(self, self->f_.denominations, [counted](double total) {
                    counted->setText(cashMoneyInput(total));
                });
            });
            rows->addWidget(count, 0, Qt::AlignLeft);
        }
    }
    difference_ = valueRow(rows, new QLabel(s.difference()), QString(), QStringLiteral("difference"));
    refreshDifference();

    TextController* note = f_.fields ? f_.fields(kCashNoteKey) : nullptr;
    if (note && !(f_.readOnly && note->text().isEmpty())) {
        NoteTextField::Fields noteFields;
        noteFields.controller = note;
        noteFields.readOnly = f_.readOnly;
        auto* noteField = new NoteTextField(noteFields);
        noteField->setObjectName(QStringLiteral("cashBoxNote"));
        rows->addWidget(noteField);
    }
}

QString CashBox::differenceText() const { return difference_ ? difference_->text() : QString(); }

void CashBox::matchMoney() {
    if (TextController* counted = f_.fields ? f_.fields(kCashCountedKey) : nullptr) {
        counted->setText(cashMoneyInput(f_.expectedEnd));
    }
    refreshDifference();
}

void CashBox::refreshDifference() {
    if (!difference_) return;
    TextController* counted = f_.fields && !f_.skeleton ? f_.fields(kCashCountedKey) : nullptr;
    std::optional<double> difference;
    if (counted) {
        if (const auto value = NumberFormatUtils::parseDouble(counted->text())) {
            difference = *value - f_.expectedEnd;
        }
    }
    difference_->setText(getDiffTitle(difference));
    difference_->setStyleSheet(
        QStringLiteral("color: %1;").arg(getColor(difference).name(QColor::HexRgb)));
}

ShiftInfoSection::ShiftInfoSection(QList<Staff> staffs, std::optional<Staff> current,
                                   std::function<void(Staff)> onChanged, QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(caption(s.otherInformation()));
    QVBoxLayout* rows = body(column);
    // Staff records have no equality of their own: the choice is made by position.
    CDropdownFormField<int>::Fields fields;
    for (int i = 0; i < staffs.size(); ++i) {
        fields.items.push_back(i);
        if (current && !fields.value && staffs[i].staffId == current->staffId) fields.value = i;
    }
    fields.title = s.personTransferShift();
    fields.itemLabel = [staffs](const int& i) { return staffs[i].fullName.value_or(QString()); };
    if (onChanged) {
        fields.onChanged = [onChanged, staffs](const std::optional<int>& i) {
            if (i && *i >= 0 && *i < staffs.size()) onChanged(staffs[*i]);
        };
    }
    auto* dropdown = new CDropdownFormField<int>(fields);
    dropdown->setObjectName(QStringLiteral("personTransferShift"));
    rows->addWidget(dropdown);
}
