#include "printing/printing/printing.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <deque>

#include "common/clock.h"
#include "common/completer.h"
#include "common/services/log_utils.h"
#include "data/entities/order/order.h"
#include "data/entities/printing/print_template_config.h"
#include "print_journal.h"
#include "printing/print_template/base_config.h"
#include "printing/print_template/component_config.h"
#include "printing/print_template/template_manager.h"
#include "printing/exception/print_exception.h"
#include "printing/printer/base_printer.h"
#include "printing/printing/print_kitchen.h"
#include "printing/printing/printing_environment.h"
#include "printing/printing/printing_helper.h"
#include "resources/s.h"

Q_LOGGING_CATEGORY(lcPrinting, "zentil.printing")

namespace {

using namespace std::chrono_literals;

struct PrintJob {
    PrintData data;
    Completer<PrintResult> completer;
    bool fromPayment = false;
    std::int64_t journalId = 0;
    QStringList notedIds;  // written to the failure record before printing
};

// The kinds whose failed lines are kept for reprinting as kitchen tickets.
bool printingIsKitchenPrint(TypePrint type) {
    return type == TypePrint::kitchen || type == TypePrint::onlyKitchenNotStamp;
}

bool printingRoutesKitchen(TypePrint type) {
    switch (type) {
    case TypePrint::kitchen:
    case TypePrint::cancelItem:
    case TypePrint::returnItem:
    case TypePrint::kitchenSum:
    case TypePrint::checkingKitchen:
    case TypePrint::onlyKitchenNotStamp:
    case TypePrint::foodTicket:
        return true;
    default:
        return false;
    }
}

KitchenSplit printingSplitOf(std::optional<std::int64_t> value) {
    if (value == 1) return KitchenSplit::perLine;
    if (value == 2) return KitchenSplit::perUnit;
    return KitchenSplit::grouped;
}

// Ids of the lines that name at least one kitchen printer.
QStringList printingPlacedLineIds(const PrintData& data) {
    QStringList ids;
    for (const ItemData& item : data.items) {
        if (!item.isCategoryItem && !item.printPlaces.isEmpty()) ids += item.allItemLocalIds();
    }
    return ids;
}

// Ordered ids without duplicates.
struct PrintingIdSet {
    QStringList list;
    QSet<QString> seen;
    void add(const QStringList& ids) {
        for (const QString& id : ids) {
            if (!seen.contains(id)) {
                seen.insert(id);
                list.append(id);
            }
        }
    }
};

QString printingJsonText(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) return {};
    const Json& v = map[key];
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer()) return QString::number(v.get<std::int64_t>());
    if (v.is_number()) return QString::number(v.get<double>());
    return {};
}

}  // namespace

struct Printing::Impl : std::enable_shared_from_this<Printing::Impl> {
    PrintingEnvironment env;
    std::deque<PrintJob> queue;
    bool running = false;
    bool recovered = false;
    PrintJournal journal;

    explicit Impl(PrintingEnvironment e) : env(std::move(e)), journal(env.journalPath) {
        if (!env.ui) env.ui = headlessPrintingUi();
    }

