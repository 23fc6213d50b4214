#include "local_cloud/local_cloud.h"

#include "local_cloud/server_certificate.h"

#include <QDir>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace local_cloud {
namespace {

// "GET", "POST", ... from the enumerator's name ("Get", "Post", ...).
QString cloudMethodName(QHttpServerRequest::Method method) {
    const char* name = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return name ? QString::fromLatin1(name).toUpper() : QStringLiteral("OTHER");
}

std::optional<Json> cloudReadJsonFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    Json json = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (json.is_discarded()) {
        if (error) *error = QStringLiteral("%1 is no JSON").arg(path);
        return std::nullopt;
    }
    return json;
}

}  // namespace

QByteArray CloudRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

Json CloudRequest::json() const {
    return Json::parse(body.toStdString(), nullptr, false);
}

CloudAnswer CloudAnswer::ok(Json data) {
    Json body = Json::object();
    body["status"] = "success";
    body["error_code"] = 0;
    body["msg"] = "";
    body["data"] = std::move(data);
    return {200, std::move(body)};
}

CloudAnswer CloudAnswer::error(int status, std::int64_t errorCode, const QString& message) {
    Json body = Json::object();
    body["status"] = "error";
    body["error_code"] = errorCode;
    body["msg"] = message.toStdString();
    body["data"] = nullptr;
    return {status, std::move(body)};
}

LocalCloud::LocalCloud(Options options) : options_(std::move(options)) {
    addShopOptionsEndpoints(*this);
    addReservationEndpoints(*this);
    addShopBranchEndpoints(*this);
    addSaleChannelEndpoints(*this);
    addSignInEndpoints(*this);
    addTablesEndpoints(*this);
    addShopSettingsEndpoints(*this);
    addDevicesEndpoints(*this);
    addPrintingEndpoints(*this);
    addFundsEndpoints(*this);
    addStaffEndpoints(*this);
    addCatalogueEndpoints(*this);
    addCatalogueWriteEndpoints(*this);
    addShiftEndpoints(*this);
    addRegisterEndpoints(*this);
    addLocationEndpoints(*this);
    addOrderEndpoints(*this);
    addOrderRecordEndpoints(*this);
    addPromotionEndpoints(*this);
    addCustomerEndpoints(*this);
    addUpdateEndpoints(*this);
    addSystemClockEndpoints(*this);
    addSystemEndpoints(*this);
    addPeripheralEndpoints(*this);
    addPaymentGatewayEndpoints(*this);
    addPrepaidCardEndpoints(*this);
    addAccountEndpoints(*this);
    addCommissionEndpoints(*this);
    addPushEndpoints(*this);
    addOrderStatusEndpoints(*this);
    addEInvoiceEndpoints(*this);
    addCashBookEndpoints(*this);
    addChannelEndpoints(*this);
    addExternalOrderEndpoints(*this);
    addPaymentGatewayMoreEndpoints(*this);
    addDeliveryEndpoints(*this);
}

LocalCloud::~LocalCloud() = default;

bool LocalCloud::start(QString* error) {
    if (!options_.address.isLoopback()) {
        if (error) *error = QStringLiteral("local_cloud listens on loopback addresses only");
        return false;
    }
    if (!loadFixtures(error)) return false;
    const bool tls = options_.certificate != nullptr;
    if (tls) {
        sslSetup(QSslCertificate(options_.certificate->certificatePem, QSsl::Pem),
                 QSslKey(options_.certificate->privateKeyPem, QSsl::Ec, QSsl::Pem));
    }
    port_ = listen(options_.address, options_.port);
    if (port_ == 0) {
        if (error) *error = QStringLiteral("cannot listen on port %1").arg(options_.port);
        return false;
    }
    baseUrl_ = QStringLiteral("%1://127.0.0.1:%2")
                   .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
                   .arg(port_);
    return true;
}

QString LocalCloud::fixturesDir() const {
    return options_.fixturesDir.isEmpty() ? QStringLiteral(LOCAL_CLOUD_FIXTURES_DIR)
                                          : options_.fixturesDir;
}

bool LocalCloud::loadFixtures(QString* error) {
    const QString dir = fixturesDir();
    const std::optional<Json> shop = cloudReadJsonFile(QDir(dir).filePath("demo_shop.json"), error);
    if (!shop) return false;
    demoShopId_ = shop->value("shop_id", std::int64_t(0));
    const std::optional<Json> options =
        cloudReadJsonFile(QDir(dir).filePath("shop_options.json"), error);
    if (!options) return false;
    shopOptions_[demoShopId_] = *options;
    // A fixture folder without sign-in data serves no accounts.
    const QString accounts = QDir(dir).filePath("accounts.json");
    signIn_ = Json::object();
    if (QFile::exists(accounts)) {
        const std::optional<Json> signIn = cloudReadJsonFile(accounts, error);
        if (!signIn) return false;
        signIn_ = *signIn;
    }
    return true;
}

