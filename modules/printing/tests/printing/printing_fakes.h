#pragma once

#include "common/clock.h"
#include "common/completer.h"
#include "data/entities/printing/print_template_config.h"
#include "printing/exception/print_exception.h"
#include "printing/printer/base_printer.h"
#include "printing/printing/printing.h"
#include "printing/printing/printing_environment.h"
#include "tests/printing_test_support.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QSet>

#include <memory>
#include <vector>

// What a fake printer was asked, in order, with the virtual time of each step.
struct FakePrinterCall {
    std::int64_t slot = 0;
    QString what;  // "connect", "text", "image", "drawer", "disconnect"
    QStringList lines;
    qint64 atMs = 0;
};

struct FakePrinterLog {
    std::vector<FakePrinterCall> calls;
    QSet<std::int64_t> refuseConnect;  // slots whose connect answers false
    QSet<std::int64_t> failPrint;      // slots whose prints throw

    std::vector<FakePrinterCall> of(std::int64_t slot, const QString& what) const {
        std::vector<FakePrinterCall> out;
        for (const auto& c : calls) {
            if (c.slot == slot && c.what == what) out.push_back(c);
        }
        return out;
    }
    int count(const QString& what) const {
        int n = 0;
        for (const auto& c : calls) n += c.what == what;
        return n;
    }
};

class FakePrinter : public BasePrinter {
public:
    FakePrinter(PrinterConfig config, std::shared_ptr<FakePrinterLog> log)
        : BasePrinter(std::move(config)), log_(std::move(log)) {}

    QCoro::Task<bool> connect() override {
        note("connect");
        co_return !log_->refuseConnect.contains(config().idSetting);
    }
    QCoro::Task<void> disconnect() override {
        note("disconnect");
        co_return;
    }
    QCoro::Task<void> printText(QStringList lines) override {
        note("text", lines);
        if (log_->failPrint.contains(config().idSetting)) throw PrintException("paper out");
        co_return;
    }
    QCoro::Task<void> printImage(QByteArray image) override {
        note("image", {QString::fromUtf8(image)});
        if (log_->failPrint.contains(config().idSetting)) throw PrintException("paper out");
        co_return;
    }
    QCoro::Task<bool> openDrawer() override {
        note("drawer");
        co_return true;
    }

private:
    void note(const QString& what, QStringList lines = {}) {
        log_->calls.push_back({config().idSetting, what, std::move(lines), Clock::instance().nowMs()});
    }
    std::shared_ptr<FakePrinterLog> log_;
};

struct FakePrintingUi : PrintingUi {
    QStringList toasts;  // "ok:<text>" or "error:<text>"
    bool dialogs = true;
    std::optional<std::int64_t> choice;
    int choices = 0;
    QSet<QString> granted;
    void toastSuccess(const QString& m) override { toasts << "ok:" + m; }
    void toastError(const QString& m) override { toasts << "error:" + m; }
    void closeLoading() override {}
    bool canShowDialog() override { return dialogs; }
    QCoro::Task<std::optional<std::int64_t>> chooseTemplate(QList<PrintTemplateConfig>) override {
        ++choices;
        co_return choice;
    }
    bool checkAndNotify(const QString& key) override { return granted.contains(key); }
};

inline PrinterConfig fakePrinterConfig(std::int64_t slot, std::int64_t status = 2, std::int64_t typePrinter = 0,
                                       const QString& advanced = QString()) {
    PrinterConfig c;
    c.idSetting = slot;
    c.status = status;
    c.typePrinter = typePrinter;
    if (!advanced.isEmpty()) c.advancedSettings = advanced;
    return c;
}

inline ItemData fakeKitchenLine(const QString& id, double quantity, QList<PrinterEnum> places,
                                const QString& category = QString()) {
    ItemData item("Item " + id);
    item.itemLocalId = id;
    item.itemQuantity = quantity;
    item.printPlaces = std::move(places);
    if (!category.isEmpty()) item.orderProductCategoryName = category;
    return item;
}

