#include "einvoice/e_invoice_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "domain/e_invoice/report_use_case.h"
#include "einvoice/detail_pdf_viewer.h"
#include "einvoice/e_invoice_pdf_downloader.h"
#include "network/network_settings.h"
#include "resources/s.h"

using namespace EInvoiceEvents;
using einvoice_list::EInvoiceState;

namespace {

// "HH:mm dd/MM"; an empty time shows nothing and a text that is no date shows as it is.
QString eInvoiceCardTime(const QString& text) {
    if (text.isEmpty()) return {};
    QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid()) time = QDateTime::fromString(text, Qt::ISODate);
    return time.isValid() ? time.toString(QStringLiteral("HH:mm dd/MM")) : text;
}

QString eInvoiceMoney(double amount) {
    return QLocale(QLocale::Vietnamese).toString(amount, 'f', 0);
}

struct EInvoiceBadge {
    QString text;
    const char* foreground;
    const char* background;
};

EInvoiceBadge eInvoiceBadgeOf(const EInvoiceOrderDto& row) {
    const S s = S::current();
    if (row.status == 2 || row.status == 5) return {s.cancelled(), "#838384", "#EBEBEB"};
    if (row.status == 8) return {QStringLiteral("Đã gộp"), "#838384", "#EBEBEB"};
    const EInvoiceStatus status = EInvoiceStatusExt::fromValue(row.eInvoiceStatus);
    const QString name = EInvoiceStatusExt::name(status);
    switch (status) {
    case EInvoiceStatus::issued: return {name, "#448EF6", "#EBF8FF"};
    case EInvoiceStatus::notIssued: return {name, "#F76262", "#FFEBEC"};
    case EInvoiceStatus::issueError: return {name, "#F76262", "#FFF6F1"};
    case EInvoiceStatus::draftIssued: return {name, "#FFA938", "#FFF3EB"};
    default: return {name, "#838384", "#EBEBEB"};
    }
}

}  // namespace

EInvoicePage::EInvoicePage(QWidget* parent)
    : EInvoicePage(EInvoiceEnvironment::standard(), CommonFunc::getShopId().value_or(0), parent) {}

