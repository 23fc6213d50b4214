#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

class QHttpServerResponder;

namespace local_cloud {

// Key order kept, integers and doubles kept apart (the same JSON type the program uses).
using Json = nlohmann::ordered_json;

struct ServerCertificate;

// One request as the cloud received it, kept for tests.
struct CloudRequest {
    QString method;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
    // The body as JSON; a discarded value when it is none.
    Json json() const;
    // The first number segment of the path ("/api/menus/31" gives 31).
    std::optional<std::int64_t> pathId() const;
};

// A scripted misbehaviour of one endpoint: an HTTP status, a non-zero "error_code" or other
// "data" in a successful envelope, a delay before the answer, or a connection dropped without
// any answer.
struct CloudFault {
    int status = 200;
    std::optional<std::int64_t> errorCode;
    QString message = QStringLiteral("Scripted failure");
    std::optional<Json> data;  // replaces the answer's data (errorCode unset)
    int delayMs = 0;
    bool dropConnection = false;
    // The endpoint runs first (and commits what it commits) before the connection is dropped or
    // the answer is delayed past the client's patience: a reply lost after the server acted.
    bool afterCommit = false;
    // The endpoint does not run at all: the scripted status or data is all the server did.
    bool skipHandler = false;
};

// What an endpoint answers: an HTTP status and a JSON body.
struct CloudAnswer {
    int status = 200;
    Json body;
    // A body that is not JSON (an XML feed): sent as it is with this content type when set.
    QByteArray rawBody;
    QByteArray contentType;

    // {"status": "success", "error_code": 0, "msg": "", "data": data}
    static CloudAnswer ok(Json data);
    static CloudAnswer error(int status, std::int64_t errorCode, const QString& message);
    static CloudAnswer raw(QByteArray body, QByteArray contentType);
};

// The stand-in for the shop's cloud service: a loopback HTTP or HTTPS server that serves a
// seeded demo shop from the JSON fixtures in the repository, keeps the shops' state in memory
// for its run, records every request and can be scripted to fail. Its endpoints grow with the
// features that call them; each family of endpoints lives in its own source file.
class LocalCloud : public QAbstractHttpServer {
public:
    struct Options {
        // The folder of the fixtures; the one in the source tree when empty.
        QString fixturesDir;
        // 0: an ephemeral port.
        quint16 port = 0;
        // Only loopback addresses are accepted.
        QHostAddress address = QHostAddress::LocalHost;
        // HTTPS with this certificate when given.
        const ServerCertificate* certificate = nullptr;
    };
    using Handler = std::function<CloudAnswer(LocalCloud&, const CloudRequest&)>;

    explicit LocalCloud(Options options);
    ~LocalCloud() override;

    // Loads the fixtures and listens. False with the reason in `error` on failure.
    bool start(QString* error = nullptr);
    QString baseUrl() const { return baseUrl_; }
    // The HTTPS identity it serves with; none for plain HTTP.
    const ServerCertificate* certificate() const { return options_.certificate; }
    quint16 port() const { return port_; }

    // Every request so far, oldest first.
    const std::vector<CloudRequest>& requests() const { return requests_; }
    std::vector<CloudRequest> requestsTo(const QString& path) const;
    void clearRequests() { requests_.clear(); }

    // The next `times` requests to the path get the fault instead of their answer.
    void failNext(const QString& path, CloudFault fault, int times = 1);

    // --- the demo shops' state ---
    // A shop's options as the server keeps them; null for an unknown shop.
    Json shopOptions(std::int64_t shopId) const;
    void setShopOptions(std::int64_t shopId, Json options);
    std::int64_t demoShopId() const { return demoShopId_; }

    // The sign-in fixture (accounts, roles, devices of the demo shop) and the tokens issued
    // this run; tests may change the fixture before signing in.
    Json& signInData() { return signIn_; }
    QStringList& issuedTokens() { return issuedTokens_; }