// A print queue over in-memory printers, options, failure record and log, on a ManualClock.
// Image jobs "render" to the text "png:<order code>"; text jobs to the order code's line.
struct PrintingRig {
    // Tests that talk to real sockets run on the system clock.
    explicit PrintingRig(bool manualClock = true) {
        if (manualClock) useClock.emplace(clock);
    }
    ManualClock clock;
    std::optional<ScopedClockOverride> useClock;
    std::shared_ptr<FakePrinterLog> printers = std::make_shared<FakePrinterLog>();
    std::shared_ptr<FakePrintingUi> ui = std::make_shared<FakePrintingUi>();
    std::vector<PrinterConfig> configs;
    PrintOptionDto options;
    bool cashier = true;
    QList<PrintTemplateConfig> templates;
    QMap<QString, QStringList> record;
    QStringList log;  // "<staff>|<count>|<code>|<order>"
    QStringList kds;
    std::optional<std::int64_t> foodTicketSplit;
    std::function<PrintData(const Order&, TypePrint)> makeData = [](const Order&, TypePrint t) { return PrintData(t); };
    QString journalPath;
    std::shared_ptr<std::function<std::shared_ptr<BasePrinter>(const PrinterConfig&)>> makePrinter =
        std::make_shared<std::function<std::shared_ptr<BasePrinter>(const PrinterConfig&)>>();

    PrintingEnvironment environment() {
        PrintingEnvironment env;
        env.templatesOf = [this](std::int64_t) { return templates; };
        env.printerByIdSetting = [this](std::int64_t id) -> std::optional<PrinterConfig> {
            for (const auto& c : configs) {
                if (c.idSetting == id) return c;
            }
            return std::nullopt;
        };
        env.allPrinters = [this] { return configs; };
        env.printOption = [this] { return options; };
        env.isCashier = [this] { return cashier; };
        env.kdsPrinters = [this] { return kds; };
        env.kdsPrintKitchenType = [] { return std::optional<std::int64_t>(); };
        env.foodTicketSplit = [this] { return foodTicketSplit; };
        env.createPrintData = [this](const Order& o, TypePrint t, const CreatePrintDataOptions&) { return makeData(o, t); };
        auto printerLog = printers;
        auto custom = makePrinter;
        env.createPrinter = [printerLog, custom](const PrinterConfig& c) -> std::shared_ptr<BasePrinter> {
            if (*custom) return (*custom)(c);
            return std::make_shared<FakePrinter>(c, printerLog);
        };
        env.renderImage = [](const PrintData& d, const PrinterConfig&) -> QCoro::Task<QByteArray> {
            co_return ("png:" + d.orderCode.value_or(QString())).toUtf8();
        };
        env.textLines = [](const PrintData& d, const PrinterConfig&, const AdvancedConfig&) {
            QStringList lines{d.orderCode.value_or(QString())};
            for (const auto& item : d.items) lines << item.itemName;
            return lines;
        };
        env.recordFailure = [this](const QString& order, const QStringList& ids) {
            for (const auto& id : ids) {
                if (!record[order].contains(id)) record[order] << id;
            }
        };
        env.recordSuccess = [this](const QString& order, const QStringList& ids) {
            for (const auto& id : ids) record[order].removeAll(id);
            if (record.value(order).isEmpty()) record.remove(order);
        };
        env.logFailure = [this](const QString& staff, int count, const QString& code, const QString& order) {
            log << staff + "|" + QString::number(count) + "|" + code + "|" + order;
        };
        env.accountName = [] { return QStringLiteral("cashier"); };
        env.shopName = [] { return QStringLiteral("Zentil Cafe"); };
        env.journalPath = journalPath;
        env.ui = ui;
        return env;
    }

    // Runs the task to its end, moving the virtual clock while it waits.
    template <class T>
    T run(QCoro::Task<T> task) {
        auto state = runTask(std::move(task), useClock ? &clock : nullptr, std::chrono::milliseconds(100));
        EXPECT_FALSE(state->error);
        // Let the queue's pause after the job pass, so that no job loop outlives the test.
        if (useClock) clock.advance(std::chrono::milliseconds(1100));
        if constexpr (!std::is_void_v<T>) return state->value.value_or(T{});
    }
};

inline PrintData fakeKitchenJob(TypePrint type, QList<ItemData> items, const QString& orderId = "order-1") {
    PrintData data(type);
    data.orderLocalId = orderId;
    data.orderCode = "A12";
    data.staffName = "Lan";
    data.items = std::move(items);
    return data;
}
