#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

#include "composite/viewers/pdf_viewer_fit.h"

namespace QCoro {
template <typename T>
class Task;
}
class QNetworkAccessManager;
class QNetworkReply;
class QPdfDocument;
class QStackedLayout;
class QTemporaryFile;

enum class PDFSourceType { path, url };

// A fetched PDF: an unpredictably named temporary file, readable only by this user, removed
// when the last holder lets go. Only an answer that is a PDF is kept: status 2xx, no text or
// HTML content type, and a body that starts with "%PDF-". An error page served with status 200
// is refused like any other failure.
class PdfDownload {
public:
    static constexpr qint64 kMaxBytes = 50 * 1024 * 1024;
    // Throws on any failure (the reason in the message); the manager is the caller's.
    static QCoro::Task<std::shared_ptr<QTemporaryFile>> fetch(QNetworkAccessManager* manager,
                                                              QUrl url,
                                                              std::shared_ptr<QNetworkReply*> running);
    static bool looksLikePdf(const QByteArray& head);
};

// Shows a PDF from a local file or from a web address (downloaded first), with loading, error
// and retry states. Leaving the page cancels a running download.
class CPDFViewerPage : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, ready, failed };

    CPDFViewerPage(QString source, std::optional<QString> title = std::nullopt,
                   PDFSourceType sourceType = PDFSourceType::path, bool horizontal = true,
                   CPdfFitPolicy fitPolicy = CPdfFitPolicy::both, QWidget* parent = nullptr);
    ~CPDFViewerPage() override;

    // Opens the page for a local file, as a plain page or a dialog by the window's size.
    static void showFromPath(QWidget* context, const QString& path, const QString& title);

    State state() const { return state_; }
    QPdfDocument* document() const { return document_; }
    // Starts getting the file again (the error view's "Thử lại").
    void retry();

signals:
    void stateChanged(CPDFViewerPage::State state);

private:
    QCoro::Task<void> load();
    void setState(State state);
    void showDocument(const QString& path);

    QString source_;
    PDFSourceType sourceType_;
    bool horizontal_;
    CPdfFitPolicy fitPolicy_;
    State state_ = State::loading;
    QStackedLayout* stack_ = nullptr;
    QWidget* viewerHost_ = nullptr;
    QPdfDocument* document_ = nullptr;
    QNetworkAccessManager* manager_ = nullptr;
    std::shared_ptr<QNetworkReply*> running_;
    std::shared_ptr<QTemporaryFile> file_;
    std::shared_ptr<bool> alive_;
    int generation_ = 0;
};
