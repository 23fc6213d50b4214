#include "einvoice/e_invoice_pdf_downloader.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryFile>

#include <stdexcept>

EInvoicePdfDownloader::EInvoicePdfDownloader(QList<QByteArray> extraCaCertificates, QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), extraCa_(std::move(extraCaCertificates)) {
    // No cookie jar and no cache: nothing of the shop's session rides along, nothing stays.
    manager_->setCookieJar(nullptr);
}

EInvoicePdfDownloader::~EInvoicePdfDownloader() {
    cancelDownload();
}

void EInvoicePdfDownloader::cancelDownload() {
    if (running_) running_->abort();
}

QCoro::Task<std::shared_ptr<QTemporaryFile>> EInvoicePdfDownloader::download(QUrl url) {
    if (!url.isValid() || url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty() || !url.userInfo().isEmpty()) {
        throw std::invalid_argument("an e-invoice document is fetched over https only");
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    if (!extraCa_.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> authorities = tls.caCertificates();
        for (const QByteArray& pem : extraCa_) authorities += QSslCertificate::fromData(pem);
        tls.setCaCertificates(authorities);
        request.setSslConfiguration(tls);
    }
    auto file = std::make_shared<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/einvoice-XXXXXX.pdf"));
    if (!file->open()) throw std::runtime_error("no temporary file for the e-invoice");
    QNetworkReply* reply = manager_->get(request);
    running_ = reply;
    bool tooBig = false;
    QTemporaryFile* target = file.get();
    // The connection holds no share of the file: the file goes as soon as its holders let go.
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
    file->write(reply->readAll());
    const auto error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (tooBig) throw std::runtime_error("the e-invoice document is too large");
    if (error != QNetworkReply::NoError || status != 200) {
        throw std::runtime_error("the e-invoice document could not be fetched");
    }
    file->flush();
    co_return file;
}