    QCoro::Task<PrintResult> addPrintJob(PrintData data, bool fromPayment);
    static QCoro::Task<void> runJobs(std::shared_ptr<Impl> self);
    QCoro::Task<PrintResult> route(const PrintJob& job);
    QCoro::Task<PrintResult> printBill(const PrintJob& job);
    QCoro::Task<PrintResult> printKitchen(const PrintJob& job);
    QCoro::Task<PrintResult> printKds(const PrintJob& job);
    QCoro::Task<PrintResult> printTickets(const PrintJob& job);
    QCoro::Task<PrintResult> printShiftTransfer(const PrintJob& job);
    QCoro::Task<PrintResult> printProductBarcode(const PrintJob& job);
    QCoro::Task<PrintResult> processPrintQueues(const KitchenPlan& plan);
    // Connects, runs the body, disconnects: success unless connecting or the body failed.
    QCoro::Task<PrintResult> printOn(const PrinterConfig& config,
                                     std::function<QCoro::Task<void>(BasePrinter&)> body);
    QCoro::Task<void> printWithConfig(BasePrinter& printer, const PrinterConfig& config, const PrintData& data);
    QCoro::Task<std::shared_ptr<BasePrinter>> connectPrinter(const PrinterConfig& config);
    QCoro::Task<bool> pulseDrawer(BasePrinter& printer, const QString& reason);
    std::optional<PrinterConfig> billPrinter() const;
    void trackPrintFailures(const QString& orderId, TypePrint type, const PrintResult& result,
                            const QString& staff, const QString& orderCode, const QStringList& notedIds);
    void toast(const PrintResult& result);
};

// --- entry points ---

Printing::Printing(PrintingEnvironment environment)
    : d_(std::make_shared<Impl>(std::move(environment))) {}

Printing::~Printing() = default;

Printing& Printing::i() {
    static Printing instance(PrintingEnvironment::standard());
    return instance;
}

QCoro::Task<PrintResult> Printing::print(Order order, PrintOrderOptions options) {
    auto self = d_;
    std::optional<std::int64_t> templateId;
    const TypePrint type = options.typePrint;
    if (options.selectedTemplateId) {
        const auto templates = self->env.templatesOf(type_print::id(type));
        const bool known = std::any_of(templates.begin(), templates.end(), [&](const PrintTemplateConfig& t) {
            return t.templateConfigId == *options.selectedTemplateId;
        });
        if (!known) co_return PrintResult{PrintResultType::failed, {}, {}};
        templateId = options.selectedTemplateId;
    } else if (type == TypePrint::payment || type == TypePrint::provisional || type == TypePrint::kitchen) {
        const auto templates = self->env.templatesOf(type_print::id(type));
        if (templates.size() > 1 && self->env.ui->canShowDialog()) {
            self->env.ui->closeLoading();
            const auto chosen = co_await self->env.ui->chooseTemplate(templates);
            if (!chosen) co_return PrintResult{PrintResultType::failedButNoShowToast, {}, {}};
            templateId = chosen;
        } else if (templates.size() == 1) {
            templateId = templates.first().templateConfigId;
        }
    }
    CreatePrintDataOptions createOptions;
    createOptions.tableTo = options.tableTo;
    createOptions.orderMergeCode = options.orderMergeCode;
    createOptions.qrData = options.qrData;
    createOptions.staffNameReturnItem = options.staffNameReturnItem;
    PrintData data = self->env.createPrintData(order, type, createOptions);
    data.selectedTemplateId = templateId;
    if (options.fromPayment && printingIsKitchenPrint(type)) {
        // Lines already sent to the kitchen before the payment do not print a second time.
        data.items.removeIf([](const ItemData& item) {
            return !item.isCategoryItem && item.timesPrinted.value_or(0) > 0;
        });
    }
    co_return co_await self->addPrintJob(std::move(data), options.fromPayment);
}

QCoro::Task<PrintResult> Printing::printDirect(PrintData data) {
    auto self = d_;
    co_return co_await self->addPrintJob(std::move(data), false);
}

QCoro::Task<PrintResult> Printing::printTicket(Order order) {
    auto self = d_;
    QString shopName = self->env.shopName ? self->env.shopName() : QString();
    QString pattern = QStringLiteral("dd-MM HH:mm");
    if (self->env.branch) {
        if (const auto branch = self->env.branch(order.shopId)) {
            shopName = branch->first;
            if (branch->second && !branch->second->isEmpty()) pattern = *branch->second + " HH:mm";
        }
    }
    PrintData data(TypePrint::ticket);
    data.orderLocalId = order.localId;
    data.timePrinted = Clock::instance().now().toString(pattern);
    data.shopName = shopName;
    data.orderCode = order.code;
    data.codeLocal = order.codeLocal;
    data.numberOfCustomer = 1;
    data.orderHaveTable = false;
    data.timesPrint = 1;
    data.prepaidCards = order.prepaidCards;
    data.isOpenCashDrawer = false;
    co_return co_await self->addPrintJob(std::move(data), false);
}

