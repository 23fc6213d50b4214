#include "printing/widgets/preview_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/enums/permission.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "data/entities/order/order.h"
#include "data/entities/printer/printer_config.h"
#include "printing/image/print_image_renderer.h"
#include "printing/image/print_preview_image.h"
#include "printing/image/print_widget_builder.h"
#include "printing/model/print_data.h"
#include "printing/print_template/tools/create_print_data.h"
#include "printing/printing/printing.h"
#include "printing/printing/printing_environment.h"
#include "resources/s.h"

// ---------------------------------------------------------------------------------------------
// The printout view

PrintPreviewView::PrintPreviewView(PrintBlockPtr root, std::int64_t typePaper, QWidget* parent)
    : QWidget(parent) {
    if (root) image_ = PrintImageRenderer::render(*root, PrintCanvas::forReceipt(typePaper));
}

PrintPreviewView::PrintPreviewView(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {}

QSize PrintPreviewView::sizeHint() const {
    if (image_.isNull() || image_.width() == 0) return {kWidth, 0};
    return {kWidth, int(double(image_.height()) * kWidth / image_.width() + 0.5)};
}

void PrintPreviewView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(QPoint(0, 0), sizeHint()), image_);
}

// ---------------------------------------------------------------------------------------------
// The page

PreviewPage::PreviewPage(QWidget* content, QWidget* footer, std::optional<QString> title,
                         std::vector<CAppBarElement*> actions, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("printPreviewPage"));
    CAppBarFields bar;
    bar.title = title.value_or(S::current().preview());
    bar.actions = std::move(actions);

    auto* body = new QWidget;
    body->setAttribute(Qt::WA_StyledBackground, true);
    body->setStyleSheet(QStringLiteral("background: white;"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* paper = new QWidget;
    auto* paperColumn = new QVBoxLayout(paper);
    paperColumn->setContentsMargins(0, 20, 0, 20);
    if (content) {
        content->setFixedWidth(PrintPreviewView::kWidth);
        paperColumn->addWidget(content, 0, Qt::AlignHCenter | Qt::AlignTop);
    }
    paperColumn->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("printPreviewScroll"));
    scroll->setWidget(paper);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(scroll, 1);
    if (footer) column->addWidget(footer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = body, .appBar = new CAppBar(std::move(bar))}));
}

QCoro::Task<QVariant> PreviewPage::show(QWidget* context, QWidget* content, QWidget* footer,
                                        std::optional<QString> title,
                                        std::vector<CAppBarElement*> actions) {
    auto* page = new PreviewPage(content, footer, std::move(title), std::move(actions));
    const QVariant result = co_await ViewUtils::openPageNoRoute(context, page);
    co_return result;
}

// ---------------------------------------------------------------------------------------------
// The previews

namespace {

QWidget* previewOf(const PrintData& data, const std::optional<ConfigMap>& customConfigs) {
    return new PrintPreviewView(PrintPreviewImage::ofData(data, customConfigs ? &*customConfigs : nullptr));
}

QCoro::Task<void> previewPrint(PrintData data, TypePrint actionPrint) {
    if (actionPrint == TypePrint::provisional &&
        !PermissionExt::checkAndNoti(Permission::printTemporaryBill)) {
        co_return;
    }
    // The queue shows its own toast; the result is not needed here.
    co_await Printing::i().printDirect(std::move(data));
}

QCoro::Task<std::optional<QByteArray>> previewImage(PrintData data) {
    const std::optional<PrinterConfig> bill = PrintingEnvironment::standard().printerByIdSetting(0);
    if (!bill) co_return std::nullopt;
    const PrintImageJob job = co_await PrintImageRenderer::receiptJob(data, *bill);
    co_return job.png;
}

}  // namespace

namespace PrintPreviews {

QCoro::Task<void> openPreview(QWidget* context, Order order, TypePrint actionPrint,
                              std::optional<ConfigMap> customConfigs, FooterBuilder footerBuilder,
                              std::optional<QString> title) {
    try {
        CreatePrintDataOptions options;
        const PrintData data = createPrintData(order, actionPrint, options);
        QPointer<QWidget> alive(context);
        QWidget* view = previewOf(data, customConfigs);
        if (!alive) {
            delete view;
            co_return;
        }
        QWidget* footer = nullptr;
        if (footerBuilder) {
            footer = footerBuilder([data, actionPrint] { return previewPrint(data, actionPrint); },
                                   [data] { return previewImage(data); });
        }
        co_await PreviewPage::show(context, view, footer, std::move(title));
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
    }
}

QCoro::Task<void> openPreviewDirect(QWidget* context, PrintData data, std::vector<CAppBarElement*> actions) {
    try {
        QPointer<QWidget> alive(context);
        QWidget* view = previewOf(data, std::nullopt);
        if (!alive) {
            delete view;
            co_return;
        }
        co_await PreviewPage::show(context, view, nullptr, std::nullopt, std::move(actions));
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
    }
}

QWidget* getPreviewWidgets(const Order& order, TypePrint typePrint, const std::optional<ConfigMap>& customConfigs) {
    return new PrintPreviewView(
        PrintPreviewImage::ofOrder(order, typePrint, customConfigs ? &*customConfigs : nullptr));
}

}  // namespace PrintPreviews
