#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "cash_book/cash_book_page.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// The filter of a voucher list: it edits a working copy of the list's filter and period and
// either changes the list (filtered mode) or hands the new filter to a new filtered list (from
// the cash book, which itself never changes).
class FilterOptionsPage : public QWidget {
    Q_OBJECT
public:
    FilterOptionsPage(CashBookBloc* bloc, bool filteredMode, QWidget* parent = nullptr);

    const FilterState& workingFilter() const { return filter_; }
    const cash_book::DateFilterOption& workingPeriod() const { return period_; }
    bool fromDateInvalid() const;
    void setDates(const QDate& from, const QDate& to);
    void reset();
    // The agree action. Returns what it did: "closed", "changed" or "opened".
    QString agree();
    // Tells the opener how to show the filtered list; pops the navigator by default.
    std::function<void(const TransactionFilteredPageArgs&)> onOpenFiltered;

private:
    void render();
    QPointer<CashBookBloc> bloc_;
    bool filteredMode_;
    FilterState filter_;
    cash_book::DateFilterOption period_;
    QComboBox* dateType_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QLabel* fromInvalid_ = nullptr;
    QLabel* toInvalid_ = nullptr;
    QComboBox* status_ = nullptr;
    QComboBox* accounting_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* code_ = nullptr;
    QList<QPair<TransactionType, QCheckBox*>> types_;
    QList<QPair<std::int64_t, QCheckBox*>> assets_;
    QList<QPair<TransactionCategoryDto, QCheckBox*>> revCategories_;
    QList<QPair<TransactionCategoryDto, QCheckBox*>> expCategories_;
    bool rendering_ = false;
};