QCoro::Task<void> Printing::openCashDrawer(CashDrawerReason reason) {
    auto self = d_;
    try {
        if (reason == CashDrawerReason::manual &&
            !self->env.ui->checkAndNotify(QStringLiteral("quickOpenCashDrawer"))) {
            qCInfo(lcPrinting) << "cash drawer: refused, the user may not open it";
            co_return;
        }
        const auto config = self->billPrinter();
        if (!config || config->status == 0) co_return;
        auto printer = co_await self->connectPrinter(*config);
        if (!printer) co_return;
        try {
            co_await self->pulseDrawer(*printer, reason == CashDrawerReason::manual
                                                     ? QStringLiteral("manual")
                                                     : QStringLiteral("shift opening"));
        } catch (...) {
            LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
        }
        co_await PrintingHelper::disconnectIfNeeded(*printer);
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
    }
}

QCoro::Task<void> Printing::migrateTemplate() {
    auto self = d_;
    try {
        if (!self->env.kitchenUseTableView || !self->env.storedTemplate || !self->env.updateTemplate) co_return;
        const std::optional<bool> useTableView = self->env.kitchenUseTableView();
        if (!useTableView) co_return;
        auto stored = self->env.storedTemplate(type_print::id(TypePrint::kitchen));
        if (!stored) co_return;
        std::vector<ComponentConfig> components =
            readStoredComponents(stored->dataSetting, TemplateManager::getDefaultConfig(TypePrint::kitchen));
        const auto has = [&](ComponentId id) {
            return std::any_of(components.begin(), components.end(),
                               [id](const ComponentConfig& c) { return c.component == id; });
        };
        if (has(ComponentId::kitchenItemTable)) co_return;
        const ConfigMap base = BaseConfig::baseConfig();
        const auto put = [&](ComponentId id, bool enabled) {
            const ComponentConfig* baseConfig = base.find(id);
            if (!baseConfig) return;
            ComponentConfig config = *baseConfig;
            config.enabled = enabled;
            auto it = std::find_if(components.begin(), components.end(),
                                   [id](const ComponentConfig& c) { return c.component == id; });
            if (it != components.end()) *it = config;
            else components.push_back(config);
        };
        put(ComponentId::kitchenItemTable, *useTableView);
        for (ComponentId id : {ComponentId::viewListItemGeneral, ComponentId::viewTitleGeneral,
                               ComponentId::viewTitleGeneral2, ComponentId::viewListItemGeneral2}) {
            put(id, false);
        }
        stored->dataSetting = writeStoredComponents(components);
        co_await self->env.updateTemplate(*stored);
    } catch (...) {
        // Tried again at the next start.
        LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
    }
}

void Printing::recoverInterruptedJobs() {
    // Once per run: later the journal holds this run's own jobs in flight.
    if (d_->recovered) return;
    d_->recovered = true;
    for (const PrintJournal::Entry& entry : d_->journal.takeLeftovers()) {
        try {
            d_->env.recordFailure(entry.orderId, entry.lineIds);
            d_->env.logFailure(entry.staff, int(entry.lineIds.size()), entry.orderCode, entry.orderId);
        } catch (...) {
            LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
        }
    }
}

// --- the queue ---

