#pragma once

#include <QString>
#include <QStringList>

namespace QCoro {
template <typename T>
class Task;
}

struct Order;

// The kinds of ticket the order features print.
enum class OrderPrintKind { kitchen, kitchenSum, provisional, payment, deliver, mergeTable, moveTable };

// What one print job did: the local ids of the lines printed and of those that failed.
struct OrderPrintOutcome {
    enum class Type { success, failed, failedButNoShowToast };
    Type type = Type::failed;
    QStringList printedLineIds;
    QStringList failedLineIds;

    bool isSuccess() const { return type == Type::success; }
};

// The print queue as the order features use it: one job of one kind for one order. The
// application adapts the print queue; tests record what would have printed.
class OrderTicketPrinter {
public:
    virtual ~OrderTicketPrinter() = default;
    virtual QCoro::Task<OrderPrintOutcome> print(Order order, OrderPrintKind kind,
                                                 QString tableTo = {},
                                                 QString orderMergeCode = {}) = 0;
};
