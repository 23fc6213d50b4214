#include "printer_setup/network_scan_dialog.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"
#include "printer_setup/ipv4_address.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

NetworkScanDialog::NetworkScanDialog(std::shared_ptr<PrinterLanScanner> scanner, QWidget* parent)
    : QWidget(parent), scanner_(std::move(scanner)), list_(new QVBoxLayout), holder_(new QWidget) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(Texts::text({"findPrinter", "Tìm máy in"}));
    title->setStyleSheet(QStringLiteral("font-weight:bold; font-size:18px;"));
    layout->addWidget(title);
    list_->setSpacing(16);
    layout->addLayout(list_);
    layout->addStretch(1);
    new QVBoxLayout(holder_);
    layout->addWidget(holder_);
    setMinimumSize(360, 420);
    startScanning();
}

NetworkScanDialog::~NetworkScanDialog() {
    *alive_ = false;
    scanner_->stop();
}

void NetworkScanDialog::startScanning() {
    if (!*alive_ || scanning_) return;
    found_.clear();
    scanning_ = true;
    render();
    // A rescan needs a scanner that was never stopped; the first scan uses the one given.
    [](QPointer<NetworkScanDialog> self, std::shared_ptr<bool> alive) -> QCoro::Task<void> {
        bool failed = false;
        try {
            co_await self->scanner_->scan([self, alive](const QString& host) {
                if (!*alive || !self || self->found_.contains(host)) return;
                self->found_ << host;
                self->render();
            });
        } catch (...) {
            failed = true;
        }
        if (!*alive || !self) co_return;
        if (failed) ViewUtils::showToastError(Texts::text({"errorHasOccurred", "Đã có lỗi xảy ra"}));
        self->scanning_ = false;
        self->render();
    }(QPointer<NetworkScanDialog>(this), alive_);
}

void NetworkScanDialog::render() {
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();  // it may be the widget whose signal runs this
            w->deleteLater();
        }
        delete item;
    }
    if (found_.isEmpty() && !scanning_) {
        list_->addWidget(new QLabel(Texts::text({"noPrintersFound", "Không tìm thấy máy in"})));
        list_->addWidget(new QLabel(Texts::text({"tryRescanOrEnterManually", "Thử nút Quét lại hoặc nhập IP thủ công"})));
    }
    for (const QString& host : found_) {
        auto* row = new QPushButton(QStringLiteral("🖨  ") + host);
        row->setFlat(true);
        row->setStyleSheet(QStringLiteral("text-align:left; font-weight:bold;"));
        connect(row, &QPushButton::clicked, this, [this, host] {
            const auto address = Ipv4Address::parse(host);
            if (!address || !address->isLanDestination()) {
                ViewUtils::showToastError(Texts::text({"invalidIpAddress", "Địa chỉ IP không hợp lệ"}));
                return;
            }
            emit chosen(host);
        });
        list_->addWidget(row);
    }
    if (rescan_) {
        // The button may be the one whose tap runs this: out of the layout now, deleted later.
        rescan_->hide();
        rescan_->parentWidget()->layout()->removeWidget(rescan_);
        rescan_->deleteLater();
    }
    CButtonArgs args;
    args.label = Texts::text({"rescan", "Quét lại"});
    args.enabled = !scanning_;
    args.isLoading = scanning_;
    rescan_ = CButton::custom(
        [this] {
            scanner_ = std::make_shared<PrinterLanScanner>();
            startScanning();
        },
        args);
    holder_->layout()->addWidget(rescan_);
}

QCoro::Task<std::optional<QString>> NetworkScanDialog::show(QWidget* context) {
    auto* dialog = new NetworkScanDialog(std::make_shared<PrinterLanScanner>());
    connect(dialog, &NetworkScanDialog::chosen, dialog, [dialog](const QString& host) {
        if (Navigator* navigator = Navigator::maybeOf(dialog)) navigator->pop(QVariant(host));
    });
    ViewUtils::OpenPageArgs args;
    args.canDismiss = true;
    const QVariant result = co_await ViewUtils::openPageAsDialog(context, dialog, args);
    if (result.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return result.toString();
}
