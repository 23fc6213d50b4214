#include "socket_manager/pusher_client_manager.h"

#include <QCoroTask>
#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrlQuery>

#include "common/completer.h"
#include "common/deployment_settings.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/with_timeout.h"
#include "data/app_preferences.h"
#include "data/pref_keys.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/socket_manager_exception.h"

namespace {

constexpr qint64 kPusherAuthAnswerLimit = 64 * 1024;

// A device-link exception as itself; anything else is no link failure.
bool pusherIsLinkFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const SocketManagerException&) {
        return true;
    } catch (...) {
        return false;
    }
}

QString pusherErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const SocketManagerException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString pusherJsonText(const Json& data, const char* key) {
    if (!data.is_object() || !data.contains(key) || !data[key].is_string()) return {};
    return QString::fromStdString(data[key].get<std::string>());
}

}  // namespace

PusherClientManager::Environment PusherClientManager::Environment::standard() {
    Environment env;
    env.constants = [] { return PusherConstants::current(); };
    env.loginDevice = [] { return CommonFunc::getLoginDevice(); };
    env.hasMasterDevice = [] { return CommonFunc::getMasterDevice().has_value(); };
    env.accessToken = [] { return CommonFunc::getAccessToken(); };
    env.shopId = [] { return CommonFunc::getShopId(); };
    env.wsAuthDomain = []() -> QString {
        auto preferences = ServiceLocator::instance().getOrNull<AppPreferences>();
        if (!preferences) return {};
        return preferences->getString(QString::fromLatin1(PrefKeys::kWsAuthDomain)).value_or(QString());
    };
    env.diagnostics = DeploymentSettings::instance().value(QStringLiteral("pusher_diagnostics")) == QLatin1String("1");
    return env;
}

PusherClientManager::PusherClientManager(Environment environment, QObject* parent)
    : QObject(parent), env_(std::move(environment)), network_(new QNetworkAccessManager(this)) {}

PusherClientManager::~PusherClientManager() {
    *alive_ = false;
    releaseClient();
}

void PusherClientManager::installOwner(const QString& owner, std::shared_ptr<bool> alive,
                                       std::function<QCoro::Task<void>()> setupChannels) {
    connectedHandler = [alive, setupChannels]() -> QCoro::Task<void> {
        if (!*alive) co_return;
        co_await setupChannels();
    };
    pusherErrorHandler = [owner](const QString& message, std::optional<std::int64_t> code, const Json&) {
        Log::e(QStringLiteral("[%1] Pusher Error: %2 (Code: %3)")
                   .arg(owner, message, code ? QString::number(*code) : QStringLiteral("null")),
               QStringLiteral("Pusher"));
    };
    subscriptionErrorHandler = [owner](const QString& message, const Json&) {
        Log::e(QStringLiteral("[%1] Subscription Error: %2").arg(owner, message), QStringLiteral("Pusher"));
    };
}

void PusherClientManager::reportPusherError(const QString& message, std::optional<std::int64_t> code, const Json& data) {
    if (pusherErrorHandler) {
        pusherErrorHandler(message, code, data);
        return;
    }
    Log::e(QStringLiteral("[PusherClientManager] Unhandled Pusher Error: %1 (Code: %2)")
               .arg(message, code ? QString::number(*code) : QStringLiteral("null")),
           QStringLiteral("Pusher"));
}

void PusherClientManager::reportSubscriptionError(const QString& message, const Json& data) {
    if (subscriptionErrorHandler) {
        subscriptionErrorHandler(message, data);
        return;
    }
    Log::e(QStringLiteral("[PusherClientManager] Unhandled Subscription Error: ") + message, QStringLiteral("Pusher"));
}

void PusherClientManager::releaseClient() {
    QObject::disconnect(lifecycleSubscription_);
    QObject::disconnect(errorSubscription_);
    if (!client_) return;
    PusherChannelClient* client = client_;
    client_ = nullptr;
    QObject::disconnect(client, nullptr, this, nullptr);
    client->disconnect();
    client->deleteLater();
}

