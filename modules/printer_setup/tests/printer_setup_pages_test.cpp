#include "printer_setup/config_printer_cut_beep_page.h"
#include "printer_setup/manage_printer_page.h"
#include "printer_setup/network_analytics_page.h"
#include "printer_setup/network_scan_dialog.h"
#include "printer_setup/printer_detail_page.h"
#include "printer_setup/printer_setup_routes.h"
#include "printer_setup_test_support.h"

#include "common/network_info/network_scanner_utils.h"
#include "printing/printer/base_printer.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

PrinterConfig pagesPrinter(std::int64_t slot, const QString& name) {
    PrinterConfig c;
    c.idSetting = slot;
    c.namePrinter = name;
    c.status = 1;
    c.ipAddress = "192.168.1.20";
    return c;
}

TEST(ManagePrinterPageTest, RowsAreTheSlotsTitledByTheirOwnNames) {
    usePrintingTestLocale();
    const std::vector<PrinterConfig> stored = {pagesPrinter(2, QString::fromUtf8("Bếp")),
                                               pagesPrinter(3, QString::fromUtf8("  Máy in số 3 ")),
                                               pagesPrinter(4, "   ")};
    ManagePrinterPage::Environment env;
    env.loadAllPrinters = [&] { return stored; };
    env.isLaundry = [] { return false; };
    ManagePrinterPage page(env);
    EXPECT_EQ(page.rowTitles(), QStringList({QString::fromUtf8("Máy in hóa đơn"), QString::fromUtf8("Máy in số 1"),
                                             QString::fromUtf8("Máy in số 2: Bếp"), QString::fromUtf8("Máy in số 3"),
                                             QString::fromUtf8("Máy in số 4"), QString::fromUtf8("Máy in số 5"),
                                             QString::fromUtf8("Máy in số 6")}));
    env.isLaundry = [] { return true; };
    ManagePrinterPage laundry(env);
    EXPECT_EQ(laundry.rowTitles(), QStringList({QString::fromUtf8("Máy in hóa đơn")}));
}

TEST(ManagePrinterPageTest, TheListReloadsWhenTheDetailCloses) {
    usePrintingTestLocale();
    std::vector<PrinterConfig> stored;
    ManagePrinterPage::Environment env;
    env.loadAllPrinters = [&] { return stored; };
    env.openDetail = [&](QWidget*, PrinterEnum slot) -> QCoro::Task<void> {
        stored.push_back(pagesPrinter(printer_enum::id(slot), "Quầy"));
        co_return;
    };
    ManagePrinterPage page(env);
    page.openSlot(PrinterEnum::printer1);
    ASSERT_TRUE(pumpUntil([&] { return page.rowTitles().value(1) == QString::fromUtf8("Máy in số 1: Quầy"); }));
}

TEST(PrinterSetupRoutesTest, KnownNamesAnswerAndOthersAreLeftToLaterModules) {
    EXPECT_TRUE(PrinterSetupRoutes::generate({PrinterSetupRoutes::kManagePrinter, {}}));
    EXPECT_FALSE(PrinterSetupRoutes::generate({PrinterSetupRoutes::kPrinterDetail, {}}));  // needs its argument
    EXPECT_TRUE(PrinterSetupRoutes::generate(
        {PrinterSetupRoutes::kPrinterDetail, QVariant::fromValue(PrinterDetailPageArgs{PrinterEnum::printer2})}));
    EXPECT_FALSE(PrinterSetupRoutes::generate({"/manage_printer_page/", {}}));
}

// A printer whose connect answers as told and whose prints are counted.
class PagesFakePrinter : public BasePrinter {
public:
    PagesFakePrinter(PrinterConfig c, bool connects) : BasePrinter(std::move(c)), connects_(connects) {}
    QCoro::Task<bool> connect() override { co_return connects_; }
    QCoro::Task<void> disconnect() override {
        ++disconnects;
        co_return;
    }
    QCoro::Task<void> printText(QStringList) override { co_return; }
    QCoro::Task<void> printImage(QByteArray) override {
        ++prints;
        co_return;
    }
    int prints = 0;
    int disconnects = 0;

private:
    bool connects_;
};

struct DetailRig {
    DetailRig() {
        usePrintingTestLocale();
        env.loadAllPrinters = [this] { return stored; };
        env.insertPrinters = [this](std::vector<PrinterConfig> p) { inserted.insert(inserted.end(), p.begin(), p.end()); };
        env.updateAccountOptions = [this](QString key, QString) -> QCoro::Task<bool> {
            calls << "account " + key;
            co_return accountAnswer;
        };
        env.updateShopOptions = [this](Json changes) -> QCoro::Task<void> {
            calls << "shop " + QString::fromStdString(changes.begin().key());
            co_return;
        };
        env.deleteAccountOption = [this](QString key) -> QCoro::Task<bool> {
            calls << "delete " + key;
            co_return true;
        };
        env.today = [] { return QStringLiteral("17/12/2026"); };
    }
    std::vector<PrinterConfig> stored;
    std::vector<PrinterConfig> inserted;
    QStringList calls;
    bool accountAnswer = true;
    PrinterDetailForm::Environment env;
};

