#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/entities/staff/staff.h"
#include "shifts/shift_report_rules.h"

class QLabel;
class TextController;

// Where a report section finds the text controller of one of its input fields: the owner's
// state machine keeps them, so typed values outlive every rebuild of the section.
using ShiftFieldLookup = std::function<TextController*(const QString& key)>;

// A label followed by its count in a small badge.
class TitleWidget : public QWidget {
public:
    TitleWidget(const QString& label, std::int64_t count, QWidget* parent = nullptr);
};

// The orders of a shift by kind with their counts and totals; every row but the customers opens
// the orders behind it through `onTap` (the server's order kind and the list's title).
class ShiftOverview : public QWidget {
public:
    ShiftOverview(const ShiftReportRules::OverviewFigures& figures,
                  std::function<void(int orderType, QString title)> onTap,
                  QWidget* parent = nullptr);
    // The rows shown, in order, for a test or a screenshot to read.
    const QList<ShiftReportRules::OverviewRow>& rows() const { return rows_; }
    // Taps the row with this order kind, as a user would.
    void tapRow(int orderType);

private:
    QList<ShiftReportRules::OverviewRow> rows_;
    std::function<void(int, QString)> onTap_;
};

// The cash in the safe: opening cash, sales, other income and expenses, the total handed over,
// the expected end cash, the counted cash with its difference, and the cash box's note.
class CashBox : public QWidget {
public:
    struct Fields {
        QString fundNames;
        double openingCash = 0;
        double sales = 0;
        double otherIncome = 0;
        double otherExpenses = 0;
        double expectedEnd = 0;
        ShiftFieldLookup fields;
        bool readOnly = false;
        QList<double> denominations;
        bool skeleton = false;  // the owner's page shows its skeleton loader
        bool mobile = false;
    };
    explicit CashBox(Fields fields, QWidget* parent = nullptr);

    // The difference column of the report's difference rule, as money.
    static QString getDiffTitle(std::optional<double> difference);
    static QColor getColor(std::optional<double> difference);

    QString differenceText() const;
    // What "Khớp tiền" does: the expected end cash into the counted field.
    void matchMoney();

private:
    void refreshDifference();

    Fields f_;
    QLabel* difference_ = nullptr;
};

// Who takes over the shift; changeable only when `onChanged` is given.
class ShiftInfoSection : public QWidget {
public:
    ShiftInfoSection(QList<Staff> staffs, std::optional<Staff> current,
                     std::function<void(Staff)> onChanged, QWidget* parent = nullptr);
};
