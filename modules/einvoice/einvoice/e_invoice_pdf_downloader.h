#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryFile;

namespace QCoro {
template <typename T>
class Task;
}

// Fetches an e-invoice's PDF from the address the server gave. The address is outside input
// and the document host is not the shop's server, so: https only, never the sign-in token or
// any other credential, at most kMaxBytes, and the bytes go to a private temporary file that is
// deleted when its last holder lets it go (the buyer's data is not left on the device).
class EInvoicePdfDownloader : public QObject {
public:
    static constexpr qint64 kMaxBytes = 20 * 1024 * 1024;

    explicit EInvoicePdfDownloader(QList<QByteArray> extraCaCertificates = {}, QObject* parent = nullptr);
    ~EInvoicePdfDownloader() override;

    // Throws std::invalid_argument for an address that is not https, std::runtime_error for a
    // failed, cut, oversized or cancelled download.
    QCoro::Task<std::shared_ptr<QTemporaryFile>> download(QUrl url);
    void cancelDownload();

private:
    QNetworkAccessManager* manager_ = nullptr;
    QList<QByteArray> extraCa_;
    QPointer<QNetworkReply> running_;
};