TEST(PrinterDetailFormTest, ANewSlotSavesAsALanPrinterNamedAfterItsSlot) {
    DetailRig rig;
    PrinterDetailForm form(PrinterEnum::printer3, rig.env);
    form.load();
    EXPECT_TRUE(form.changed());
    EXPECT_FALSE(form.inUse());
    const auto config = form.validatedForSave("");
    ASSERT_FALSE(config);  // a LAN printer needs its address, even when not in use
    ASSERT_TRUE(form.putAddress(" 10.0.0.7 "));
    EXPECT_EQ(form.addressParts(), (std::array<QString, 4>{"10", "0", "0", "7"}));
    const auto saved = form.validatedForSave("");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->namePrinter, QString::fromUtf8("Máy in số 3"));
    EXPECT_EQ(saved->typePrinter, 0);
    EXPECT_EQ(saved->typePaper, 1);
    EXPECT_EQ(saved->timeCreate, QString("17/12/2026"));
}

TEST(PrinterDetailFormTest, AddressesMustBeCanonicalAndOnTheShopsNetwork) {
    DetailRig rig;
    PrinterDetailForm form(PrinterEnum::printer1, rig.env);
    form.load();
    for (const char* text : {"192.168.001.010", "8.8.8.8", "10.0.0", "abc", "10.0.0.256"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(form.putAddress(QString::fromLatin1(text)));
    }
    const std::array<QString, 4> parts{"192", "168", "01", "5"};
    for (int i = 0; i < 4; ++i) form.setAddressPart(i, parts[std::size_t(i)]);
    EXPECT_TRUE(form.canTest());
    EXPECT_FALSE(form.ipAddress());
}

TEST(PrinterDetailFormTest, KindsNotOfferedHereAreShownButCannotBeChosen) {
    DetailRig rig;
    PrinterConfig sunmi = pagesPrinter(1, "Sunmi");
    sunmi.typePrinter = 5;
    sunmi.advancedSettings = "{}";
    rig.stored = {sunmi};
    PrinterDetailForm form(PrinterEnum::printer1, rig.env);
    form.load();
    EXPECT_EQ(form.kindList().last(), PrinterType::sunmi);
    EXPECT_FALSE(form.chooseKind(PrinterType::sunmi));
    EXPECT_FALSE(form.changed());
    EXPECT_TRUE(form.chooseKind(PrinterType::xprinterLan));
    EXPECT_FALSE(form.config().advancedSettings);
}

TEST(PrinterDetailFormTest, TheScopeDecidesWhichOptionsAreWrittenAndARefusalIsNotASuccess) {
    struct Case {
        PrinterSource scope;
        bool accountAnswer;
        QStringList calls;
        PrinterDetailForm::SaveOutcome outcome;
    };
    const Case cases[] = {
        {PrinterSource::account, true, {"account printer_3"}, PrinterDetailForm::SaveOutcome::saved},
        // The server answered false: stored here only, and the user is told so.
        {PrinterSource::account, false, {"account printer_3"}, PrinterDetailForm::SaveOutcome::savedLocallyOnly},
        {PrinterSource::shop, true, {"shop printer_3", "delete printer_3"}, PrinterDetailForm::SaveOutcome::saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.join(", ").toStdString());
        DetailRig rig;
        rig.accountAnswer = c.accountAnswer;
        PrinterDetailForm form(PrinterEnum::printer3, rig.env);
        form.load();
        ASSERT_TRUE(form.putAddress("192.168.1.30"));
        const auto config = form.validatedForSave("Bar");
        auto outcome = runTask(form.save(*config, c.scope));
        EXPECT_EQ(outcome->value, c.outcome);
        EXPECT_EQ(rig.calls, c.calls);
        ASSERT_EQ(rig.inserted.size(), 1u);
        EXPECT_EQ(rig.inserted[0].sourceValue, std::int64_t(c.scope));
    }
}

TEST(PrinterDetailFormTest, ATestPrintOnAPrinterThatDoesNotConnectIsReportedAndStillDisconnects) {
    DetailRig rig;
    rig.stored = {pagesPrinter(0, "Quầy")};
    std::shared_ptr<PagesFakePrinter> printer;
    for (const bool connects : {false, true}) {
        SCOPED_TRACE(connects);
        rig.env.createPrinter = [&](const PrinterConfig& c) {
            printer = std::make_shared<PagesFakePrinter>(c, connects);
            return printer;
        };
        PrinterDetailForm form(PrinterEnum::defaultPrinter, rig.env);
        form.load();
        auto failure = runTask(form.testPrint());
        EXPECT_EQ(failure->value->has_value(), !connects);
        EXPECT_EQ(printer->prints, connects ? 1 : 0);
        EXPECT_EQ(printer->disconnects, 1);
    }
}

TEST(NetworkScanDialogTest, ClosingTheDialogStopsItsScan) {
    usePrintingTestLocale();
    // Every host refuses at once: what is counted is which attempts start.
    class RefusingConnector : public TcpConnector {
    public:
        QCoro::Task<Result> connectTo(QString, quint16, std::chrono::milliseconds) override {
            Result r;
            r.outcome = Outcome::refused;
            co_return r;
        }
    };
    // Host n starts n × 20 ms after the dialog opens: closing at once leaves all 254 unstarted.
    auto scanner = std::make_shared<PrinterLanScanner>([] { return std::optional<QString>("127.0.0.1"); },
                                                       std::make_shared<RefusingConnector>(),
                                                       PrinterLanScanner::Options{.port = 9, .spacing = std::chrono::milliseconds(20)});
    auto* dialog = new NetworkScanDialog(scanner);
    EXPECT_TRUE(dialog->isScanning());
    delete dialog;
    EXPECT_TRUE(scanner->isStopped());
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(scanner->started(), 0) << "attempts went on after the dialog closed";
}

TEST(ConfigPrinterCutBeepPageTest, ApplySendsTheEditedSettingAndAFailureGivesBothToasts) {
    usePrintingTestLocale();
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        std::optional<PrinterCutBeepConfig> sent;
        QStringList errors;
        QStringList successes;
        ConfigPrinterCutBeepPage::Environment env;
        env.apply = [&](PrinterCutBeepConfig config, PrinterConfig) -> QCoro::Task<void> {
            sent = config;
            if (fails) throw std::runtime_error("Không thể kết nối với máy in");
            co_return;
        };
        env.showToastError = [&](const QString& m) { errors << m; };
        env.showToastSuccess = [&](const QString& m) { successes << m; };
        ConfigPrinterCutBeepPage page({PrinterConfig(), PrinterCutBeepConfig()}, env);
        PrinterCutBeepConfig edited = page.config();
        edited.enabled = false;
        edited.count = 7;
        page.update(edited);
        runTask(page.applyNow());
        EXPECT_EQ(sent, edited);
        if (fails) {
            EXPECT_EQ(errors, QStringList({QString::fromUtf8("Không thể kết nối với máy in"),
                                           QString::fromUtf8("Không thể gửi cấu hình BEEP")}));
            EXPECT_TRUE(successes.isEmpty());
        } else {
            EXPECT_EQ(successes, QStringList({QString::fromUtf8("Đã gửi cấu hình BEEP")}));
            EXPECT_TRUE(errors.isEmpty());
        }
    }
}

