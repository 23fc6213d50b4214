#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

#include "shifts/cash_denomination_count.h"

class Counter;
class QLabel;
class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// Counts the cash in the safe note by note: one counter per denomination, largest first, and
// the total. Confirming hands the total to the caller and closes; leaving by the back button
// hands nothing. Counts start at 0 on every opening.
class CashDenominationCountPage : public QWidget {
public:
    CashDenominationCountPage(QList<double> denominations, std::function<void(double)> onConfirm,
                              QWidget* parent = nullptr);

    // Opens the page on the navigator of `context` and returns when it closes.
    static QCoro::Task<void> show(QWidget* context, QList<double> denominations,
                                  std::function<void(double)> onConfirm);

    const CashDenominationCount& count() const { return count_; }
    void setCount(double denomination, double count);
    void confirm();

private:
    CashDenominationCount count_;
    std::function<void(double)> onConfirm_;
    QLabel* total_ = nullptr;
    QHash<double, Counter*> counters_;
};