EInvoicePage::EInvoicePage(EInvoiceEnvironment environment, std::int64_t shopId, QWidget* parent) : QWidget(parent) {
    const S s = S::current();
    setObjectName(QStringLiteral("EInvoicePage"));
    bloc_ = new EInvoiceBloc(std::move(environment), shopId, this);
    auto* root = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Hóa đơn điện tử"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    header->addWidget(title);
    header->addStretch();
    quota_ = new QLabel(this);
    quota_->setObjectName(QStringLiteral("EInvoiceQuota"));
    header->addWidget(quota_);
    root->addLayout(header);

    auto* dates = new QHBoxLayout;
    auto* prev = new QPushButton(QStringLiteral("‹"), this);
    auto* next = new QPushButton(QStringLiteral("›"), this);
    period_ = new QLabel(this);
    dates->addWidget(prev);
    dates->addWidget(period_);
    dates->addWidget(next);
    dates->addStretch();
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("Tìm mã đơn"));
    dates->addWidget(search_);
    sort_ = new QComboBox(this);
    for (SortField field : {SortField::paymentCompletionTime, SortField::grandTotal, SortField::code}) {
        sort_->addItem(SortFieldExt::name(field) + QStringLiteral(" ↓"), QVariantList{int(field), int(SortDirection::desc)});
        sort_->addItem(SortFieldExt::name(field) + QStringLiteral(" ↑"), QVariantList{int(field), int(SortDirection::asc)});
    }
    dates->addWidget(sort_);
    root->addLayout(dates);

    auto* chipRow = new QHBoxLayout;
    chips_ = new QButtonGroup(this);
    for (EInvoiceStatus status : {EInvoiceStatus::all, EInvoiceStatus::notIssued, EInvoiceStatus::issued,
                                  EInvoiceStatus::issueError, EInvoiceStatus::draftIssued, EInvoiceStatus::issueLater,
                                  EInvoiceStatus::issuing}) {
        auto* chip = new QPushButton(EInvoiceStatusExt::name(status), this);
        chip->setCheckable(true);
        chips_->addButton(chip, int(status));
        chipRow->addWidget(chip);
    }
    chipRow->addStretch();
    root->addLayout(chipRow);

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    listHost_ = new QWidget(scroll_);
    list_ = new QVBoxLayout(listHost_);
    list_->setAlignment(Qt::AlignTop);
    scroll_->setWidget(listHost_);
    root->addWidget(scroll_, 1);

    auto* footer = new QHBoxLayout;
    selectAll_ = new QCheckBox(QStringLiteral("Chọn tất cả"), this);
    summary_ = new QLabel(this);
    publish_ = new QPushButton(s.issue(), this);
    publish_->setObjectName(QStringLiteral("EInvoicePublishButton"));
    auto* issueAll = new QPushButton(s.issueAll(), this);
    footer->addWidget(selectAll_);
    footer->addWidget(summary_);
    footer->addStretch();
    footer->addWidget(issueAll);
    footer->addWidget(publish_);
    root->addLayout(footer);

    connect(prev, &QPushButton::clicked, this, [this] {
        bloc_->add(EInvoiceDateFilterChanged{bloc_->state().dateOption.toPrev()});
    });
    connect(next, &QPushButton::clicked, this, [this] {
        bloc_->add(EInvoiceDateFilterChanged{bloc_->state().dateOption.toNext()});
    });
    connect(search_, &QLineEdit::returnPressed, this, [this] { bloc_->add(EInvoiceSearchChanged{search_->text().trimmed()}); });
    connect(sort_, &QComboBox::activated, this, [this](int index) {
        const QVariantList choice = sort_->itemData(index).toList();
        bloc_->add(EInvoiceSortChanged{SortField(choice[0].toInt()), SortDirection(choice[1].toInt())});
    });
    connect(chips_, &QButtonGroup::idClicked, this, [this](int id) { bloc_->add(EInvoiceFilterChanged{EInvoiceStatus(id)}); });
    connect(selectAll_, &QCheckBox::clicked, this, [this](bool on) {
        QList<QString> ids;
        for (const EInvoiceOrderDto& row : bloc_->state().orders) ids.append(row.id);
        bloc_->add(EInvoiceOrderSelectedAll{ids, on});
    });
    connect(publish_, &QPushButton::clicked, this, [this] {
        if (bloc_->state().selectedOrderIds.isEmpty()) return;
        QPointer<EInvoicePage> self(this);
        runGuarded([](QPointer<EInvoicePage> page) -> QCoro::Task<void> {
            ViewUtils::ConfirmDialogArgs args;
            args.message = QStringLiteral("Phát hành hóa đơn cho %1 đơn đã chọn?").arg(page->bloc_->state().selectedOrderIds.size());
            const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(page, args);
            if (page && answer.value_or(false)) page->bloc_->add(EInvoicePublishRequested{false});
        }(self));
    });
    connect(issueAll, &QPushButton::clicked, this, [this] {
        QPointer<EInvoicePage> self(this);
        runGuarded([](QPointer<EInvoicePage> page) -> QCoro::Task<void> {
            const EInvoiceDateRange range = page->bloc_->state().dateOption;
            ViewUtils::ConfirmDialogArgs args;
            args.message = QStringLiteral("Phát hành hóa đơn cho tất cả đơn từ %1 đến %2?")
                               .arg(range.start.toString(QStringLiteral("dd/MM/yyyy")),
                                    range.end.toString(QStringLiteral("dd/MM/yyyy")));
            const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(page, args);
            if (page && answer.value_or(false)) page->bloc_->add(EInvoicePublishAllRequested{false});
        }(self));
    });
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const EInvoiceState& state = bloc_->state();
        if (value > 0 && value == scroll_->verticalScrollBar()->maximum() && !state.isReachMax && !state.isInitializing) {
            bloc_->add(EInvoiceLoadMoreRequested{});
        }
    });

    bloc_->listen(this, [this](const EInvoiceState& state) { render(state); });
    bloc_->add(EInvoiceInitialized{});
    render(bloc_->state());
}

EInvoicePage::~EInvoicePage() {
    if (bloc_) bloc_->close();
}