QCoro::Task<PrintResult> Printing::Impl::addPrintJob(PrintData data, bool fromPayment) {
    PrintJob job;
    job.fromPayment = fromPayment;
    if (printingIsKitchenPrint(data.typePrint) && data.orderLocalId) {
        // Noted before anything prints: a crash or quit before the job ends leaves its lines
        // waiting for a reprint instead of losing the tickets unseen.
        const QStringList ids = printingPlacedLineIds(data);
        if (!ids.isEmpty()) {
            try {
                job.journalId = journal.add({0, *data.orderLocalId, ids, data.staffName.value_or(QString()),
                                             data.orderCode.value_or(QString())});
                env.recordFailure(*data.orderLocalId, ids);
                job.notedIds = ids;
            } catch (...) {
                LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
            }
        }
    }
    job.data = std::move(data);
    auto future = job.completer.future();
    queue.push_back(std::move(job));
    runJobs(shared_from_this());
    co_return co_await future;
}

QCoro::Task<void> Printing::Impl::runJobs(std::shared_ptr<Impl> self) {
    if (self->running) co_return;
    self->running = true;
    while (!self->queue.empty()) {
        PrintJob job = std::move(self->queue.front());
        self->queue.pop_front();
        PrintResult result{PrintResultType::failed, {}, PrintKitchen::lineIds(job.data)};
        try {
            result = co_await self->route(job);
        } catch (...) {
            LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
        }
        job.completer.tryComplete(result);
        try {
            if (job.data.orderLocalId) {
                self->trackPrintFailures(*job.data.orderLocalId, job.data.typePrint, result,
                                         job.data.staffName.value_or(QString()),
                                         job.data.orderCode.value_or(QString()), job.notedIds);
            }
            self->journal.remove(job.journalId);
            self->toast(result);
        } catch (...) {
            LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
        }
        co_await Clock::instance().sleep(1s);
    }
    self->running = false;
}

QCoro::Task<PrintResult> Printing::Impl::route(const PrintJob& job) {
    const TypePrint type = job.data.typePrint;
    if (printingRoutesKitchen(type)) co_return co_await printKitchen(job);
    switch (type) {
    case TypePrint::kdsPrintKitchen:
        co_return co_await printKds(job);
    case TypePrint::ticket:
        co_return co_await printTickets(job);
    case TypePrint::shiftTransfer:
        co_return co_await printShiftTransfer(job);
    case TypePrint::productBarcode:
        co_return co_await printProductBarcode(job);
    default:
        co_return co_await printBill(job);
    }
}

void Printing::Impl::toast(const PrintResult& result) {
    const S s = S::current();
    switch (result.type) {
    case PrintResultType::success:
        env.ui->toastSuccess(s.printSuccess());
        break;
    case PrintResultType::failed:
        env.ui->toastError(s.printFailed());
        break;
    case PrintResultType::failedButNoShowToast:
        break;
    }
}

void Printing::Impl::trackPrintFailures(const QString& orderId, TypePrint type,
                                        const PrintResult& result, const QString& staff,
                                        const QString& orderCode, const QStringList& notedIds) {
    if (!printingIsKitchenPrint(type)) return;
    try {
        if (!result.itemPrintFailed.isEmpty()) {
            env.recordFailure(orderId, result.itemPrintFailed);
            env.logFailure(staff, int(result.itemPrintFailed.size()), orderCode, orderId);
        }
        // A line that printed on one printer but failed on another still owes a ticket: it
        // stays in the record. Lines noted before printing that the job meant not to print
        // (a label printer a kitchen-only job skips) leave it.
        PrintingIdSet done;
        for (const QStringList* ids : {&result.itemPrinted, &notedIds}) {
            for (const QString& id : *ids) {
                if (!result.itemPrintFailed.contains(id)) done.add({id});
            }
        }
        if (!done.list.isEmpty()) env.recordSuccess(orderId, done.list);
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
    }
}

std::optional<PrinterConfig> Printing::Impl::billPrinter() const {
    return env.printerByIdSetting(0);
}

QCoro::Task<std::shared_ptr<BasePrinter>> Printing::Impl::connectPrinter(const PrinterConfig& config) {
    auto printer = env.createPrinter(config);
    if (!printer) co_return std::shared_ptr<BasePrinter>();
    if (!co_await printer->connect()) co_return std::shared_ptr<BasePrinter>();
    co_return printer;
}