// Pictures for docs/screenshots/printer_setup, made only when ZENTIL_SCREENSHOT_DIR names a folder.
void pagesGrab(QWidget* w, QSize size, const char* name) {
    w->resize(size);
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("ZENTIL_SCREENSHOT_DIR");
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/%1.png").arg(name)));
}

TEST(PrinterSetupScreenshots, ListDetailAndReachability) {
    if (qEnvironmentVariableIsEmpty("ZENTIL_SCREENSHOT_DIR")) GTEST_SKIP() << "no screenshot folder";
    usePrintingTestLocale();
    const std::vector<PrinterConfig> stored = {pagesPrinter(0, QString::fromUtf8("Quầy")),
                                               pagesPrinter(2, QString::fromUtf8("Bếp"))};
    ManagePrinterPage::Environment listEnv;
    listEnv.loadAllPrinters = [&] { return stored; };
    ManagePrinterPage list(listEnv);
    pagesGrab(&list, {420, 720}, "printer_list");

    DetailRig rig;
    rig.stored = stored;
    PrinterDetailPage::Environment detailEnv;
    detailEnv.form = rig.env;
    PrinterDetailPage detail({PrinterEnum::defaultPrinter}, detailEnv);
    pagesGrab(&detail, {420, 720}, "printer_detail");

    NetworkAnalyticsCubit::Environment pingEnv;
    class StillPing : public PingFacility {
    public:
        void start(const QString&, OnEvent) override {}
        void stop() override {}
    };
    pingEnv.ping = std::make_shared<StillPing>();
    NetworkAnalyticsPage reach(QString("192.168.1.20"), pingEnv);
    // Shown first: showing starts a run, which the samples below then fill and end.
    reach.resize(420, 720);
    reach.setAttribute(Qt::WA_DontShowOnScreen);
    reach.show();
    pumpUntil([] { return false; }, 300);
    int seq = 0;
    for (const double ms : {12.0, 18.5, 9.0, -1.0, 22.0, 15.0, 30.5, 11.0, 14.0}) {
        PingEvent e;
        e.reply = PingEvent::Reply{seq++, ms < 0 ? std::nullopt : std::optional<std::int64_t>(std::int64_t(ms * 1000))};
        reach.cubit().onPingEvent(e);
    }
    PingEvent summary;
    summary.summary = PingEvent::Summary{9, 8};
    reach.cubit().onPingEvent(summary);
    pagesGrab(&reach, {420, 720}, "reachability");
}

}  // namespace
