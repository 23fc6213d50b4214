#include "composite/print/print_ticket_page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/toggles/c_checkbox.h"
#include "common/services/log_utils.h"
#include "data/entities/order/order_bill_info.h"
#include "print_selection_frame.h"
#include "resources/s.h"

PrintTicketPage::PrintTicketPage(PrintTicketPageArgs args, PrintTicketPorts ports, QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      ports_(std::move(ports)),
      alreadyPrinted_(OrderBillInfoExt::parsePrintedCardIds(args_.order)),
      flags_(args_.cards.size(), true) {
    printButton_ =
        CButton::custom([this] { tapPrint(); }, {.label = S::current().printServiceTicket()});
    listLayout_ = print_selection_frame::build(this, S::current().printServiceTicket(),
                                               args_.cards.empty(),
                                               S::current().noServiceTicketToPrint(), printButton_);
    if (!listLayout_) printButton_ = nullptr;
    rebuild();
}

PrintTicketPage::~PrintTicketPage() = default;

QStringList PrintTicketPage::mergePrinted(const QStringList& before, const QStringList& printed) {
    QStringList merged;
    for (const QString& id : before + printed) {
        if (!merged.contains(id)) merged << id;
    }
    return merged;
}

void PrintTicketPage::rebuild() {
    if (!listLayout_) return;
    print_selection_frame::clear(listLayout_);
    const bool all = std::all_of(flags_.begin(), flags_.end(), [](bool f) { return f; });
    listLayout_->addWidget(new CCheckboxListTile(
        {.value = all,
         .onChanged = [this, all](bool) { setAll(!all); },
         .title = all ? S::current().deselectAll() : S::current().selectAll()}));
    for (std::size_t i = 0; i < args_.cards.size(); ++i) {
        const PrepaidCard& card = args_.cards[i];
        auto* text = new QWidget;
        auto* col = new QVBoxLayout(text);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(CText::body(S::current().cardCode() + QStringLiteral(": ") + card.scanCardId));
        const bool printed = alreadyPrinted_.contains(card.scanCardId);
        col->addWidget(CText::caption(S::current().printStatus() + QStringLiteral(": ") +
                                      (printed ? S::current().printed() : S::current().notPrinted())));
        listLayout_->addWidget(new CDivider());
        listLayout_->addWidget(new CCheckboxListTile(
            {.value = flags_[i], .onChanged = [this, i](bool) { toggle(int(i)); }, .titleWidget = text}));
    }
    const bool any = std::any_of(flags_.begin(), flags_.end(), [](bool f) { return f; });
    printButton_->setOnTap(any ? std::function<void()>([this] { tapPrint(); })
                               : std::function<void()>());
}

void PrintTicketPage::toggle(int index) {
    if (busy_) return;
    flags_.at(std::size_t(index)) = !flags_.at(std::size_t(index));
    rebuild();
}

void PrintTicketPage::setAll(bool selected) {
    if (busy_) return;
    flags_.assign(flags_.size(), selected);
    rebuild();
}

void PrintTicketPage::tapPrint() {
    if (busy_) return;
    runGuarded(handlePrintTicket(), "PrintTicketPage.print");
}

QCoro::Task<void> PrintTicketPage::handlePrintTicket() {
    if (busy_) co_return;
    busy_ = true;
    if (printButton_) printButton_->setLoading(true);
    QPointer<PrintTicketPage> self(this);
    ViewUtils::showLoading(this);
    try {
        std::vector<PrepaidCard> selected;
        for (std::size_t i = 0; i < args_.cards.size(); ++i) {
            if (flags_[i]) selected.push_back(args_.cards[i]);
        }
        if (!ports_.mayReprint || !ports_.mayReprint()) {
            ViewUtils::showToastError(S::current().doNotHavePermission());
        } else if (selected.empty()) {
            ViewUtils::showToastError(S::current().pleaseSelectItemToPrintServiceTicket());
        } else {
            PrintTicketPageArgs args = args_;
            const QStringList before = alreadyPrinted_;
            Order copy = args.order.clone();
            const TicketPrintOutcome outcome =
                co_await ports_.printTicket(std::move(copy), selected);
            if (!outcome.failedIds.isEmpty()) {
                QStringList names;
                for (const PrepaidCard& card : selected) {
                    if (outcome.failedIds.contains(card.scanCardId)) names << card.productName;
                }
                if (!names.isEmpty()) {
                    ViewUtils::showToastError(S::current().printServiceTicketFailed() +
                                              QStringLiteral(": ") + names.join(QStringLiteral(", ")));
                }
            }
            if (self) {
                if (Route* route = Route::of(this)) route->navigator()->removeRoute(route);
            }
            if (args.onPrinted) args.onPrinted(mergePrinted(before, outcome.printedIds));
            if (outcome.success) {
                ViewUtils::showToastSuccess(S::current().printServiceTicketSuccess());
            } else if (!outcome.printedIds.isEmpty()) {
                ViewUtils::showToastError(S::current().someServiceTicketsPrintedSuccessfully());
            }
        }
    } catch (...) {
        print_selection_frame::reportFailure("_handlePrintTicket", std::current_exception());
    }
    ViewUtils::closeLoading();
    if (!self) co_return;
    busy_ = false;
    if (printButton_) printButton_->setLoading(false);
}
