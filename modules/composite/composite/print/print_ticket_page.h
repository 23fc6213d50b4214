#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

#include "data/customer/prepaid_cards.h"
#include "data/entities/order/order.h"

namespace QCoro {
template <typename T>
class Task;
}
class CButton;
class QVBoxLayout;

// What the print queue reported for one ticket job.
struct TicketPrintOutcome {
    bool success = false;
    QStringList printedIds;
    QStringList failedIds;
};

struct PrintTicketPageArgs {
    Order order;
    std::vector<PrepaidCard> cards;
    // Receives the order's printed card ids after a print (required).
    std::function<void(const QStringList& printedCardIds)> onPrinted;
};

struct PrintTicketPorts {
    // The reprint right; asked again at every tap.
    std::function<bool()> mayReprint;
    // Queues one ticket job for the copy's cards to print.
    std::function<QCoro::Task<TicketPrintOutcome>(Order copy, std::vector<PrepaidCard> cards)>
        printTicket;
};

// Prints service tickets for the prepaid cards an order issued. One tap on "In vé dịch vụ"
// queues one job: the button is held from the tap until the job is over.
class PrintTicketPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRouteName = "/sales/ordering/print_ticket";

    PrintTicketPage(PrintTicketPageArgs args, PrintTicketPorts ports, QWidget* parent = nullptr);
    ~PrintTicketPage() override;

    const std::vector<bool>& flags() const { return flags_; }
    CButton* printButton() const { return printButton_; }
    void toggle(int index);
    void setAll(bool selected);
    void tapPrint();
    QCoro::Task<void> handlePrintTicket();

    // The order's printed ids followed by the newly printed ones, each once, first seen first.
    static QStringList mergePrinted(const QStringList& before, const QStringList& printed);

private:
    void rebuild();

    PrintTicketPageArgs args_;
    PrintTicketPorts ports_;
    QStringList alreadyPrinted_;
    std::vector<bool> flags_;
    QVBoxLayout* listLayout_ = nullptr;
    CButton* printButton_ = nullptr;
    bool busy_ = false;
};

Q_DECLARE_METATYPE(PrintTicketPageArgs)