QCoro::Task<bool> Printing::Impl::pulseDrawer(BasePrinter& printer, const QString& reason) {
    // Every drawer opening passes here, so the log holds each pulse and why it was sent.
    const bool opened = co_await printer.openDrawer();
    qCInfo(lcPrinting).noquote() << "cash drawer:" << reason << (opened ? "pulse sent" : "no drawer port")
                                 << "printer slot" << printer.config().idSetting;
    co_return opened;
}

QCoro::Task<void> Printing::Impl::printWithConfig(BasePrinter& printer, const PrinterConfig& config,
                                                  const PrintData& data) {
    const AdvancedConfig advanced = AdvancedConfig::fromJson(config.advancedSettings);
    const bool asText = advanced.printsText() && type_print::supportPrintText(data.typePrint);
    for (std::int64_t copy = 0; copy < data.timesPrint; ++copy) {
        if (asText) {
            if (!env.textLines) throw PrintException(S::current().printError1());
            co_await printer.printText(env.textLines(data, config, advanced));
        } else {
            if (!env.renderImage) throw PrintException(S::current().printError1());
            QByteArray image = co_await env.renderImage(data, config);
            co_await printer.printImage(std::move(image));
        }
        co_await Clock::instance().sleep(std::chrono::milliseconds(advanced.restMs()));
    }
}

// --- routes ---

QCoro::Task<PrintResult> Printing::Impl::printOn(const PrinterConfig& config,
                                                 std::function<QCoro::Task<void>(BasePrinter&)> body) {
    const PrintResult failed{PrintResultType::failed, {}, {}};
    auto printer = co_await connectPrinter(config);
    if (!printer) co_return failed;
    bool ok = false;
    try {
        co_await body(*printer);
        ok = true;
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
    }
    co_await PrintingHelper::disconnectIfNeeded(*printer);
    co_return ok ? PrintResult{PrintResultType::success, {}, {}} : failed;
}

QCoro::Task<PrintResult> Printing::Impl::printBill(const PrintJob& job) {
    PrintData data = job.data;
    const PrintResult failed{PrintResultType::failed, {}, {}};
    const bool hasContent = !data.items.isEmpty() || !data.deposits || *data.deposits != 0 ||
                            data.typePrint == TypePrint::ticket || data.typePrint == TypePrint::qrPayment;
    if (!hasContent) co_return failed;
    const auto config = billPrinter();
    if (!config || config->status == 0) {
        co_return PrintResult{job.fromPayment ? PrintResultType::failedButNoShowToast : PrintResultType::failed, {}, {}};
    }
    const PrintOptionDto options = env.printOption();
    switch (data.typePrint) {
    case TypePrint::payment:
        data.timesPrint = options.amountBillPrintWhenPayment;
        break;
    case TypePrint::serviceTicket:
        data.timesPrint = options.amountServiceBillWhenPrint;
        break;
    case TypePrint::laundryTicket:
        data.timesPrint = options.amountLaudryTicketPrintWhenPrint;
        break;
    default:
        data.timesPrint = 1;
    }
    const bool openDrawer = options.isOpenCashDrawer == 1 && env.isCashier() && job.fromPayment &&
                            data.typePrint == TypePrint::payment && data.isOpenCashDrawer;
    co_return co_await printOn(*config, [&](BasePrinter& printer) -> QCoro::Task<void> {
        co_await printWithConfig(printer, *config, data);
        if (openDrawer) co_await pulseDrawer(printer, QStringLiteral("payment"));
    });
}