QWidget* EInvoicePage::card(const EInvoiceOrderDto& row, const EInvoiceState& state) {
    const S s = S::current();
    const bool selected = state.selectedOrderIds.contains(row.id);
    const bool selectable = EInvoiceBloc::isSelectable(row, state.selectedStatusFilter);
    auto* frame = new QFrame(listHost_);
    frame->setObjectName(QStringLiteral("EInvoiceItemCard"));
    frame->setStyleSheet(selected ? QStringLiteral("#EInvoiceItemCard { border: 1px solid #FF8832; background: #FFFBF8; border-radius: 8px; }")
                                  : QStringLiteral("#EInvoiceItemCard { border: 1px solid #E0E0E0; background: white; border-radius: 8px; }"));
    auto* layout = new QVBoxLayout(frame);
    auto* head = new QHBoxLayout;
    if (selectable) {
        auto* box = new QCheckBox(frame);
        box->setChecked(selected);
        connect(box, &QCheckBox::clicked, this, [this, id = row.id, selected] {
            bloc_->add(EInvoiceOrderSelected{id, !selected});
        });
        head->addWidget(box);
    }
    auto* code = new QLabel(QStringLiteral("<b>%1</b> <span style='color:#838384'>%2</span>").arg(row.code.toHtmlEscaped(), row.channelName.toHtmlEscaped()), frame);
    head->addWidget(code);
    head->addStretch();
    const EInvoiceBadge badge = eInvoiceBadgeOf(row);
    auto* pill = new QLabel(badge.text, frame);
    pill->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 2px 8px;")
                            .arg(QLatin1String(badge.foreground), QLatin1String(badge.background)));
    head->addWidget(pill);
    if (row.eInvoiceStatus == 1 && row.eInvoice) {
        const QString published = row.eInvoice->data.mttInfo.invoicePublishDate.value_or(QString());
        head->addWidget(new QLabel(eInvoiceCardTime(published.isEmpty() ? row.eInvoice->createdAt : published), frame));
    }
    layout->addLayout(head);
    QString buyer = row.eInvoice ? row.eInvoice->customer.customerName.value_or(QString()) : QString();
    if (buyer.isEmpty()) buyer = row.customerName;
    if (buyer.isEmpty()) buyer = s.retailCustomer();
    QString phone = row.eInvoice ? row.eInvoice->customer.customerPhoneNumber.value_or(QString()) : QString();
    if (phone.isEmpty()) phone = row.customerPhoneNumber;
    layout->addWidget(new QLabel(QStringLiteral("%1 · %2").arg(buyer, row.assetName), frame));
    layout->addWidget(new QLabel(QStringLiteral("%1 · %2").arg(phone, eInvoiceCardTime(row.paymentCompletionTime)), frame));
    layout->addWidget(new QLabel(s.totalAmount() + QStringLiteral(": ") + eInvoiceMoney(row.grandTotal), frame));
    if (row.eInvoice && !row.eInvoice->data.errorDescription.isEmpty()) {
        auto* error = new QLabel(s.errorCode() + QStringLiteral(": ") + row.eInvoice->data.errorDescription +
                                     QStringLiteral(" (") + row.eInvoice->updatedAt + QStringLiteral(")"),
                                 frame);
        error->setStyleSheet(QStringLiteral("color: #F76262;"));
        error->setWordWrap(true);
        layout->addWidget(error);
    }
    auto* open = new QPushButton(QStringLiteral("Chi tiết"), frame);
    open->setFlat(true);
    connect(open, &QPushButton::clicked, this, [this, row] { openDetail(row); });
    layout->addWidget(open, 0, Qt::AlignRight);
    return frame;
}

void EInvoicePage::openDetail(const EInvoiceOrderDto& row) {
    if (Navigator* navigator = Navigator::maybeOf(this)) {
        navigator->openNamed(QString::fromLatin1(EinvoiceRoutes::kDetail), QVariant::fromValue(DetailEInvoicePageArgs{row}));
    }
}

void EInvoicePage::render(const EInvoiceState& state) {
    const S s = S::current();
    period_->setText(state.dateOption.start == state.dateOption.end
                         ? state.dateOption.start.toString(QStringLiteral("dd/MM/yyyy"))
                         : state.dateOption.start.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                               state.dateOption.end.toString(QStringLiteral("dd/MM/yyyy")));
    if (QAbstractButton* chip = chips_->button(int(state.selectedStatusFilter))) chip->setChecked(true);
    quota_->setVisible(state.showEInvoiceQuota);
    quota_->setText(state.isLoadingEInvoiceBalance ? QStringLiteral("Số hóa đơn còn lại: …")
                    : state.eInvoiceBalance        ? QStringLiteral("Số hóa đơn còn lại: %1").arg(*state.eInvoiceBalance)
                                                   : QStringLiteral("Số hóa đơn còn lại: --"));
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    if (state.isInitializing) {
        for (int i = 0; i < 3; ++i) list_->addWidget(card(EInvoiceOrderDto::fake(), state));
    } else if (state.loadFailed && state.orders.isEmpty()) {
        auto* error = new QLabel(s.errorDefault(), listHost_);
        error->setObjectName(QStringLiteral("EInvoiceLoadError"));
        list_->addWidget(error, 0, Qt::AlignHCenter);
        auto* retry = new QPushButton(QStringLiteral("Thử lại"), listHost_);
        connect(retry, &QPushButton::clicked, this, [this] { bloc_->add(EInvoiceRefreshRequested{}); });
        list_->addWidget(retry, 0, Qt::AlignHCenter);
    } else if (state.orders.isEmpty()) {
        list_->addWidget(new QLabel(QStringLiteral("Không có đơn hàng"), listHost_), 0, Qt::AlignHCenter);
    } else {
        for (const EInvoiceOrderDto& row : state.orders) list_->addWidget(card(row, state));
        if (state.loadFailed) {
            auto* retry = new QPushButton(QStringLiteral("Thử lại"), listHost_);
            connect(retry, &QPushButton::clicked, this, [this] { bloc_->add(EInvoiceLoadMoreRequested{}); });
            list_->addWidget(retry, 0, Qt::AlignHCenter);
        }
    }
    summary_->setText(QStringLiteral("Đã chọn %1 · %2").arg(state.selectedOrderIds.size()).arg(eInvoiceMoney(state.selectedGrandTotal())));
    publish_->setEnabled(!state.selectedOrderIds.isEmpty());
    selectAll_->setChecked(!state.orders.isEmpty() && state.selectedOrders().size() == state.orders.size());
}

