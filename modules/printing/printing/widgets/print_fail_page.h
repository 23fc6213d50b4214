#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

#include "printing/pages/print_fail_presenter.h"

class CButton;
class CCheckboxListTile;
class QStackedLayout;
class QVBoxLayout;
namespace QCoro {
template <typename T>
class Task;
}

// The print-failures page: the kitchen tickets that failed in the last two days under date
// headings, each opening the lines still owed, which the cashier picks and prints again.
class PrintFailPage : public QWidget, public PrintFailView {
    Q_OBJECT
public:
    explicit PrintFailPage(PrintFailPresenter::Services services, QWidget* parent = nullptr);
    ~PrintFailPage() override;

    // Opens the page over the context's navigator; completes when it is closed.
    static QCoro::Task<void> show(QWidget* context);

    PrintFailPresenter& presenter() { return presenter_; }
    // The list's rows as shown (headings and entries), for the owner and the tests.
    const QList<Row>& rows() const { return rows_; }
    QString stateText() const { return stateText_; }

    void showLoading() override;
    void showError(const QString& message) override;
    void showEmpty(const QString& message) override;
    void showRows(const QList<Row>& rows) override;
    void showMessage(const QString& title, const QString& message) override;
    void showReprint(const Order& order, const std::vector<OrderItem>& lines) override;

private:
    void showState(const QString& text, bool error);

    PrintFailPresenter presenter_;
    QStackedLayout* stack_ = nullptr;
    QWidget* stateView_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QList<Row> rows_;
    QString stateText_;
};

// The failed lines of one order with a check box each and "In lại (n)"; every line starts ticked.
class PrintFailReprintDialog : public QWidget {
    Q_OBJECT
public:
    PrintFailReprintDialog(Order order, std::vector<OrderItem> lines,
                           std::function<void(Order, QStringList)> onPrint,
                           std::function<void()> onClose, QWidget* parent = nullptr);

    QStringList selectedIds() const;
    bool canPrint() const;
    QString buttonLabel() const;
    void tapLine(int index);
    void tapSelectAll();
    void tapPrint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    Order order_;
    std::vector<OrderItem> lines_;
    QSet<QString> selected_;
    std::function<void(Order, QStringList)> onPrint_;
    std::function<void()> onClose_;
    CCheckboxListTile* selectAll_ = nullptr;
    QList<CCheckboxListTile*> rows_;
    CButton* print_ = nullptr;
    bool printing_ = false;
};
