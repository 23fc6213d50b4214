#include "printer_setup/config_printer_cut_beep_page.h"

#include "common/composite/dropdown_tile.h"
#include "common/composite/switch_tile.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

ConfigPrinterCutBeepPage::Environment ConfigPrinterCutBeepPage::Environment::standard() {
    Environment env;
    auto service = std::make_shared<PrinterCutBeepService>();
    env.apply = [service](PrinterCutBeepConfig config, PrinterConfig printer) {
        return service->apply(config, std::move(printer));
    };
    env.showToastError = [](const QString& m) { ViewUtils::showToastError(m); };
    env.showToastSuccess = [](const QString& m) { ViewUtils::showToastSuccess(m); };
    return env;
}

ConfigPrinterCutBeepPage::ConfigPrinterCutBeepPage(ConfigPrinterCutBeepArgs args, Environment environment,
                                                   QWidget* parent)
    : QWidget(parent), args_(std::move(args)), env_(std::move(environment)), config_(args_.config),
      rows_(new QVBoxLayout) {
    auto* body = new QWidget;
    body->setLayout(rows_);
    rows_->setContentsMargins(0, 0, 0, 0);
    auto* bottom = new QWidget;
    auto* bar = new QHBoxLayout(bottom);
    CButtonArgs apply;
    apply.label = Texts::text({"applyPrinterCutBeep", "Áp dụng BEEP"});
    bar->addWidget(CButton::custom([this] { applyNow(); }, apply));
    auto* scaffold = new CScaffold(
        {.body = body,
         .appBar = new CAppBar({.title = Texts::text({"printerCutBeepTitle", "Âm thanh khi cắt giấy"})}),
         .bottomNavigationBar = bottom});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    rebuild();
}

void ConfigPrinterCutBeepPage::update(PrinterCutBeepConfig next) {
    config_ = next;
    rebuild();
}

void ConfigPrinterCutBeepPage::rebuild() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();  // it may be the widget whose signal runs this
            w->deleteLater();
        }
        delete item;
    }
    rows_->addWidget(new SwitchTile({.tile = {.title = Texts::text({"printerCutBeepEnabled", "Bật âm thanh"})},
                                     .value = config_.enabled,
                                     .onChanged = [this](bool on) {
                                         PrinterCutBeepConfig next = config_;
                                         next.enabled = on;
                                         update(next);
                                     }}));
    const auto numbers = [](int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    };
    const auto row = [this](const TextRef& title, int value, std::vector<int> items, int PrinterCutBeepConfig::*field) {
        rows_->addWidget(new DropdownTile<int>({.tile = {.title = Texts::text(title)},
                                                .value = value,
                                                .items = std::move(items),
                                                .itemLabel = [](const int& i) { return QString::number(i); },
                                                .onChanged = [this, field](const int& i) {
                                                    PrinterCutBeepConfig next = config_;
                                                    next.*field = i;
                                                    update(next);
                                                }}));
    };
    row({"printerCutBeepCount", "Số lần"}, config_.count, numbers(1, 20), &PrinterCutBeepConfig::count);
    row({"printerCutBeepTime", "Thời gian/lần"}, config_.timeUnits50ms, numbers(1, 20),
        &PrinterCutBeepConfig::timeUnits50ms);
    row({"printerCutBeepMode", "Kiểu âm thanh"}, config_.mode, numbers(0, 4), &PrinterCutBeepConfig::mode);
    rows_->addStretch(1);
}

QCoro::Task<void> ConfigPrinterCutBeepPage::applyNow() {
    QPointer<ConfigPrinterCutBeepPage> self(this);
    ViewUtils::showLoading(this);
    std::optional<QString> failure;
    try {
        co_await env_.apply(config_, args_.printer);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    ViewUtils::closeLoading();
    if (!self) co_return;
    if (!failure) {
        env_.showToastSuccess(Texts::text({"printerCutBeepSent", "Đã gửi cấu hình BEEP"}));
        co_return;
    }
    LogUtils::error(*failure, {}, LogOptions{.pushSentry = true, .show = false});
    env_.showToastError(*failure);
    env_.showToastError(Texts::text({"printerCutBeepFailed", "Không thể gửi cấu hình BEEP"}));
}
