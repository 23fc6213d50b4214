#include "ordering/side_pages/print_checking_bill_page.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "ordering/side_pages/order_line_quantities.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "side_pages/side_page_rows.h"

PrintCheckingBillEnvironment PrintCheckingBillEnvironment::standard() {
    PrintCheckingBillEnvironment env;
    env.ui = SidePageUi::standard();
    env.isPda = [] { return CommonFunc::isPda(); };
    env.print = [](Order order) -> QCoro::Task<bool> {
        PrintOrderOptions options;
        options.typePrint = TypePrint::checkingKitchen;
        const PrintResult result = co_await Printing::i().print(std::move(order), options);
        co_return result.isSuccess();
    };
    env.logError = [](const QString& line) {
        LogOptions options;
        options.show = false;
        options.pushSentry = true;
        LogUtils::error(line, {}, options);
    };
    return env;
}

bool PrintCheckingBillPage::isKitchenPrintableItem(const OrderItem& line) {
    return OrderLineQuantities::isListed(line) && line.printPlaces && !line.printPlaces->isEmpty();
}

std::vector<OrderItem> PrintCheckingBillPage::items(const Order& order) {
    std::vector<OrderItem> out;
    for (const OrderItem& line : order.orderItems) {
        if (isKitchenPrintableItem(line)) out.push_back(line);
    }
    return out;
}

PrintCheckingBillPage::PrintCheckingBillPage(PrintCheckingBillPageArgs args,
                                             std::optional<PrintCheckingBillEnvironment> env,
                                             QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      env_(env ? std::move(*env) : PrintCheckingBillEnvironment::standard()) {
    setObjectName(QStringLiteral("printCheckingBillPage"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(SidePageRows::title(S::current().printCheckingBill1(), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    for (const OrderItem& line : items(args_.order)) {
        auto* row = new QWidget(body);
        row->setObjectName(QStringLiteral("checkingRow"));
        auto* layout = new QHBoxLayout(row);
        SidePageRows::describeLine(layout, line, row);
        list->addWidget(row);
        auto* divider = new QFrame(body);
        divider->setFrameShape(QFrame::HLine);
        list->addWidget(divider);
    }
    list->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto* button = new QPushButton(S::current().printCheckingBill1(), this);
    button->setObjectName(QStringLiteral("printCheckingBill"));
    column->addWidget(button);
    connect(button, &QPushButton::clicked, this,
            [this] { runGuarded(handlePrintCheckingBill(), "PrintCheckingBillPage.print"); });
}

QCoro::Task<void> PrintCheckingBillPage::handlePrintCheckingBill() {
    if (busy_) co_return;
    busy_ = true;
    QPointer<PrintCheckingBillPage> self(this);
    const PrintCheckingBillEnvironment env = env_;
    const PrintCheckingBillPageArgs args = args_;
    bool done = false;
    env.ui.loading(true);
    try {
        if (env.isPda && env.isPda()) {
            std::vector<QString> ids;
            for (const OrderItem& line : items(args.order)) ids.push_back(line.orderProductLocalId);
            CashierAnswer answer;
            answer.status = CashierAnswer::Status::notConnected;
            if (env.sendToCashier) answer = co_await env.sendToCashier(args.order, std::move(ids));
            switch (answer.status) {
            case CashierAnswer::Status::success: done = true; break;
            case CashierAnswer::Status::timeout:
                env.ui.toastError(answer.message.value_or(S::current().cannotReceiveResponseFromServer()));
                break;
            case CashierAnswer::Status::notConnected:
                if (env.showNoConnection) co_await env.showNoConnection();
                env.ui.toastError(answer.message.value_or(S::current().printFailed()));
                break;
            case CashierAnswer::Status::fail:
                env.ui.toastError(answer.message.value_or(S::current().printFailed()));
                break;
            }
        } else {
            // The counter computer closes the page only when the printer took the bill: a
            // failed print keeps it open so the cashier can try again (the queue has told why).
            if (env.print) done = co_await env.print(args.order);
        }
    } catch (const std::exception& error) {
        if (env.logError)
            env.logError(QStringLiteral("Error in _handlePrintCheckingBill: ") +
                         QString::fromUtf8(error.what()));
        env.ui.toastError(S::current().errorHasOccurred());
    }
    env.ui.loading(false);
    if (!done) {
        if (self) self->busy_ = false;
        co_return;
    }
    if (self && env.ui.close) env.ui.close(self);
    if (args.onCompleted) args.onCompleted();
    if (env.isPda && env.isPda()) env.ui.toastSuccess(S::current().printSuccess());
}