QCoro::Task<void> PusherClientManager::initializeClient() {
    auto alive = alive_;
    const PusherConstants constants = env_.constants ? env_.constants() : PusherConstants::current();
    releaseClient();

    PusherChannelClient::Options options;
    options.host = constants.pusherHost;
    options.port = constants.pusherPort;
    options.key = constants.pusherKey;
    options.extraCaCertificates = constants.extraCaCertificates;
    options.authorize = [this, alive](QString socketId, QString channelName) -> QCoro::Task<PusherChannelAuth> {
        if (!*alive) throw std::runtime_error("The connection is gone");
        return authorize(std::move(socketId), std::move(channelName));
    };
    auto* client = new PusherChannelClient(std::move(options), this);
    client->setDiagnostics(env_.diagnostics);
    client_ = client;
    QObject::connect(client, &PusherChannelClient::connectionError, this, [this](const QString& message) {
        state_ = PusherConnectionState::connectionError;
        reportPusherError(message, std::nullopt, Json(message.toStdString()));
    });

    Completer<void> connected;
    QMetaObject::Connection oneShot = QObject::connect(
        client, &PusherChannelClient::stateChanged, this,
        [this, connected, alive](PusherConnectionState current, PusherConnectionState) mutable {
            state_ = current;
            if (current != PusherConnectionState::connected) return;
            [](PusherClientManager* self, Completer<void> done, std::shared_ptr<bool> alive) -> QCoro::Task<void> {
                try {
                    if (self->connectedHandler) co_await self->connectedHandler();
                    done.tryComplete();
                } catch (...) {
                    done.tryCompleteError(std::current_exception());
                }
                (void)alive;
            }(this, connected, alive);
        });

    client->connect();
    std::exception_ptr failure;
    try {
        co_await withTimeout(connected.future(), env_.connectTimeout);
    } catch (const TimeoutException&) {
        failure = std::make_exception_ptr(
            NetworkTimeoutException(linkText("connectionTimeout", "Quá thời gian chờ kết nối")));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive) co_return;
    QObject::disconnect(oneShot);
    if (failure) {
        if (client_ == client) {
            QObject::disconnect(client, nullptr, this, nullptr);
            client->disconnect();
        }
        std::rethrow_exception(failure);
    }
    if (client_ != client || state_ != PusherConnectionState::connected) co_return;
    lifecycleSubscription_ = QObject::connect(
        client, &PusherChannelClient::stateChanged, this,
        [this](PusherConnectionState current, PusherConnectionState) {
            const PusherConnectionState previous = state_;
            state_ = current;
            if (current != PusherConnectionState::connected || previous == PusherConnectionState::connected) return;
            if (isManualReconnection_) {
                Log::d(QStringLiteral("Skipping auto-resubscribe, manual reconnection in progress"),
                       QStringLiteral("PusherClientManager"));
                return;
            }
            if (!connectedHandler) return;
            // Not awaited: the owner's channels come back on the new connection in their time.
            [](std::function<QCoro::Task<void>()> handler) -> QCoro::Task<void> {
                try {
                    co_await handler();
                } catch (...) {
                }
            }(connectedHandler);
        });
    errorSubscription_ = QObject::connect(client, &PusherChannelClient::pusherError, this, [this](const Json& data) {
        QString message = pusherJsonText(data, "message");
        if (message.isEmpty()) message = QStringLiteral("Unknown Pusher Error");
        std::optional<std::int64_t> code;
        if (data.is_object() && data.contains("code") && data["code"].is_number()) {
            code = data["code"].is_number_integer() ? data["code"].get<std::int64_t>()
                                                    : std::int64_t(data["code"].get<double>());
        }
        reportPusherError(message, code, data);
    });
}

QCoro::Task<void> PusherClientManager::connect(bool isManualReconnection) {
    if (state_ == PusherConnectionState::connecting || state_ == PusherConnectionState::reconnecting) co_return;
    isManualReconnection_ = isManualReconnection;
    auto alive = alive_;
    std::exception_ptr failure;
    try {
        const std::optional<LoginDeviceInfo> device = env_.loginDevice ? env_.loginDevice() : std::nullopt;
        if (!device) {
            throw ConnectionException(linkText(
                "loginDeviceNotFound", "Không tìm thấy thiết bị đăng nhập. Không thể thiết lập kết nối."));
        }
        if ((device->deviceType == 1 || device->deviceType == 2) &&
            !(env_.hasMasterDevice && env_.hasMasterDevice())) {
            throw ConnectionException(linkText(
                "cashierDeviceNotFound",
                "Không tìm thấy thiết bị thu ngân. Vui lòng cấu hình thiết bị thu ngân trước."));
        }
        co_await initializeClient();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive) co_return;
    isManualReconnection_ = false;
    if (!failure) co_return;
    state_ = PusherConnectionState::connectionError;
    if (pusherIsLinkFailure(failure)) std::rethrow_exception(failure);
    throw ConnectionException(pusherErrorText(failure), failure);
}

QCoro::Task<void> PusherClientManager::connectWithoutDevice() {
    if (state_ == PusherConnectionState::connecting || state_ == PusherConnectionState::reconnecting) co_return;
    auto alive = alive_;
    std::exception_ptr failure;
    try {
        co_await initializeClient();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive || !failure) co_return;
    state_ = PusherConnectionState::connectionError;
    try {
        std::rethrow_exception(failure);
    } catch (const ConnectionException&) {
        throw;
    } catch (...) {
    }
    throw ConnectionException(linkText("connectionFailed", "Không thể thiết lập kết nối") + QStringLiteral(": ") +
                                  pusherErrorText(failure),
                              failure);
}

