#include "printer_setup/printer_detail_page.h"

#include "common/composite/dropdown_tile.h"
#include "common/composite/switch_tile.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"
#include "printer_setup/config_printer_cut_beep_page.h"
#include "printer_setup/network_analytics_page.h"
#include "printer_setup/printer_setup_routes.h"
#include "printer_setup/network_scan_dialog.h"
#include "printer_setup/save_printer_option_dialog.h"
#include "printing/printing/print_result.h"

#include <QApplication>
#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
QString detailText(const TextRef& ref) {
    return Texts::text(ref);
}
QString detailInvalidIp() {
    return detailText({"invalidIpAddress", "Địa chỉ IP không hợp lệ"});
}
QPushButton* detailLink(const QString& label) {
    auto* b = new QPushButton(label);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("color:#FC732B; text-align:left;"));
    return b;
}
}  // namespace

PrinterDetailPage::Environment PrinterDetailPage::Environment::standard() {
    Environment env;
    env.form = PrinterDetailForm::Environment::standard();
    env.chooseScope = [](QWidget* context) { return SavePrinterOptionDialog::show(context); };
    env.scanNetwork = [](QWidget* context) { return NetworkScanDialog::show(context); };
    env.checkConnection = [](QWidget* context, QString ip) { return NetworkAnalyticsPage::navigate(context, ip); };
    env.showToastError = [](const QString& m) { ViewUtils::showToastError(m); };
    env.showToastSuccess = [](const QString& m) { ViewUtils::showToastSuccess(m); };
    return env;
}

PrinterDetailPage::PrinterDetailPage(PrinterDetailPageArgs args, Environment environment, QWidget* parent)
    : QWidget(parent), env_(std::move(environment)), form_(args.printerEnum, env_.form), content_(new QVBoxLayout),
      bottom_(new QWidget) {
    form_.load();
    auto* body = new QWidget;
    body->setLayout(content_);
    content_->setContentsMargins(0, 0, 0, 0);
    new QHBoxLayout(bottom_);
    auto* scaffold = new CScaffold({.body = body,
                                    .appBar = new CAppBar({.title = printerSlotTitle(args.printerEnum)}),
                                    .bottomNavigationBar = bottom_});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    rebuild();
}

QString PrinterDetailPage::mainButtonText() const {
    if (form_.changed()) return detailText({"save", "Lưu"});
    if (form_.inUse()) return detailText({"printTest", "In thử"});
    return detailText({"close", "Đóng"});
}