DetailEInvoicePage::DetailEInvoicePage(DetailEInvoicePageArgs args, QWidget* parent)
    : DetailEInvoicePage(
          std::move(args),
          [](const EInvoiceOrderDto& row) {
              return ServiceLocator::instance().get<ReportUseCase>()->getEInvoicePdf(
                  row.eInvoice ? row.eInvoice->externalAppIdentifyId : 0, row.id, std::nullopt);
          },
          std::make_shared<EInvoicePdfDownloader>(NetworkSettings::load().extraCaCertificates), parent) {}

DetailEInvoicePage::DetailEInvoicePage(DetailEInvoicePageArgs args,
                                       std::function<QCoro::Task<QString>(const EInvoiceOrderDto&)> pdfUrl,
                                       std::shared_ptr<EInvoicePdfDownloader> downloader, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), askPdfUrl_(std::move(pdfUrl)), downloader_(std::move(downloader)) {
    setObjectName(QStringLiteral("DetailEInvoicePage"));
    if (args_.order.eInvoice) pdfUrl_ = args_.order.eInvoice->pdfUrl;
    body_ = new QVBoxLayout(this);
    const EInvoiceOrderDto& row = args_.order;
    auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(row.code.toHtmlEscaped()), this);
    body_->addWidget(title);
    if (row.eInvoice) {
        body_->addWidget(new QLabel(QStringLiteral("Số hóa đơn: %1").arg(row.eInvoice->data.mttInfo.invoiceNo), this));
        body_->addWidget(new QLabel(QStringLiteral("Mã CQT: %1").arg(row.eInvoice->data.mttInfo.taxAuthorityCode), this));
        body_->addWidget(new QLabel(QStringLiteral("Mã tra cứu: %1").arg(row.eInvoice->searchKey), this));
    }
    status_ = new QLabel(QStringLiteral("Đang tải hóa đơn…"), this);
    body_->addWidget(status_);
    QPointer<DetailEInvoicePage> self(this);
    runGuarded([](QPointer<DetailEInvoicePage> page) -> QCoro::Task<void> {
        if (page) co_await page->loadPdf();
    }(self));
}

DetailEInvoicePage::~DetailEInvoicePage() {
    closed_ = true;
    if (downloader_) downloader_->cancelDownload();
}

QCoro::Task<void> DetailEInvoicePage::loadPdf() {
    QPointer<DetailEInvoicePage> self(this);
    std::shared_ptr<EInvoicePdfDownloader> downloader = downloader_;
    try {
        if (pdfUrl_.isEmpty() && askPdfUrl_) {
            const QString asked = co_await askPdfUrl_(args_.order);
            if (!self) co_return;
            pdfUrl_ = asked;
        }
        std::shared_ptr<QTemporaryFile> file = co_await downloader->download(QUrl(pdfUrl_));
        if (!self || closed_) co_return;
        status_->hide();
        body_->addWidget(new DetailPdfViewer(std::move(file), QStringLiteral("Hóa đơn điện tử"), this), 1);
    } catch (...) {
        if (!self) co_return;
        status_->setText(S::current().errorDefault());
        LogUtils::error(std::current_exception());
    }
}

std::optional<RouteSpec> EinvoiceRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kEInvoice)) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new EInvoicePage(); }, false};
    }
    if (settings.name == QLatin1String(kDetail)) {
        if (settings.arguments.metaType() != QMetaType::fromType<DetailEInvoicePageArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new DetailEInvoicePage(route.arguments.value<DetailEInvoicePageArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