std::vector<CloudRequest> LocalCloud::requestsTo(const QString& path) const {
    std::vector<CloudRequest> out;
    for (const CloudRequest& request : requests_) {
        if (request.path == path) out.push_back(request);
    }
    return out;
}

void LocalCloud::failNext(const QString& path, CloudFault fault, int times) {
    for (int i = 0; i < times; ++i) faults_[path].push_back(fault);
}

Json LocalCloud::shopOptions(std::int64_t shopId) const {
    const auto it = shopOptions_.find(shopId);
    return it == shopOptions_.end() ? Json() : it->second;
}

void LocalCloud::setShopOptions(std::int64_t shopId, Json options) {
    shopOptions_[shopId] = std::move(options);
}

QString LocalCloud::routePattern(const QString& path) {
    QStringList segments = path.split(QLatin1Char('/'));
    for (QString& segment : segments) {
        bool number = false;
        segment.toLongLong(&number);
        if (number) segment = QStringLiteral("{id}");
    }
    return segments.join(QLatin1Char('/'));
}

std::optional<std::int64_t> CloudRequest::pathId() const {
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        bool number = false;
        const qint64 id = segment.toLongLong(&number);
        if (number) return id;
    }
    return std::nullopt;
}

void LocalCloud::route(const QString& method, const QString& path, Handler handler) {
    routes_[{method, path}] = std::move(handler);
}

LocalCloud::Handler LocalCloud::routeOf(const QString& method, const QString& path) const {
    const auto it = routes_.find({method, path});
    return it == routes_.end() ? Handler() : it->second;
}

CloudAnswer CloudAnswer::raw(QByteArray body, QByteArray contentType) {
    CloudAnswer answer;
    answer.rawBody = std::move(body);
    answer.contentType = std::move(contentType);
    return answer;
}

void LocalCloud::respond(QHttpServerResponder& responder, const CloudAnswer& answer) {
    if (!answer.contentType.isEmpty()) {
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
        responder.writeHeader("Content-Type", answer.contentType);
        responder.writeHeader("Content-Length", QByteArray::number(answer.rawBody.size()));
        responder.writeBody(answer.rawBody);
        return;
    }
    const QByteArray body = QByteArray::fromStdString(
        answer.body.dump(-1, ' ', false, Json::error_handler_t::replace));
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
    responder.writeHeader("Content-Type", "application/json");
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    responder.writeBody(body);
}

bool LocalCloud::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    CloudRequest recorded;
    recorded.method = cloudMethodName(request.method());
    recorded.path = request.url().path();
    recorded.query = request.query();
    recorded.headers = request.headers();
    recorded.body = request.body();
    requests_.push_back(recorded);

    std::optional<CloudFault> fault;
    if (auto queue = faults_.find(recorded.path); queue != faults_.end() && !queue->empty()) {
        fault = queue->front();
        queue->pop_front();
    }
    const auto findHandler = [this, &recorded] {
        auto handler = routes_.find({recorded.method, recorded.path});
        if (handler == routes_.end()) {
            handler = routes_.find({recorded.method, routePattern(recorded.path)});
        }
        if (handler == routes_.end()) {
            // Else a route ending in "/*" serves every path one segment below it ("/api/x/12").
            const qsizetype slash = recorded.path.lastIndexOf(QLatin1Char('/'));
            if (slash > 0) handler = routes_.find({recorded.method, recorded.path.left(slash) + "/*"});
        }
        return handler;
    };
    if (fault && fault->dropConnection) {
        if (fault->afterCommit) {
            if (auto handler = findHandler(); handler != routes_.end()) handler->second(*this, recorded);
        }
        // Queued: the server is still reading from the socket while this runs.
        QTimer::singleShot(0, socket, [guard = QPointer<QTcpSocket>(socket)] {
            if (guard) guard->abort();
        });
        return true;
    }

    CloudAnswer answer;
    const auto handler = findHandler();
    if (handler == routes_.end()) {
        answer = CloudAnswer::error(404, 404, QStringLiteral("No such endpoint"));
    } else if (fault && fault->skipHandler) {
        answer = CloudAnswer::ok(nullptr);
    } else {
        answer = handler->second(*this, recorded);
    }
    if (fault) {
        if (fault->status != 200) {
            answer = CloudAnswer::error(fault->status, fault->status, fault->message);
        } else if (fault->errorCode) {
            answer = CloudAnswer::error(200, *fault->errorCode, fault->message);
        } else if (fault->data) {
            answer.body["data"] = *fault->data;
        }
    }

    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    const int delay = fault ? fault->delayMs : 0;
    if (delay <= 0) {
        respond(*responder, answer);
    } else {
        QTimer::singleShot(delay, socket, [this, responder, answer] { respond(*responder, answer); });
    }
    return true;
}

void LocalCloud::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace local_cloud
