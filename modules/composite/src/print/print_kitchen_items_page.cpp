#include "composite/print/print_kitchen_items_page.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/toggles/c_checkbox.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "composite/print/kitchen_print_selection.h"
#include "print_selection_frame.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/order/order_item.h"
#include "resources/s.h"

namespace {

QString kitchenPageLineName(const OrderItem& line) {
    if (line.unitName && !line.unitName->isEmpty()) {
        return line.productName + QStringLiteral(" (") + *line.unitName + QStringLiteral(")");
    }
    return line.productName;
}

QWidget* kitchenPageRow(const OrderItem& line, bool selected, std::function<void(bool)> onTap) {
    auto* title = new QWidget;
    auto* col = new QVBoxLayout(title);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto* head = new QWidget;
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->addWidget(
        CText::body(NumberFormatUtils::format(line.number) + QStringLiteral("x "), {.fontWeight = 700}));
    headRow->addWidget(CText::body(kitchenPageLineName(line),
                                   {.maxLines = 1, .overflow = TextOverflow::ellipsis}),
                       1);
    col->addWidget(head);
    if (line.timesPrinted.value_or(0) > 0) {
        col->addWidget(CText::caption(QStringLiteral("(") + S::current().printed().toLower() +
                                      QStringLiteral(")")));
    }
    for (const ProductOptionItem& option : line.options) {
        QString text = QStringLiteral("+ ") + option.name;
        if (option.unitName && !option.unitName->isEmpty()) {
            text += QStringLiteral(" (") + *option.unitName + QStringLiteral(")");
        }
        col->addWidget(CText::caption(text));
    }
    return new CCheckboxListTile(
        {.value = selected, .onChanged = std::move(onTap), .titleWidget = title});
}

}  // namespace