    // --- for endpoint files ---
    // The folder the fixtures are read from.
    QString fixturesDir() const;
    // A path may hold "{id}" in place of a number segment ("/api/menus/{id}"); an exact path
    // is chosen before a pattern.
    // A path ending in "/*" also serves every path one segment below it.
    void route(const QString& method, const QString& path, Handler handler);
    // The handler routed for exactly that method and path (as given to route); empty when none.
    Handler routeOf(const QString& method, const QString& path) const;
    static QString routePattern(const QString& path);
    // The state an endpoint file keeps for its run, by name; null until the file seeds it.
    Json& state(const std::string& name) { return state_[name]; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    bool loadFixtures(QString* error);
    void respond(QHttpServerResponder& responder, const CloudAnswer& answer);

    Options options_;
    QString baseUrl_;
    quint16 port_ = 0;
    std::vector<CloudRequest> requests_;
    std::map<std::pair<QString, QString>, Handler> routes_;
    QHash<QString, std::deque<CloudFault>> faults_;
    std::map<std::int64_t, Json> shopOptions_;
    std::map<std::string, Json> state_;
    std::int64_t demoShopId_ = 0;
    Json signIn_;
    QStringList issuedTokens_;
};

// Installs the booking listing (GET "/api/v2/order-reservations", by date or whole bookings)
// over the state "reservations".
void addReservationEndpoints(LocalCloud& cloud);
// Installs the shop-options endpoints ("/api/getShopOption", "/api/updateShopOption").
void addShopOptionsEndpoints(LocalCloud& cloud);
// Installs the branch and agency endpoints ("/api/getAllShopBranch", "/api/getAgencyById",
// "/api/updateAgency").
void addShopBranchEndpoints(LocalCloud& cloud);
// Installs the sale-channel and menu lists (GET "/api/sale-channels", "/api/menus") and their
// writes ("/api/sale-channels/{id}", ".../{id}/hide", "/api/menus/{id}", "/api/menu-group").
void addSaleChannelEndpoints(LocalCloud& cloud);
// Installs the sign-in endpoints ("/api/system/login", "/api/login", "/api/account/roles",
// "/api/account/check-last-device-used", "/api/logout").
void addSignInEndpoints(LocalCloud& cloud);
// Installs the area and table endpoints ("/api/getListArea", "/api/getListTable", ...).
void addTablesEndpoints(LocalCloud& cloud);
// Installs the account options, currency units, e-invoice, wallet and working-hour endpoints
// ("/api/account-options", "/api/get-currency-units", "/api/e-invoice/setting",
// "/api/sem/balance", "/api/ewalletSettings", "/api/shopWorkingHours").
void addShopSettingsEndpoints(LocalCloud& cloud);
// Installs the shop-device, device-option and sync-notification endpoints ("/api/shop-devices",
// "/api/shop-devices/<id>", "/api/device-options", "/api/pushSyncDataByType").
void addDevicesEndpoints(LocalCloud& cloud);
// Installs the print template endpoints ("/api/print_template_app_configs" and "/<id>").
void addPrintingEndpoints(LocalCloud& cloud);
// Installs the money-fund endpoints ("/api/getListAsset", "/api/newAsset", "/api/updateAsset",
// "/api/deleteAsset", "/api/ewalletSettings/checkAsset").
void addFundsEndpoints(LocalCloud& cloud);
// Installs the staff, staff-group and partner endpoints ("/api/getListStaff", ...).
void addStaffEndpoints(LocalCloud& cloud);
// Installs the catalogue reads ("/api/v2/products", "/api/v2/products/quantity-in-stock",
// "/api/ai-solutions/upsell-products", "/api/getListUnit", "/api/getListCategory").
void addCatalogueEndpoints(LocalCloud& cloud);
// Installs the catalogue writes and the server-side product reads: units and categories
// ("/api/newUnit", "/api/newCategory", "/api/updateCategory", "/api/deleteCategory",
// "/api/product-categories/order-index"), products ("/api/getListProduct",
// "/api/getProductDetailByProductId", "/api/getListTopup", "/api/exchange-gifts"), product
// masters ("/api/v2/product-masters" and below it, "/api/products/costprice/<id>",
// "/api/products/lastinputprice/<id>", "/api/products/order-index") and toppings
// ("/api/newProduct", "/api/updateProduct", "/api/checkExistsProductCode",
// "/api/createOrUpdateOptionToppingGroup"). They change the demo shop's "catalogue" state.
void addCatalogueWriteEndpoints(LocalCloud& cloud);
// The demo shop's catalogue state ("products", "units", "categories", ...), seeded on first use.
Json& catalogueDemoState(LocalCloud& cloud);

// One part of a multipart form as the cloud received it.
struct CloudFormPart {
    QString name;
    std::optional<QString> fileName;  // set on file parts, as sent (still escaped)
    QByteArray content;
};
// The parts of a multipart/form-data body in their order; none when the body is no such form.
std::optional<std::vector<CloudFormPart>> parseMultipartForm(const CloudRequest& request);

// Installs the shift endpoints ("/api/openCloseShiftLocal", "/api/getRecentlyShiftLocal",
// "/api/shiftWorkingHours" and the shift reports); opened shifts are kept for the run.
void addShiftEndpoints(LocalCloud& cloud);
// Installs shop registration ("/api/system/checkInfoRegister", "/api/system/verify-phone-number",
// "/api/system/verify-otp", "/api/system/register") and the form's lists ("/api/getListCountry",
// "/api/public/location/provinces", "/api/getRegionTowns", "/get-business-type").
void addRegisterEndpoints(LocalCloud& cloud);
// Installs the address pickers' other lookups: wards ("/api/public/location/get-wards-by-province-code",
// "/api/getListWard"), "/api/getTimeZonesInWorld" and "/api/maps/address-autocomplete".
void addLocationEndpoints(LocalCloud& cloud);
// Installs the order upload and order reads ("/api/syncOrder", "/api/syncOrderComplete",
// "/api/getOrderDetail", "/api/getListOrder"); orders are kept for the run.
void addOrderEndpoints(LocalCloud& cloud);
// The promotion list, one promotion, promotion-code and voucher validation.
void addPromotionEndpoints(LocalCloud& cloud);
// Installs the customer endpoints ("/api/getListCustomer", "/api/customers/info",
// "/api/getCustomerSupplierDetail", the debt checks and reports, the customer groups and
// "/api/getListCustomerAgency") over 40 seeded customers; the state "customers" keeps changes.
void addCustomerEndpoints(LocalCloud& cloud);
// Installs the update feed (GET "/zentil-pc/appcast.xml"; POST "/zentil-pc/appcast" sets the
// offered version).
void addUpdateEndpoints(LocalCloud& cloud);
// Installs the server clock ("/get-timezone"): the time now in the asked "GMT±hh:mm" zone,
// moved by the state "systemClock"."offsetMs".
void addSystemClockEndpoints(LocalCloud& cloud);
// Installs the system service ("/api/momoGetKeyZentilShared", "/api/tickets",
// "/api/uploads/file-to-s3", "/api/activity-logs"), the operators' feed (GET "/noti.json") and
// the team-chat webhook (POST "/open-apis/bot/v2/hook/<token>"); the state "system" keeps what
// arrived.
void addSystemEndpoints(LocalCloud& cloud);
// Installs the notification centre ("/api/countUnreadNotifications", "/api/zentil-notification",
// "/api/markAsReadNotifications") and the account's push options per shop
// ("/api/getAccountShopByAccountId", "/api/updatePushOptionsAccount"); state "peripheral".
void addPeripheralEndpoints(LocalCloud& cloud);
// Installs the payment paths: "/api/transactionPushes", the fake e-wallet ("/fake-wallet/create",
// "/fake-wallet/pay" fanning the paid callback out as a push and a channel event,
// "/fake-wallet/status") and the prepaid cards ("/api/v2/prepaid-cards/all", the signed
// "/api/v2/prepaid-cards/payment/create"); the state "paymentGateway" keeps what happened.
void addPaymentGatewayEndpoints(LocalCloud& cloud);
// The prepaid-card top-up ("/api/topup"), credited once per request id; state "prepaidTopUp".
void addPrepaidCardEndpoints(LocalCloud& cloud);
// Installs the account page and the shop-data wipe ("/api/getAccountDetail",
// "/api/getAccountByPasswordOrPincode", "/api/orders/purge", "/api/softDeleteAllShopData",
// "/api/sendMailOTP", "/api/sendOTP", "/api/system/deactiveAccount"); state "account".
void addAccountEndpoints(LocalCloud& cloud);
// Commission rules and price lists, the staff commission report and its paid marks.
void addCommissionEndpoints(LocalCloud& cloud);
// The shop's own order statuses, kept for the run: "/api/getListOrderStatus" (replacing the
// fixed list of addOrderEndpoints), "/api/addOrderStatus", "/api/updateOrderStatus",
// "/api/deleteOrderStatus", "/api/updateOrderStatusNumericalOrder"; state "orderStatuses".
void addOrderStatusEndpoints(LocalCloud& cloud);
// The e-invoice list, PDF, issue, draft and preview calls with a fake provider that issues one
// invoice per batch id, and the provider links ("/api/integrations", "/register", "/{id}",
// "/unregister"); states "eInvoiceOrders", "eInvoiceProvider", "eInvoiceIntegrations".
void addEInvoiceEndpoints(LocalCloud& cloud);
// Installs the cash book ("/api/getTransaction", "/api/getTransactionDetail",
// "/api/getListTransactionCategory", "/api/getThreeGroup", "/api/syncTransaction",
// "/api/confirmTransaction", "/api/deleteTransaction") and the stored pictures
// ("/api/image-handle/store", "DELETE /api/image-handle/remove"); state "cash_book".
void addCashBookEndpoints(LocalCloud& cloud);
// The number of order versions the server committed this run.
std::int64_t acceptedOrderCount(LocalCloud& cloud);
// The stored orders by the key the client knows them by, each with its lines.
Json storedOrders(LocalCloud& cloud);

// Installs the order-record changes: the payment-method change of a stored order
// ("PATCH /api/order/multipay_methods"). Orders are those of addOrderEndpoints.
void addOrderRecordEndpoints(LocalCloud& cloud);

// Installs the tills' push channel ("/api/device-push/token", "/api/device-push/pending",
// "/api/device-push/send"); state "devicePush".
void addPushEndpoints(LocalCloud& cloud);
// Queues a push message for one push token (all of them when empty); the number queued.
int queueDevicePush(LocalCloud& cloud, const QString& pushToken, const Json& data);
// The channel service's stand-in (Pusher protocol 7): the WebSocket endpoint "/app/<key>" on a
// port of its own (channelServicePort; TLS with the cloud's certificate when it has one), the channel authorisation "/api/web-socket/user-auth" (by the bearer token's
// bound device, never by the device code a caller names) and the signed REST trigger
// "/apps/<app id>/events". Keys are made per run.
void addChannelEndpoints(LocalCloud& cloud);
// The online-order board's pages, cancellation and the one-till confirmation claim.
void addExternalOrderEndpoints(LocalCloud& cloud);
// The server's BIDV, Tingee and 9Pay sound-box payment paths and fake Payoo, Uniservice, Eximbank
// and 9Pay gateways that check signatures with OpenSSL; state "paymentGatewayMore".
void addPaymentGatewayMoreEndpoints(LocalCloud& cloud);
// Delivery partners and a fake carrier: "/api/shipping/estimate-fee" (fees from the distance
// between the shop and the delivery point, for the shop's own delivery and each linked
// partner), "/api/v2/delivery/services", and the delivery category (2) of "/api/integrations"
// with register, update and unregister; other categories go on to the handlers before it.
void addDeliveryEndpoints(LocalCloud& cloud);
struct ChannelServiceKeys {
    QString appId;  // digits
    QString key;
    QString secret;
};
// The channel service's WebSocket port, listening from the first call on (0 when it cannot).
quint16 channelServicePort(LocalCloud& cloud);
// The run's keys; tests may replace them before anything connects.
ChannelServiceKeys& channelServiceKeys(LocalCloud& cloud);
// key + ":" + HMAC-SHA256 hex of "socket_id:channel[:channel_data]" under the secret.
QString channelAuthString(const QString& key, const QString& secret, const QString& socketId, const QString& channel,
                          const std::optional<QString>& channelData);
// Binds a token to the device that signed in with it (a device sign-in carrying the token does so).
void bindChannelDevice(LocalCloud& cloud, const QString& token, const QString& deviceCode);
// A fresh token of the demo shop's first account, bound to the device when one is named.
QString issueChannelToken(LocalCloud& cloud, const QString& deviceCode);
// Sends a server event to every subscriber of the channel.
void triggerChannelEvent(LocalCloud& cloud, const QString& channel, const QString& event, const Json& data);
// Closes every channel connection at once, as a network drop would; how many there were.
int dropChannelConnections(LocalCloud& cloud);
// The presence channel's member ids.
std::vector<QString> channelMembers(LocalCloud& cloud, const QString& channel);
// {"subscriptions": [{"channel", "socket_id"}...], "refusals": [{"channel", "reason"}...]}.
Json channelServiceLog(LocalCloud& cloud);

}  // namespace local_cloud
