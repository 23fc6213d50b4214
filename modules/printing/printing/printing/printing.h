#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/json.h"
#include "printing/enum/type_print.h"
#include "printing/printing/print_result.h"

struct Order;
struct PrintData;
struct PrintingEnvironment;

namespace QCoro {
template <typename T>
class Task;
}

// How `Printing::print` prints an order.
struct PrintOrderOptions {
    TypePrint typePrint = TypePrint::payment;
    // Only the payment commit sets it: it may open the cash drawer, and a missing bill printer
    // then fails without a toast.
    bool fromPayment = false;
    QString tableTo;         // the other table of a move or merge ticket
    QString orderMergeCode;  // the order merged into this one
    std::optional<Json> qrData;
    std::optional<std::int64_t> selectedTemplateId;
    std::optional<QString> staffNameReturnItem;
};

// Why the cash drawer opens; a manual opening needs the user's permission.
enum class CashDrawerReason { manual, shiftOpening };

// The application's one print queue. Jobs print one at a time in the order they were queued,
// with a one-second pause after each; every job's outcome is toasted here, so callers only read
// the result to mark lines printed. Kitchen jobs are noted before they print and their failed
// lines kept for reprinting, so a crash or quit mid-job loses no ticket unseen.
class Printing {
public:
    static Printing& i();
    explicit Printing(PrintingEnvironment environment);
    ~Printing();
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;

    // Builds the print data of the order and answers when its job has run (at once when the
    // template choice fails or is dismissed).
    QCoro::Task<PrintResult> print(Order order, PrintOrderOptions options = {});
    // Prints ready print data; its kind picks the printers.
    QCoro::Task<PrintResult> printDirect(PrintData data);
    // One ticket per prepaid card issued with the order, on the bill printer.
    QCoro::Task<PrintResult> printTicket(Order order);
    // Opens the drawer on the bill printer at once, outside the queue; never throws.
    QCoro::Task<void> openCashDrawer(CashDrawerReason reason = CashDrawerReason::manual);
    // Moves the shop's older kitchen setting into the kitchen template, once; never throws.
    QCoro::Task<void> migrateTemplate();
    // Kitchen jobs an earlier run queued and never finished: their lines join the failure record
    // with a log entry. Run once at start-up, before anything prints.
    void recoverInterruptedJobs();

    struct Impl;

private:
    std::shared_ptr<Impl> d_;
};
