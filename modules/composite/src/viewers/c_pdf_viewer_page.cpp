#include "composite/viewers/c_pdf_viewer_page.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPdfDocument>
#include <QDebug>
#include <QPdfView>
#include <QPointer>
#include <QStackedLayout>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/text/c_text.h"
#include "common/services/log_utils.h"
#include "resources/s.h"

double PdfxViewerFit::factorForPolicy(CPdfFitPolicy policy, double width, double height) {
    switch (policy) {
    case CPdfFitPolicy::both:
        return 1;
    case CPdfFitPolicy::width: {
        const double f = (width * kAspect) / height;
        return std::isnan(f) ? f : std::max(1.0, f);
    }
    case CPdfFitPolicy::height: {
        const double f = height / (width * kAspect);
        return std::isnan(f) ? f : std::max(1.0, f);
    }
    }
    return 1;
}

PdfxViewerFit PdfxViewerFit::scalesForPolicy(CPdfFitPolicy policy, double width, double height,
                                             double containingScale) {
    const double s = factorForPolicy(policy, width, height);
    return {s * containingScale, s * containingScale, 3 * s * containingScale};
}

bool PdfDownload::looksLikePdf(const QByteArray& head) {
    return head.startsWith("%PDF-");
}

QCoro::Task<std::shared_ptr<QTemporaryFile>> PdfDownload::fetch(
    QNetworkAccessManager* manager, QUrl url, std::shared_ptr<QNetworkReply*> running) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QStringLiteral("https") && scheme != QStringLiteral("http")) ||
        url.host().isEmpty()) {
        throw std::invalid_argument("not a web address of a document");
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A random name in the user's temporary folder, owner-only: nobody can plant or swap it.
    auto file = std::make_shared<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/pdf-XXXXXX.pdf"));
    if (!file->open()) throw std::runtime_error("no temporary file for the document");
    QNetworkReply* reply = manager->get(request);
    if (running) *running = reply;
    bool tooBig = false;
    QTemporaryFile* target = file.get();
    const QMetaObject::Connection reading =
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, target, &tooBig] {
            target->write(reply->readAll());
            if (target->size() > kMaxBytes) {
                tooBig = true;
                reply->abort();
            }
        });
    co_await qCoro(reply).waitForFinished();
    QObject::disconnect(reading);
    if (running) *running = nullptr;
    file->write(reply->readAll());
    const auto error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    reply->deleteLater();
    if (tooBig) throw std::runtime_error("the document is too large");
    if (error != QNetworkReply::NoError || status < 200 || status > 299) {
        throw std::runtime_error("the document could not be fetched");
    }
    if (type.startsWith(QStringLiteral("text/"))) {
        throw std::runtime_error("the answer is a page, not a document");
    }
    file->flush();
    file->seek(0);
    if (!looksLikePdf(file->read(5))) throw std::runtime_error("the answer is no PDF document");
    co_return file;
}

CPDFViewerPage::CPDFViewerPage(QString source, std::optional<QString> title,
                               PDFSourceType sourceType, bool horizontal, CPdfFitPolicy fitPolicy,
                               QWidget* parent)
    : QWidget(parent),
      source_(std::move(source)),
      sourceType_(sourceType),
      horizontal_(horizontal),
      fitPolicy_(fitPolicy),
      running_(std::make_shared<QNetworkReply*>(nullptr)),
      alive_(std::make_shared<bool>(true)) {
    auto* body = new QWidget;
    stack_ = new QStackedLayout(body);

    auto* loading = new QWidget;
    auto* loadingCol = new QVBoxLayout(loading);
    loadingCol->addStretch(1);
    loadingCol->addWidget(new CLoading(S::current().loadingPdf()), 0, Qt::AlignCenter);
    loadingCol->addStretch(1);

    auto* failed = new QWidget;
    auto* failedCol = new QVBoxLayout(failed);
    failedCol->addStretch(1);
    failedCol->addWidget(CText::headline(QStringLiteral("⚠"), {.color = QColor(Qt::red)}), 0,
                         Qt::AlignCenter);
    failedCol->addWidget(CText::body(S::current().cannotLoadPdf()), 0, Qt::AlignCenter);
    failedCol->addWidget(CButton::custom([this] { retry(); }, {.label = S::current().tryAgain(), .shrink = true}),
                         0, Qt::AlignCenter);
    failedCol->addStretch(1);

    viewerHost_ = new QWidget;
    auto* viewerCol = new QVBoxLayout(viewerHost_);
    viewerCol->setContentsMargins(0, 0, 0, 0);

    stack_->addWidget(loading);
    stack_->addWidget(viewerHost_);
    stack_->addWidget(failed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = body,
                                     .appBar = new CAppBar({.title = title.value_or(QString())}),
                                     .backgroundColor = QColor(Qt::white)}));
    if (sourceType_ == PDFSourceType::url) manager_ = new QNetworkAccessManager(this);
    retry();
}

CPDFViewerPage::~CPDFViewerPage() {
    *alive_ = false;
    if (*running_) (*running_)->abort();
}

void CPDFViewerPage::showFromPath(QWidget* context, const QString& path, const QString& title) {
    runGuarded(
        [](QPointer<QWidget> ctx, QWidget* page) -> QCoro::Task<void> {
            co_await ViewUtils::openPageNoRoute(ctx, page);
        }(context, new CPDFViewerPage(path, title, PDFSourceType::path, true, CPdfFitPolicy::both)),
        "CPDFViewerPage.showFromPath");
}

void CPDFViewerPage::setState(State state) {
    state_ = state;
    stack_->setCurrentIndex(state == State::loading ? 0 : state == State::ready ? 1 : 2);
    emit stateChanged(state);
}

void CPDFViewerPage::retry() {
    if (*running_) (*running_)->abort();
    ++generation_;
    setState(State::loading);
    runGuarded(load(), "CPDFViewerPage.load");
}

QCoro::Task<void> CPDFViewerPage::load() {
    const int generation = generation_;
    std::shared_ptr<bool> alive = alive_;
    if (sourceType_ == PDFSourceType::path) {
        showDocument(source_);
        co_return;
    }
    std::shared_ptr<QTemporaryFile> file;
    try {
        file = co_await PdfDownload::fetch(manager_, QUrl(source_), running_);
    } catch (...) {
        if (!*alive) co_return;
        LogUtils::error(QStringLiteral("Error downloading PDF: ") +
                            LogUtils::getMessage(std::current_exception()),
                        {}, {.show = false});
    }
    if (!*alive || generation != generation_) co_return;
    if (!file) {
        setState(State::failed);
        co_return;
    }
    file_ = file;
    showDocument(file_->fileName());
}

void CPDFViewerPage::showDocument(const QString& path) {
    if (document_) {
        document_->deleteLater();
        document_ = nullptr;
    }
    document_ = new QPdfDocument(this);
    if (document_->load(path) != QPdfDocument::Error::None || document_->pageCount() == 0) {
        qDebug() << "PDF load error:" << int(document_->error());
        setState(State::failed);
        return;
    }
    auto* view = new QPdfView;
    view->setDocument(document_);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(fitPolicy_ == CPdfFitPolicy::width ? QPdfView::ZoomMode::FitToWidth
                                                          : QPdfView::ZoomMode::FitInView);
    view->setStyleSheet(QStringLiteral("background: #0A0A0A;"));
    QLayout* col = viewerHost_->layout();
    while (QLayoutItem* item = col->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    col->addWidget(view);
    setState(State::ready);
}