void PrinterDetailPage::rebuild() {
    const QString typedName = name_ ? name_->text() : form_.config().namePrinter.value_or(QString());
    while (QLayoutItem* item = content_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();  // it may be the widget whose signal runs this
            w->deleteLater();
        }
        delete item;
    }
    name_ = nullptr;
    parts_ = {};
    content_->addWidget(new SwitchTile({.tile = {.title = detailText({"status", "Trạng thái"})},
                                        .value = form_.inUse(),
                                        .onChanged = [this](bool on) {
                                            form_.edit().status = on ? 1 : 0;
                                            rebuild();
                                        }}));
    if (form_.inUse()) {
        content_->addWidget(new QLabel(detailText({"printerName", "Tên máy in"})));
        name_ = new QLineEdit(typedName);
        connect(name_, &QLineEdit::textEdited, this, [this] { form_.edit(); });
        content_->addWidget(name_);
        const PrinterType kind = form_.kind();
        const QList<PrinterType> kinds = form_.kindList();
        content_->addWidget(new DropdownTile<PrinterType>(
            {.tile = {.title = detailText({"printerType", "Loại máy in"})},
             .value = kind,
             .items = std::vector<PrinterType>(kinds.begin(), kinds.end()),
             .itemLabel = [kinds](const PrinterType& k) {
                 return QString::number(kinds.indexOf(k) + 1) + ". " + enumTitle(k);
             },
             .onChanged = [this](const PrinterType& k) {
                 if (!form_.chooseKind(k)) {
                     env_.showToastError(detailText({"printerTypeNotSupport", "Loại máy in không được hỗ trợ"}));
                     return;
                 }
                 rebuild();
             }}));
        std::vector<int> sizes;
        if (isSticker(kind)) {
            for (const auto& row : EnumTable<StickerSize>::rows) sizes.push_back(int(row.id));
        } else {
            for (const auto& row : EnumTable<PaperSize>::rows) sizes.push_back(int(row.id));
        }
        std::optional<int> paper;
        if (std::find(sizes.begin(), sizes.end(), int(form_.config().typePaper)) != sizes.end()) {
            paper = int(form_.config().typePaper);
        }
        const bool sticker = isSticker(kind);
        content_->addWidget(new DropdownTile<int>(
            {.tile = {.title = detailText({"pagerSize", "Khổ giấy"})},
             .value = paper,
             .items = sizes,
             .itemLabel = [sticker](const int& id) {
                 static const char* labels[] = {"30 x 50", "30 x 40", "25 x 15", "22 x 76", "40 x 50"};
                 if (sticker) return QString::fromLatin1(labels[std::clamp(id, 1, 5) - 1]);
                 return displayName(*enumFromId<PaperSize>(id));
             },
             .onChanged = [this](const int& id) {
                 form_.edit().typePaper = id;
                 rebuild();
             }}));
        if (needIpAddress(kind)) {
            auto* caption = new QHBoxLayout;
            caption->addWidget(new QLabel(detailText({"ipAddress", "Địa chỉ IP"})));
            caption->addStretch(1);
            auto* paste = detailLink(detailText({"pasteIpAddress", "Dán IP"}));
            connect(paste, &QPushButton::clicked, this, [this] {
                if (!form_.putAddress(QApplication::clipboard()->text())) {
                    env_.showToastError(detailInvalidIp());
                    return;
                }
                rebuild();
            });
            caption->addWidget(paste);
            content_->addLayout(caption);
            auto* box = new QHBoxLayout;
            static const char* hints[] = {"192", "168", "1", "100"};
            for (int i = 0; i < 4; ++i) {
                auto* part = new QLineEdit(form_.addressParts()[std::size_t(i)]);
                part->setPlaceholderText(QString::fromLatin1(hints[i]));
                part->setAlignment(Qt::AlignCenter);
                part->setMaxLength(3);
                part->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,3}")), part));
                part->installEventFilter(this);
                connect(part, &QLineEdit::textEdited, this, [this, i](const QString& t) { onPartChanged(i, t); });
                parts_[std::size_t(i)] = part;
                box->addWidget(part);
                if (i < 3) box->addWidget(new QLabel(QStringLiteral(".")));
            }
            content_->addLayout(box);
            auto* find = detailLink(detailText({"autoFindPrinterIp", "Tự động tìm IP máy in"}));
            connect(find, &QPushButton::clicked, this, [this] {
                [](QPointer<PrinterDetailPage> self) -> QCoro::Task<void> {
                    const auto found = co_await self->env_.scanNetwork(self);
                    if (self && found && self->form_.putAddress(*found)) self->rebuild();
                }(QPointer<PrinterDetailPage>(this));
            });
            content_->addWidget(find);
        } else if (const auto device = PrinterDetailForm::deviceText(form_.config())) {
            auto* row = new QHBoxLayout;
            row->addWidget(detailLink(detailText({"selectDevice", "Chọn thiết bị"})));
            row->addWidget(new QLabel(*device));
            row->addStretch(1);
            content_->addLayout(row);
        }
        if (hasAdvancedConfig(kind)) content_->addWidget(detailLink(detailText({"advancedConfig", "Tùy chỉnh nâng cao"})));
        if (PrinterCutBeepService::isSupportedReceiptPrinter(form_.config())) {
            auto* beep = detailLink(detailText({"customizePrinterCutBeep", "Tùy chỉnh âm thanh cắt giấy"}));
            connect(beep, &QPushButton::clicked, this, [this] { openCutBeepConfig(); });
            content_->addWidget(beep);
        }
    }
    content_->addStretch(1);

    QLayout* bar = bottom_->layout();
    while (QLayoutItem* item = bar->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();  // it may be the widget whose signal runs this
            w->deleteLater();
        }
        delete item;
    }
    CButtonArgs main;
    main.label = mainButtonText();
    bar->addWidget(CButton::custom(
        [this] {
            if (form_.changed()) {
                saveNow(false);
            } else if (form_.inUse()) {
                [](QPointer<PrinterDetailPage> self) -> QCoro::Task<void> {
                    ViewUtils::showLoading(self);
                    const auto failure = co_await self->form_.testPrint();
                    ViewUtils::closeLoading();
                    if (self && failure) self->env_.showToastError(*failure);
                }(QPointer<PrinterDetailPage>(this));
            } else if (Navigator* navigator = Navigator::maybeOf(this)) {
                navigator->pop();
            }
        },
        main));
    if (form_.canTest() && needIpAddress(form_.kind())) {
        CButtonArgs check;
        check.label = detailText({"checkConnection", "Kiểm tra kết nối"});
        bar->addWidget(CButton::custom(
            [this] {
                if (const auto ip = addressOrToast()) env_.checkConnection(this, *ip);
            },
            check));
    }
}

