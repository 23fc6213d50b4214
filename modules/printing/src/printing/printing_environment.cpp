#include "printing/printing/printing_environment.h"
#include "printing/image/print_image_renderer.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QStandardPaths>

#include "common/di/service_locator.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "data/app_preferences.h"
#include "data/entities/printing/print_template_config.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/shop/shop_options_ext.h"
#include "data/entities/user/user.h"
#include "data/pref_keys.h"
#include "domain/kitchen_print_error_use_case.h"
#include "domain/print_template_config_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/shop_branch_use_case.h"
#include "print_text_lines.h"
#include "printing/exception/print_exception.h"
#include "printing/print_template/tools/shop_options_cache.h"
#include "printing/printing/printing_helper.h"
#include "resources/s.h"

namespace {

class HeadlessPrintingUi : public PrintingUi {
public:
    void toastSuccess(const QString& message) override { qInfo().noquote() << "print:" << message; }
    void toastError(const QString& message) override { qWarning().noquote() << "print:" << message; }
    void closeLoading() override {}
    bool canShowDialog() override { return false; }
    QCoro::Task<std::optional<std::int64_t>> chooseTemplate(QList<PrintTemplateConfig>) override {
        co_return std::nullopt;
    }
    bool checkAndNotify(const QString&) override { return false; }
};

// Hands each call to the PrintingUi the shell registered, so the queue made before the window
// still shows its toasts there.
class RegisteredPrintingUi : public PrintingUi {
public:
    void toastSuccess(const QString& message) override { ui()->toastSuccess(message); }
    void toastError(const QString& message) override { ui()->toastError(message); }
    void closeLoading() override { ui()->closeLoading(); }
    bool canShowDialog() override { return ui()->canShowDialog(); }
    QCoro::Task<std::optional<std::int64_t>> chooseTemplate(QList<PrintTemplateConfig> templates) override {
        auto target = ui();
        co_return co_await target->chooseTemplate(std::move(templates));
    }
    bool checkAndNotify(const QString& key) override { return ui()->checkAndNotify(key); }

private:
    static std::shared_ptr<PrintingUi> ui() {
        auto registered = ServiceLocator::instance().getOrNull<PrintingUi>();
        return registered ? registered : headlessPrintingUi();
    }
};

template <class T>
std::shared_ptr<T> printingService() {
    return ServiceLocator::instance().getOrNull<T>();
}

std::shared_ptr<AppPreferences> printingPreferences() {
    return printingService<AppPreferences>();
}

// The image-mode layouts of this module unless another renderer is installed.
QCoro::Task<QByteArray> printingStandardImage(const PrintData& data, const PrinterConfig& printer) {
    co_return (co_await PrintImageRenderer::receiptJob(data, printer)).png;
}

PrintingEnvironment::ImageRenderer& printingInstalledRenderer() {
    static PrintingEnvironment::ImageRenderer renderer = printingStandardImage;
    return renderer;
}

}  // namespace

std::shared_ptr<PrintingUi> headlessPrintingUi() {
    static auto ui = std::make_shared<HeadlessPrintingUi>();
    return ui;
}

void PrintingEnvironment::setStandardImageRenderer(ImageRenderer renderer) {
    printingInstalledRenderer() = std::move(renderer);
}

