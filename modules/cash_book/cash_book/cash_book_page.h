#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include "cash_book/cash_book_bloc.h"
#include "cash_book/create_transaction_args.h"

class ListTransaction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// The period header of the voucher lists: the period with the previous and next arrows.
class CashBookHeader : public QWidget {
    Q_OBJECT
public:
    explicit CashBookHeader(CashBookBloc* bloc, QWidget* parent = nullptr);
    QString periodText() const;

private:
    void render(const CashBookState& state);
    QList<cash_book::DateFilterOption> allowed() const;
    QPointer<CashBookBloc> bloc_;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* period_ = nullptr;
};

// The three entries that open the voucher editor: receipt, expense and transfer.
class FloatingButton : public QWidget {
    Q_OBJECT
public:
    explicit FloatingButton(CashBookBloc* bloc, QWidget* parent = nullptr);
    // The editor's arguments for the kind, or none (no right: the toast; funds not loaded yet).
    std::optional<CreateTransactionArgs> argsFor(TransactionType type) const;
    void open(TransactionType type);

private:
    QPointer<CashBookBloc> bloc_;
};

// "/cash_book": the period's vouchers by fund tab with the totals and balances.
class CashBookPage : public QWidget {
    Q_OBJECT
public:
    explicit CashBookPage(std::optional<CashBookEnvironment> env = std::nullopt, QWidget* parent = nullptr);
    ~CashBookPage() override;

    CashBookBloc* bloc() const { return bloc_; }
    QTabBar* fundTabs() const { return tabs_; }
    ListTransaction* list() const { return list_; }
    FloatingButton* floatingButton() const { return floating_; }
    void openSearch();

private:
    void render(const CashBookState& state);
    CashBookBloc* bloc_ = nullptr;
    QTabBar* tabs_ = nullptr;
    ListTransaction* list_ = nullptr;
    FloatingButton* floating_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* retry_ = nullptr;
    bool renderingTabs_ = false;
};

// What "/transaction_filtered" opens with.
struct TransactionFilteredPageArgs {
    QString title;
    QPointer<CashBookBloc> cashBookBloc;
    std::optional<FilterState> filterState;
    std::optional<cash_book::DateFilterOption> dateFilterOption;
    bool autoFocusSearch = false;
    bool showFilter = true;
    bool showList = true;
    bool allowOpenVoucher = true;
    std::optional<ShopBranch> branch;

    static TransactionFilteredPageArgs withoutBloc(cash_book::DateFilterOption period, QString title,
                                                   std::optional<ShopBranch> branch = std::nullopt);
    static TransactionFilteredPageArgs withBloc(CashBookBloc* bloc, QString title, bool autoFocusSearch = false,
                                                std::optional<cash_book::DateFilterOption> period = std::nullopt,
                                                std::optional<FilterState> filter = std::nullopt);
    static TransactionFilteredPageArgs commissionReport(std::optional<ShopBranch> branch, cash_book::DateFilterOption period);
    bool commission = false;
};
Q_DECLARE_METATYPE(TransactionFilteredPageArgs)

// "/transaction_filtered": a voucher list for a search or a filter, without the balances. Opened
// over a list it works on a copy of it, so the list behind it never changes.
class TransactionFilteredPage : public QWidget {
    Q_OBJECT
public:
    explicit TransactionFilteredPage(TransactionFilteredPageArgs args, std::optional<CashBookEnvironment> env = std::nullopt,
                                     QWidget* parent = nullptr);
    ~TransactionFilteredPage() override;

    CashBookBloc* bloc() const { return bloc_; }
    QLineEdit* searchField() const { return search_; }
    // The search text after it settled: a new code reloads, the same code sends nothing.
    void search(const QString& text);

private:
    CashBookBloc* bloc_ = nullptr;
    QLineEdit* search_ = nullptr;
};