PrintKitchenItemsPage::PrintKitchenItemsPage(PrintKitchenItemsPageArgs args,
                                             PrintKitchenItemsPorts ports, QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      ports_(std::move(ports)),
      selection_(std::make_unique<KitchenPrintSelection>(std::vector<OrderItem>(
          args_.order.orderItems.begin(), args_.order.orderItems.end()))) {
    printButton_ = CButton::custom([this] { tapPrint(); }, {.label = S::current().printKitchen()});
    listLayout_ = print_selection_frame::build(this, S::current().printKitchen(),
                                               selection_->listedIndexes().empty(),
                                               S::current().orderIsEmpty(), printButton_);
    if (!listLayout_) printButton_ = nullptr;
    rebuild();
}

PrintKitchenItemsPage::~PrintKitchenItemsPage() = default;

void PrintKitchenItemsPage::rebuild() {
    if (!listLayout_) return;
    print_selection_frame::clear(listLayout_);
    const bool all = selection_->allListedSelected();
    listLayout_->addWidget(new CCheckboxListTile(
        {.value = all,
         .onChanged = [this, all](bool) { all ? deselectAll() : selectAll(); },
         .title = all ? S::current().deselectAll() : S::current().selectAll()}));
    for (int index : selection_->listedIndexes()) {
        listLayout_->addWidget(new CDivider());
        listLayout_->addWidget(kitchenPageRow(selection_->lines()[std::size_t(index)],
                                              selection_->isSelected(index),
                                              [this, index](bool) { toggleItemSelection(index); }));
    }
    printButton_->setOnTap(selection_->anyListedSelected() ? std::function<void()>([this] { tapPrint(); })
                                                           : std::function<void()>());
}

void PrintKitchenItemsPage::toggleItemSelection(int index) {
    if (busy_) return;
    selection_->toggle(index);
    rebuild();
}

void PrintKitchenItemsPage::selectAll() {
    if (busy_) return;
    selection_->selectAll();
    rebuild();
}

void PrintKitchenItemsPage::deselectAll() {
    if (busy_) return;
    selection_->deselectAll();
    rebuild();
}

void PrintKitchenItemsPage::closePage() {
    if (Route* route = Route::of(this)) route->navigator()->removeRoute(route);
}

void PrintKitchenItemsPage::tapPrint() {
    if (busy_) return;
    runGuarded(handlePrintKitchen(), "PrintKitchenItemsPage.print");
}

QCoro::Task<void> PrintKitchenItemsPage::handlePrintKitchen() {
    if (busy_) co_return;
    // Taken before anything is awaited: the overlay and the held button come with the tap.
    busy_ = true;
    if (printButton_) printButton_->setLoading(true);
    QPointer<PrintKitchenItemsPage> self(this);
    ViewUtils::showLoading(this);
    try {
        std::vector<OrderItem> selected = selection_->selectedLines();
        if (!ports_.mayReprint || !ports_.mayReprint()) {
            ViewUtils::showToastError(S::current().doNotHavePermission());
        } else if (selected.empty()) {
            ViewUtils::showToastError(S::current().pleaseSelectItemToPrintKitchen());
        } else {
            if (ports_.logReprint) ports_.logReprint(args_.order, selected);
            if (ports_.isPda && ports_.isPda()) {
                co_await printFromHandheld(std::move(selected));
            } else {
                co_await printOnCounter(std::move(selected));
            }
        }
    } catch (...) {
        print_selection_frame::reportFailure("_handlePrintKitchen", std::current_exception());
    }
    ViewUtils::closeLoading();
    if (!self) co_return;
    busy_ = false;
    if (printButton_) printButton_->setLoading(false);
}

QCoro::Task<void> PrintKitchenItemsPage::printOnCounter(std::vector<OrderItem> selected) {
    QPointer<PrintKitchenItemsPage> self(this);
    Order toPrint = args_.order.clone();
    toPrint.orderItems.set(std::move(selected));
    const KitchenPrintOutcome outcome = co_await ports_.printKitchen(std::move(toPrint));
    // The print queue reports its own failures; the page stays for another try.
    if (!outcome.success || !self) co_return;

    Order copy = KitchenPrintSelection::markPrinted(args_.order, outcome.printedIds);
    bool changedByAutomation = false;
    const std::vector<OrderItem> lines(copy.orderItems.begin(), copy.orderItems.end());
    if (KitchenPrintSelection::allKitchenPrintableItemsPrinted(lines) && ports_.afterAllPrinted) {
        changedByAutomation = co_await ports_.afterAllPrinted(copy, outcome);
        if (!self) co_return;
    }
    PrintKitchenItemsPageArgs args = args_;
    bool saved = false;
    if (!outcome.printedIds.isEmpty() || changedByAutomation) {
        std::optional<Order> stored;
        try {
            stored = co_await ports_.saveOrder(copy);
        } catch (...) {
            const QString text = LogUtils::getMessage(std::current_exception());
            ViewUtils::showToastError(text.isEmpty() ? S::current().errorHasOccurred() : text);
            co_return;
        }
        saved = true;
        if (args.onOrderSaved) args.onOrderSaved(stored ? *stored : copy);
    }
    if (self) closePage();
    if (args.onPrinted) args.onPrinted();
    if (saved && args.onOrderChanged) args.onOrderChanged();
    ViewUtils::showToastSuccess(S::current().printKitchenSuccess());
}

QCoro::Task<void> PrintKitchenItemsPage::printFromHandheld(std::vector<OrderItem> selected) {
    QPointer<PrintKitchenItemsPage> self(this);
    QStringList ids;
    for (const OrderItem& line : selected) ids << line.orderProductLocalId;
    PrintKitchenItemsPageArgs args = args_;
    const KitchenReprintAnswer answer = co_await ports_.askCashierToPrint(args.order, ids);
    switch (answer.kind) {
    case KitchenReprintAnswer::Kind::success:
        if (answer.order) {
            if (ports_.storeOrder) ports_.storeOrder(*answer.order);
            if (args.onOrderSaved) args.onOrderSaved(*answer.order);
        }
        if (self) closePage();
        if (args.onPrinted) args.onPrinted();
        ViewUtils::showToastSuccess(S::current().printKitchenSuccess());
        break;
    case KitchenReprintAnswer::Kind::failure:
        ViewUtils::showToastError(answer.message.value_or(S::current().printKitchenFailed()));
        break;
    case KitchenReprintAnswer::Kind::timeout:
        ViewUtils::showToastError(
            answer.message.value_or(S::current().cannotReceiveResponseFromServer()));
        break;
    }
}