QCoro::Task<PusherChannelAuth> PusherClientManager::authorize(QString socketId, QString channelName) {
    const PusherConstants constants = env_.constants ? env_.constants() : PusherConstants::current();
    const QString domain = env_.wsAuthDomain ? env_.wsAuthDomain() : QString();
    if (!constants.isAllowedAuthHost(domain)) {
        // The host came from the server; the token goes nowhere the deployment did not name.
        Log::e(QStringLiteral("Channel authorisation host is not one of this environment's"),
               QStringLiteral("PusherClientManager"));
        throw std::runtime_error("The channel authorisation host is not allowed");
    }
    const std::optional<LoginDeviceInfo> device = env_.loginDevice ? env_.loginDevice() : std::nullopt;
    QNetworkRequest request{QUrl(PusherConstants::pusherAuthEndPoint(domain))};
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setRawHeader("Authorization",
                         "Bearer " + (env_.accessToken ? env_.accessToken().value_or(QString()) : QString()).toUtf8());
    request.setRawHeader("Zentil-Shop-Id",
                         QByteArray::number(qlonglong(env_.shopId ? env_.shopId().value_or(0) : 0)));
    request.setRawHeader("Zentil-Device-Code", device ? device->deviceCode.toUtf8() : QByteArray());
    request.setTransferTimeout(int(env_.subscribeTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = tls.caCertificates();
    for (const QByteArray& pem : constants.extraCaCertificates) authorities += QSslCertificate::fromData(pem, QSsl::Pem);
    tls.setCaCertificates(authorities);
    request.setSslConfiguration(tls);
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("socket_id"), QString::fromLatin1(QUrl::toPercentEncoding(socketId)));
    form.addQueryItem(QStringLiteral("channel_name"), QString::fromLatin1(QUrl::toPercentEncoding(channelName)));
    QNetworkReply* reply = network_->post(request, form.query(QUrl::FullyEncoded).toUtf8());
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply, [](QNetworkReply* r) { r->deleteLater(); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kPusherAuthAnswerLimit) reply->abort();
    });
    co_await qCoro(reply).waitForFinished();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        throw std::runtime_error("Channel authorisation refused (HTTP " + std::to_string(status) + ")");
    }
    const Json answer = Json::parse(reply->read(kPusherAuthAnswerLimit).toStdString(), nullptr, false);
    const QString auth = pusherJsonText(answer, "auth");
    if (auth.isEmpty()) throw std::runtime_error("Channel authorisation answer has no auth");
    PusherChannelAuth result{auth, std::nullopt};
    if (pusherChannelKind(channelName) == PusherChannelKind::presenceChannel) {
        const QString data = pusherJsonText(answer, "channel_data");
        if (data.isEmpty()) throw std::runtime_error("Presence authorisation answer has no channel_data");
        result.channelData = data;
    }
    co_return result;
}

QCoro::Task<PusherChannel*> PusherClientManager::subscribe(QString channelName) {
    const QString retryLater = linkText("connectionFailedRetryLater", "Kết nối thất bại. Vui lòng thử lại sau.");
    if (!client_ || state_ != PusherConnectionState::connected) {
        throw PusherSubscriptionException(linkText("connectionFailed1", "Kết nối thất bại"));
    }
    QPointer<PusherChannel> channel = client_->subscribe(channelName);
    if (!channel) throw PusherSubscriptionException(retryLater);
    if (channel->isSubscribed()) co_return channel.data();

    auto alive = alive_;
    Completer<void> done;
    QList<QMetaObject::Connection> listeners;
    listeners << QObject::connect(channel, &PusherChannel::subscriptionSucceeded, this,
                                  [done]() mutable { done.tryComplete(); });
    listeners << QObject::connect(channel, &PusherChannel::subscriptionError, this,
                                  [this, done, retryLater](const Json& data) mutable {
                                      QString message = pusherJsonText(data, "error");
                                      if (message.isEmpty()) message = pusherJsonText(data, "message");
                                      if (message.isEmpty()) message = QStringLiteral("Unknown subscription error");
                                      reportSubscriptionError(message, data);
                                      done.tryCompleteError(
                                          std::make_exception_ptr(PusherSubscriptionException(retryLater)));
                                  });
    listeners << QObject::connect(channel, &PusherChannel::closed, this, [done, retryLater]() mutable {
        done.tryCompleteError(std::make_exception_ptr(PusherSubscriptionException(retryLater)));
    });

    std::exception_ptr failure;
    bool timedOut = false;
    try {
        co_await withTimeout(done.future(), env_.subscribeTimeout);
    } catch (const TimeoutException&) {
        timedOut = true;
    } catch (...) {
        failure = std::current_exception();
    }
    for (const auto& listener : listeners) QObject::disconnect(listener);
    if (!*alive) throw PusherSubscriptionException(retryLater);
    if (!timedOut && !failure) co_return channel.data();

    if (client_ && channel) client_->unsubscribe(channelName);
    if (timedOut) {
        throw NetworkTimeoutException(
            linkText("connectionTimeoutRetry", "Quá thời gian chờ kết nối. Vui lòng thử lại sau."));
    }
    try {
        std::rethrow_exception(failure);
    } catch (const PusherSubscriptionException&) {
        throw;
    } catch (...) {
    }
    reportSubscriptionError(pusherErrorText(failure), Json());
    throw PusherSubscriptionException(retryLater, failure);
}

QCoro::Task<void> PusherClientManager::disconnect() {
    releaseClient();
    state_ = PusherConnectionState::disconnected;
    co_return;
}