QCoro::Task<PrintResult> Printing::Impl::printKitchen(const PrintJob& job) {
    const PrintData& data = job.data;
    if (data.items.isEmpty()) co_return PrintResult{PrintResultType::failedButNoShowToast, {}, {}};
    const PrintOptionDto options = env.printOption();
    KitchenSplit split = KitchenSplit::grouped;
    switch (data.typePrint) {
    case TypePrint::kitchen:
    case TypePrint::cancelItem:
    case TypePrint::onlyKitchenNotStamp:
        split = printingSplitOf(options.printKitchenType);
        break;
    case TypePrint::foodTicket: {
        const auto value = env.foodTicketSplit ? env.foodTicketSplit() : std::nullopt;
        split = value == 2 ? KitchenSplit::perLine : value == 3 ? KitchenSplit::perUnit : KitchenSplit::grouped;
        break;
    }
    default:
        break;
    }
    const std::vector<PrinterConfig> printers = env.allPrinters();
    const KitchenPlan plan = PrintKitchen::handlePrintData(split, data, printers, options);
    if (plan.isEmpty()) co_return PrintResult{PrintResultType::failed, {}, printingPlacedLineIds(data)};
    PrintResult result = co_await processPrintQueues(plan);
    const bool byPlace = data.typePrint != TypePrint::checkingKitchen && data.typePrint != TypePrint::foodTicket &&
                         !(data.typePrint == TypePrint::kitchenSum && options.kitchenSumPrintMode != 1);
    if (byPlace) {
        // A line none of whose printers is switched on would otherwise be reported nowhere.
        QSet<std::int64_t> onSlots;
        for (const PrinterConfig& p : printers) {
            if (p.status == 2) onSlots.insert(p.idSetting);
        }
        PrintingIdSet failed;
        failed.add(result.itemPrintFailed);
        for (const ItemData& item : data.items) {
            if (item.isCategoryItem || item.printPlaces.isEmpty()) continue;
            const bool reachable = std::any_of(item.printPlaces.begin(), item.printPlaces.end(),
                                               [&](PrinterEnum place) { return onSlots.contains(printer_enum::id(place)); });
            if (!reachable) failed.add(item.allItemLocalIds());
        }
        if (failed.list.size() != result.itemPrintFailed.size()) {
            result.itemPrintFailed = failed.list;
            result.type = PrintResultType::failed;
        }
    }
    co_return result;
}

QCoro::Task<PrintResult> Printing::Impl::printKds(const PrintJob& job) {
    std::vector<PrinterConfig> printers;
    const QStringList stored = env.kdsPrinters ? env.kdsPrinters() : QStringList();
    for (const QString& text : stored) {
        const Json value = Json::parse(text.toStdString(), nullptr, false);
        if (auto config = PrinterConfig::fromJsonNullable(value)) printers.push_back(*config);
    }
    if (printers.empty()) co_return PrintResult{PrintResultType::failed, {}, {}};
    const auto split = printingSplitOf(env.kdsPrintKitchenType ? env.kdsPrintKitchenType() : std::nullopt);
    const KitchenPlan plan = PrintKitchen::handlePrintData(split, job.data, printers, env.printOption());
    if (plan.isEmpty()) co_return PrintResult{PrintResultType::success, {}, {}};
    co_return co_await processPrintQueues(plan);
}

QCoro::Task<PrintResult> Printing::Impl::processPrintQueues(const KitchenPlan& plan) {
    PrintingIdSet printed;
    PrintingIdSet failed;
    for (const auto& [config, tickets] : plan) {
        if (PrintKitchen::isLabelPrinter(config) && !tickets.isEmpty() &&
            tickets.first().typePrint == TypePrint::cancelItem) {
            for (const PrintData& t : tickets) failed.add(PrintKitchen::lineIds(t));
            continue;
        }
        auto printer = co_await connectPrinter(config);
        if (!printer) {
            for (const PrintData& t : tickets) failed.add(PrintKitchen::lineIds(t));
            continue;
        }
        for (const PrintData& ticket : tickets) {
            try {
                co_await printWithConfig(*printer, config, ticket);
                printed.add(PrintKitchen::lineIds(ticket));
            } catch (...) {
                LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
                failed.add(PrintKitchen::lineIds(ticket));
            }
        }
        co_await PrintingHelper::disconnectIfNeeded(*printer);
    }
    co_return PrintResult{failed.list.isEmpty() ? PrintResultType::success : PrintResultType::failed,
                          printed.list, failed.list};
}

