#include "printer_setup/manage_printer_page.h"

#include "common/composite/navigation_tile.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/session/user_account.h"
#include "common/session/user_manager.h"
#include "common/utils/text_ref.h"
#include "domain/setting_use_case.h"
#include "common/di/service_locator.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "printer_setup/printer_setup_routes.h"
#include "printing/printing/print_result.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

ManagePrinterList::Slots ManagePrinterList::slotsFor(bool laundry, const std::vector<PrinterConfig>& stored) {
    Slots out;
    for (const PrinterEnum slot : printer_enum::kValues) {
        if (laundry && slot != PrinterEnum::defaultPrinter) continue;
        std::optional<PrinterConfig> config;
        for (const PrinterConfig& c : stored) {
            if (c.idSetting == printer_enum::id(slot)) {
                config = c;
                break;
            }
        }
        out.emplace_back(slot, std::move(config));
    }
    return out;
}

QString ManagePrinterList::printerTitle(PrinterEnum slot, const std::optional<PrinterConfig>& config) {
    const QString title = printerSlotTitle(slot);
    const QString name = config ? config->namePrinter.value_or(QString()).trimmed() : QString();
    if (!name.isEmpty() && name != title) return title + ": " + name;
    return title;
}

ManagePrinterPage::Environment ManagePrinterPage::Environment::standard() {
    Environment env;
    env.loadAllPrinters = [] { return ServiceLocator::instance().get<SettingUseCase>()->loadAllPrinters(); };
    env.isLaundry = [] {
        const auto user = UserManager::instance().user();
        return user && user->businessAreas() == 8;
    };
    env.openDetail = [](QWidget* context, PrinterEnum slot) -> QCoro::Task<void> {
        co_await ViewUtils::openPage(context, QVariant::fromValue(PrinterDetailPageArgs{slot}),
                                     [slot] {
                                         const RouteSettings settings{
                                             QString::fromLatin1(PrinterSetupRoutes::kPrinterDetail),
                                             QVariant::fromValue(PrinterDetailPageArgs{slot})};
                                         const auto route = PrinterSetupRoutes::generate(settings);
                                         return route ? route->builder(settings) : new QWidget;
                                     },
                                     QString::fromLatin1(PrinterSetupRoutes::kPrinterDetail));
    };
    env.open = [](QWidget* context, const QString& route) {
        if (Navigator* navigator = Navigator::maybeOf(context)) navigator->pushNamed(route);
    };
    return env;
}

ManagePrinterPage::ManagePrinterPage(Environment environment, QWidget* parent)
    : QWidget(parent), env_(std::move(environment)) {
    laundry_ = env_.isLaundry && env_.isLaundry();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto entry = [this, column](const TextRef& text, const char* route) {
        const QString name = QString::fromLatin1(route);
        column->addWidget(new NavigationTile(
            {.tile = {.title = Texts::text(text)}, .onTap = [this, name] { if (env_.open) env_.open(this, name); }}));
    };
    entry({"changePrinterIp", "Đổi IP máy in"}, PrinterSetupRoutes::kChangeIp);
    entry({"templateSetup", "Thiết lập mẫu in"}, "/template_setup");
    entry({"setupOptionPrint", "Thiết lập tùy chọn in"}, PrinterSetupRoutes::kSetupOptionPrint);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    column->addLayout(rows_);
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    auto* scaffold = new CScaffold(
        {.body = scroll, .appBar = new CAppBar({.title = Texts::text({"setupPrinter", "Thiết lập máy in"})})});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    initData();
}

void ManagePrinterPage::initData() {
    printers_ = ManagePrinterList::slotsFor(laundry_, env_.loadAllPrinters ? env_.loadAllPrinters()
                                                                           : std::vector<PrinterConfig>());
    rebuildRows();
}

void ManagePrinterPage::rebuildRows() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();  // it may be the widget whose signal runs this
            w->deleteLater();
        }
        delete item;
    }
    titles_.clear();
    for (const auto& [slot, config] : printers_) {
        const QString title = ManagePrinterList::printerTitle(slot, config);
        titles_ << title;
        const PrinterEnum s = slot;
        rows_->addWidget(new NavigationTile({.tile = {.title = title}, .onTap = [this, s] { openSlot(s); }}));
    }
}

QStringList ManagePrinterPage::rowTitles() const {
    return titles_;
}

void ManagePrinterPage::openSlot(PrinterEnum slot) {
    if (!env_.openDetail) return;
    [](QPointer<ManagePrinterPage> self, PrinterEnum slot) -> QCoro::Task<void> {
        try {
            co_await self->env_.openDetail(self, slot);
        } catch (...) {
            LogUtils::error(std::current_exception());
        }
        // A new printer or a changed name shows at once.
        if (self) self->initData();
    }(QPointer<ManagePrinterPage>(this), slot);
}
