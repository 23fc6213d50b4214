#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "cash_book/cash_book_bloc.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The totals of a voucher list: receipts, expenses and their difference, with the balances and
// cancelled totals when the user may see the fund's balance.
class OverviewWidget : public QWidget {
    Q_OBJECT
public:
    OverviewWidget(const TransactionsOverview& overview, bool balanceRows, bool loading, QWidget* parent = nullptr);
    // The rows as "label|amount" texts, in order.
    QStringList rowTexts() const { return rows_; }

private:
    QStringList rows_;
};

// One voucher of a list: kind arrow, category and code, fund and time, signed amount, status,
// note, cancellation date and counterpart.
class TransactionItem : public QWidget {
    Q_OBJECT
public:
    TransactionItem(const TransactionDto& transaction, bool tappable, std::function<void()> onTap,
                    QWidget* parent = nullptr);
    QString statusText() const { return status_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    QString status_;
};

// A voucher list of the nearest CashBookBloc: the placeholder while loading, the empty state,
// the totals and the vouchers grouped by day, and the next page on reaching the end.
class ListTransaction : public QWidget {
    Q_OBJECT
public:
    ListTransaction(CashBookBloc* bloc, bool filteredMode, bool showList, bool allowOpenVoucher,
                    QWidget* parent = nullptr);

    // The day groups' titles as shown, in order.
    QStringList groupTitles() const { return groupTitles_; }
    const OverviewWidget* overview() const { return overview_; }
    // Opens the editor on a voucher of the list (the tap of a voucher card).
    void openVoucher(const TransactionDto& transaction);
    void refresh();
    void loadMore();

private:
    void render(const CashBookState& state);
    bool balanceRows() const;

    QPointer<CashBookBloc> bloc_;
    bool filteredMode_;
    bool showList_;
    bool allowOpenVoucher_;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    OverviewWidget* overview_ = nullptr;
    QStringList groupTitles_;
    bool wasLoading_ = true;
};

// Key of a voucher's day group for the list's date type, "dd/MM/yyyy"; empty without the date.
QString transactionGroupKey(const TransactionDto& transaction, DateFilterType type);
// Reloads `bloc`'s first page whenever the editor route opened from `context` returns a result.
void openCreateTransaction(QWidget* context, CashBookBloc* bloc, const QVariant& args);
