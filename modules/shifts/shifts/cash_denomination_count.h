#pragma once

#include <QList>
#include <QMap>

// The note-by-note count of the cash in the safe. The denominations come from the shop's
// currency; without any the nine Vietnamese notes from 500000 down to 1000 are used. Counts
// start at 0 on every opening and a count below 0 is taken as 0.
class CashDenominationCount {
public:
    static const QList<double>& defaultDenominations();

    // Largest first; an empty list gives the defaults.
    explicit CashDenominationCount(QList<double> denominations);

    const QList<double>& denominations() const { return denominations_; }
    void setCount(double denomination, double count);
    double count(double denomination) const { return counts_.value(denomination, 0); }
    // The sum of count × face value.
    double total() const;

private:
    QList<double> denominations_;
    QMap<double, double> counts_;
};