QCoro::Task<PrintResult> Printing::Impl::printTickets(const PrintJob& job) {
    const PrintData& data = job.data;
    const PrintResult failed{PrintResultType::failed, {}, {}};
    if (data.prepaidCards.isEmpty()) co_return failed;
    const auto config = billPrinter();
    if (!config || config->status == 0) co_return failed;
    auto printer = co_await connectPrinter(*config);
    if (!printer) co_return failed;
    PrintingIdSet printed;
    PrintingIdSet notPrinted;
    const QString cashier = env.accountName ? env.accountName() : QString();
    for (const Json& card : data.prepaidCards) {
        PrintData ticket(TypePrint::ticket);
        ticket.timePrinted = data.timePrinted;
        ticket.shopName = data.shopName;
        ticket.orderCode = data.orderCode;
        ticket.codeLocal = data.codeLocal;
        ticket.cashierName = cashier;
        ticket.numberOfCustomer = 1;
        ticket.qrTicket = printingJsonText(card, "scan_card_id");
        const QString balance = printingJsonText(card, "card_amount_balance");
        if (!balance.isEmpty()) ticket.balanceTicket = balance.toDouble();
        ticket.timeExpired = printingJsonText(card, "expiration_date");
        ticket.timeActive = printingJsonText(card, "active_time");
        ticket.prepaidCardName = printingJsonText(card, "product_name");
        ticket.orderHaveTable = false;
        ticket.timesPrint = 1;
        try {
            co_await printWithConfig(*printer, *config, ticket);
            printed.add({*ticket.qrTicket});
        } catch (...) {
            LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
            notPrinted.add({*ticket.qrTicket});
        }
    }
    co_await PrintingHelper::disconnectIfNeeded(*printer);
    co_return PrintResult{notPrinted.list.isEmpty() ? PrintResultType::success : PrintResultType::failed,
                          printed.list, notPrinted.list};
}

QCoro::Task<PrintResult> Printing::Impl::printShiftTransfer(const PrintJob& job) {
    const auto config = billPrinter();
    if (!config || config->status == 0) co_return PrintResult{PrintResultType::failed, {}, {}};
    co_return co_await printOn(*config, [&](BasePrinter& printer) -> QCoro::Task<void> {
        co_await printWithConfig(printer, *config, job.data);
    });
}

QCoro::Task<PrintResult> Printing::Impl::printProductBarcode(const PrintJob& job) {
    const PrintResult failed{PrintResultType::failed, {}, {}};
    std::optional<PrinterConfig> config;
    for (std::int64_t slot = 0; slot <= 6 && !config; ++slot) {
        const auto candidate = env.printerByIdSetting(slot);
        if (candidate && candidate->status == 2 && PrintKitchen::isLabelPrinter(*candidate)) config = candidate;
    }
    if (!config) {
        const auto bill = billPrinter();
        if (bill && bill->status == 2) config = bill;
    }
    if (!config) co_return failed;
    co_return co_await printOn(*config, [&](BasePrinter& printer) -> QCoro::Task<void> {
        const AdvancedConfig advanced = AdvancedConfig::fromJson(config->advancedSettings);
        for (const ItemData& line : job.data.items) {
            if (line.productBarcode.value_or(QString()).isEmpty()) continue;
            if (!env.renderImage) throw PrintException(S::current().printError1());
            PrintData label = job.data;
            label.items = {line};
            QByteArray image = co_await env.renderImage(label, *config);
            co_await printer.printImage(std::move(image));
            co_await Clock::instance().sleep(std::chrono::milliseconds(advanced.restMs()));
        }
    });
}