PrintingEnvironment PrintingEnvironment::standard() {
    PrintingEnvironment env;
    env.templatesOf = [](std::int64_t type) {
        auto templates = printingService<PrintTemplateConfigUseCase>();
        return templates ? templates->getConfigs(type) : QList<PrintTemplateConfig>();
    };
    env.printerByIdSetting = [](std::int64_t idSetting) -> std::optional<PrinterConfig> {
        auto settings = printingService<SettingUseCase>();
        return settings ? settings->getPrinterByIdSetting(idSetting) : std::nullopt;
    };
    env.allPrinters = [] {
        auto settings = printingService<SettingUseCase>();
        return settings ? settings->loadAllPrinters() : std::vector<PrinterConfig>();
    };
    env.printOption = [] { return ShopOptionsCache::standard().current()->printOption; };
    env.isCashier = [] { return CommonFunc::isCashier(); };
    env.kdsPrinters = [] {
        auto preferences = printingPreferences();
        return preferences ? preferences->getStringList(QString::fromLatin1(PrefKeys::kKdsPrinter)).value_or(QStringList())
                           : QStringList();
    };
    env.kdsPrintKitchenType = []() -> std::optional<std::int64_t> {
        auto preferences = printingPreferences();
        return preferences ? preferences->getInt(QString::fromLatin1(PrefKeys::kKdsPrintKitchenType)) : std::nullopt;
    };
    env.foodTicketSplit = []() -> std::optional<std::int64_t> {
        auto preferences = printingPreferences();
        return preferences ? preferences->getInt(QString::fromLatin1(PrefKeys::kKioskConfigPrintFoodTicket))
                           : std::nullopt;
    };
    env.createPrintData = [](const Order& order, TypePrint type, const CreatePrintDataOptions& options) {
        return ::createPrintData(order, type, options);
    };
    env.createPrinter = [](const PrinterConfig& config) { return PrintingHelper::createPrinter(config); };
    env.renderImage = [](const PrintData& data, const PrinterConfig& config) -> QCoro::Task<QByteArray> {
        const auto renderer = printingInstalledRenderer();
        if (!renderer) throw PrintException(S::current().printError1());
        co_return co_await renderer(data, config);
    };
    env.textLines = printTextLines;
    env.recordFailure = [](const QString& orderId, const QStringList& ids) {
        if (auto errors = printingService<KitchenPrintErrorUseCase>()) errors->handlePrintFailure(orderId, ids);
    };
    env.recordSuccess = [](const QString& orderId, const QStringList& ids) {
        if (auto errors = printingService<KitchenPrintErrorUseCase>()) errors->handlePrintSuccess(orderId, ids);
    };
    env.logFailure = [](const QString& staff, int count, const QString& orderCode, const QString& orderId) {
        if (auto log = printingService<KitchenPrintErrorLogUseCase>()) {
            log->createKitchenPrintError(staff, count, orderCode, orderId);
        }
    };
    env.accountName = [] {
        auto user = UserManager::instance().userAs<SignedInUser>();
        return user ? user->user().userName.value_or(QString()) : QString();
    };
    env.shopName = [] {
        auto user = UserManager::instance().userAs<SignedInUser>();
        return user ? user->user().shopName.value_or(QString()) : QString();
    };
    env.branch = [](std::int64_t shopId) -> std::optional<std::pair<QString, std::optional<QString>>> {
        auto branches = printingService<ShopBranchUseCase>();
        const auto branch = branches ? branches->getShopBranchByShopId(shopId) : std::nullopt;
        if (!branch) return std::nullopt;
        return std::make_pair(branch->shopName, branch->showDateFormat);
    };
    env.kitchenUseTableView = []() -> std::optional<bool> {
        auto settings = printingService<SettingUseCase>();
        const auto options = settings ? settings->getShopOptionsLocalNullable() : std::nullopt;
        if (!options) return std::nullopt;
        return ShopOptionsExt::kitchenPrintTemplateConfigDto(*options).useTableView;
    };
    env.storedTemplate = [](std::int64_t type) -> std::optional<PrintTemplateConfig> {
        auto templates = printingService<PrintTemplateConfigUseCase>();
        return templates ? templates->getConfig(type) : std::nullopt;
    };
    env.updateTemplate = [](const PrintTemplateConfig& config) -> QCoro::Task<void> {
        auto templates = printingService<PrintTemplateConfigUseCase>();
        if (!templates) co_return;
        PrintTemplateConfig copy = config;
        co_await templates->updateTemplate(std::move(copy));
    };
    env.journalPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                      QStringLiteral("/print_queue_journal.json");
    env.ui = std::make_shared<RegisteredPrintingUi>();
    return env;
}
