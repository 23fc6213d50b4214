#include "einvoice/detail_pdf_viewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"

DetailPdfViewer::DetailPdfViewer(std::shared_ptr<QTemporaryFile> file, const QString& title, QWidget* parent)
    : QWidget(parent), file_(std::move(file)) {
    setObjectName(QStringLiteral("DetailPdfViewer"));
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("←"), this);
    back->setFlat(true);
    auto* heading = new QLabel(title, this);
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    bar->addWidget(back);
    bar->addWidget(heading);
    bar->addStretch();
    root->addLayout(bar);
    document_ = new QPdfDocument(this);
    if (file_) document_->load(file_->fileName());
    auto* view = new QPdfView(this);
    view->setDocument(document_);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    root->addWidget(view, 1);
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::maybeOf(this)) navigator->maybePop();
    });
}

DetailPdfViewer::~DetailPdfViewer() {
    if (document_) document_->close();
}