void PrinterDetailPage::onPartChanged(int i, const QString& text) {
    QString value = text;
    bool next = false;
    if (value.contains(QLatin1Char('.'))) {
        value.remove(QLatin1Char('.'));
        parts_[std::size_t(i)]->setText(value);
        next = true;
    } else if (value.size() >= 3) {
        next = true;
    }
    const bool couldTest = form_.canTest();
    const bool wasChanged = form_.changed();
    form_.setAddressPart(i, value);
    if (next) {
        if (i < 3) parts_[std::size_t(i + 1)]->setFocus();
        else parts_[std::size_t(i)]->clearFocus();
    }
    // The bottom bar changes only when the save button or the connection check comes or goes.
    if (couldTest != form_.canTest() || wasChanged != form_.changed()) rebuild();
}

void PrinterDetailPage::openCutBeepConfig() {
    PrinterConfig printer = form_.config();
    if (needIpAddress(form_.kind())) {
        const auto ip = addressOrToast();
        if (!ip) return;
        printer.ipAddress = *ip;
    } else if (!printer.vendorId || !printer.productId) {
        env_.showToastError(detailText({"noUsbDeviceSelected", "Chưa chọn thiết bị USB"}));
        return;
    }
    const ConfigPrinterCutBeepArgs args{printer, PrinterCutBeepConfig()};
    ViewUtils::openPage(
        this, QVariant::fromValue(args),
        [args] { return new ConfigPrinterCutBeepPage(args, ConfigPrinterCutBeepPage::Environment::standard()); },
        QString::fromLatin1(PrinterSetupRoutes::kConfigCutBeep));
}

std::optional<QString> PrinterDetailPage::addressOrToast() {
    const auto ip = form_.ipAddress();
    if (!ip) {
        env_.showToastError(detailInvalidIp());
        if (parts_[0]) parts_[0]->setFocus();
    }
    return ip;
}

bool PrinterDetailPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        for (int i = 1; i < 4; ++i) {
            if (watched == parts_[std::size_t(i)] && parts_[std::size_t(i)]->text().isEmpty()) {
                parts_[std::size_t(i - 1)]->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> PrinterDetailPage::saveNow(bool localOnly) {
    QPointer<PrinterDetailPage> self(this);
    const auto config = form_.validatedForSave(name_ ? name_->text() : QString());
    if (!config) {
        env_.showToastError(detailInvalidIp());
        if (parts_[0]) parts_[0]->setFocus();
        co_return;
    }
    std::optional<PrinterSource> scope;
    if (!localOnly) {
        scope = co_await env_.chooseScope(this);
        if (!self || !scope) co_return;
    }
    ViewUtils::showLoading(this);
    PrinterDetailForm::SaveOutcome outcome = PrinterDetailForm::SaveOutcome::failed;
    try {
        outcome = co_await form_.save(*config, scope);
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{.pushSentry = true});
    }
    ViewUtils::closeLoading();
    if (!self || outcome == PrinterDetailForm::SaveOutcome::failed) co_return;
    env_.showToastSuccess(outcome == PrinterDetailForm::SaveOutcome::saved
                              ? detailText({"saveSuccess", "Lưu thành công"})
                              : detailText({"savedLocallyButSyncFailed",
                                            "Đã lưu trên thiết bị này nhưng chưa đồng bộ lên tài khoản/cửa hàng"}));
    if (form_.inUse()) {
        form_.clearChanged();
        rebuild();
    } else if (Navigator* navigator = Navigator::maybeOf(this)) {
        navigator->pop();
    }
}
