#pragma once

#include <QWidget>

#include <memory>

class QPdfDocument;
class QTemporaryFile;

// A PDF document shown page by page with its title bar. It holds the file, so a temporary
// file goes when the viewer does.
class DetailPdfViewer : public QWidget {
public:
    DetailPdfViewer(std::shared_ptr<QTemporaryFile> file, const QString& title, QWidget* parent = nullptr);
    ~DetailPdfViewer() override;

    QPdfDocument* document() const { return document_; }

private:
    std::shared_ptr<QTemporaryFile> file_;
    QPdfDocument* document_ = nullptr;
};
