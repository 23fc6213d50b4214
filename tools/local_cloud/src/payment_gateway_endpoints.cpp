#include "local_cloud/local_cloud.h"

#include <QMessageAuthenticationCode>

#include <cmath>
#include <map>

// The payment paths: transaction reports of the tills ("/api/transactionPushes"), one fake
// e-wallet gateway whose "pay" fans the paid callback out to the till both as a push message and
// as a channel event (the real server does both, so the till must take it once), and the
// prepaid-card paths, whose payment request is accepted only with a valid signature. The state
// "paymentGateway" keeps the reports, the wallet's transactions, the deliveries, the cards and
// the charges; the signing key is "paymentGateway"."prepaidSigningKey" (set by the test or the
// deployment, never a built-in value).
namespace local_cloud {
namespace {

Json& gatewayState(LocalCloud& cloud) {
    Json& state = cloud.state("paymentGateway");
    if (state.is_null()) {
        state = Json{{"transactionPushes", Json::array()},
                     {"wallet", Json::object()},
                     {"deliveries", Json::array()},
                     {"nextTransId", 880001},
                     {"prepaidSigningKey", qEnvironmentVariable("ZENTIL_PREPAID_SIGNING_KEY").toStdString()},
                     {"cards", Json::array({Json{{"id", 1}, {"card_type", 1}, {"scan_card_id", "CARD-A"},
                                                 {"card_amount_balance", 500000}, {"customer_id", 9}},
                                            Json{{"id", 2}, {"card_type", 1}, {"scan_card_id", "CARD-B"},
                                                 {"card_amount_balance", 100000}, {"customer_id", 9}}})},
                     {"charges", Json::object()}};
    }
    return state;
}

std::string gatewayText(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key)) return {};
    const Json& v = body[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    return {};
}

// The query text the till signs: the same rules as the till's own writer, kept here
// separately because this is the server's side of the contract.
QString gatewayQueryText(const Json& map, const QString& prefix) {
    QStringList parts;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        const QString full = prefix.isEmpty() ? key : prefix + '[' + key + ']';
        const Json& v = it.value();
        if (v.is_object()) {
            parts << gatewayQueryText(v, full);
        } else if (v.is_array()) {
            QStringList entries;
            for (std::size_t i = 0; i < v.size(); ++i) {
                entries << gatewayQueryText(v[i].is_object() ? v[i] : Json::object(),
                                            full + '[' + QString::number(i) + ']');
            }
            parts << entries.join('&');
        } else if (v.is_null()) {
            parts << full + '=';
        } else if (v.is_string()) {
            parts << full + '=' + QString::fromStdString(v.get<std::string>());
        } else {
            parts << full + '=' + QString::fromStdString(v.dump());
        }
    }
    return parts.join('&');
}

QString gatewaySignature(const Json& body, const QByteArray& key) {
    std::map<std::string, Json> sorted;
    for (auto it = body.begin(); it != body.end(); ++it) sorted[it.key()] = it.value();
    Json ordered = Json::object();
    for (auto& [k, v] : sorted) ordered[k] = v;
    return QString::fromLatin1(QMessageAuthenticationCode::hash(gatewayQueryText(ordered, {}).toUtf8(), key,
                                                                QCryptographicHash::Sha256)
                                   .toHex());
}

// Sends a provider's paid callback on to the device that reported the transaction, as the real
// server does: once as a push message and once as the shop channel's event.
void gatewayDeliver(LocalCloud& c, const std::string& responseJson, const std::string& appTransId) {
    Json& state = gatewayState(c);
    std::string pushId;
    std::string orderLocalId;
    for (const Json& p : state["transactionPushes"]) {
        if (gatewayText(p, "app_trans_id") == appTransId) {
            pushId = gatewayText(p, "push_id");
            orderLocalId = gatewayText(p, "order_local_id");
        }
    }
    const Json data{{"type", "callbackPayment"}, {"order_local_id", orderLocalId}, {"response_json", responseJson}};
    state["deliveries"].push_back(Json{{"via", "push"}, {"push_id", pushId}, {"data", data}});
    state["deliveries"].push_back(Json{{"via", "channel"},
                                       {"channel", "private-shop." + std::to_string(c.demoShopId())},
                                       {"event", "payment_online_processed"},
                                       {"data", data}});
}

}  // namespace

void addPaymentGatewayEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/transactionPushes"),
                [](LocalCloud& c, const CloudRequest& r) {
                    Json& state = gatewayState(c);
                    const Json body = r.json();
                    if (!body.is_object() || gatewayText(body, "app_trans_id").empty()) {
                        return CloudAnswer::error(422, 1, QStringLiteral("app_trans_id is required"));
                    }
                    state["transactionPushes"].push_back(body);
                    return CloudAnswer::ok(Json::object());
                });

    // The fake e-wallet: create gives the QR text, pay marks it paid and sends the callback.
    cloud.route(QStringLiteral("POST"), QStringLiteral("/fake-wallet/create"),
                [](LocalCloud& c, const CloudRequest& r) {
                    const Json body = r.json();
                    const std::string orderId = gatewayText(body, "orderId");
                    if (orderId.empty()) return CloudAnswer::error(422, 1, QStringLiteral("orderId is required"));
                    Json& wallet = gatewayState(c)["wallet"];
                    wallet[orderId] = Json{{"amount", body.value("amount", Json(0))}, {"paid", false}, {"transId", 0}};
                    return CloudAnswer::ok(Json{{"qrData", "FAKEWALLET|" + orderId}, {"orderId", orderId}});
                });
    cloud.route(QStringLiteral("POST"), QStringLiteral("/fake-wallet/pay"),
                [](LocalCloud& c, const CloudRequest& r) {
                    Json& state = gatewayState(c);
                    const std::string orderId = gatewayText(r.json(), "orderId");
                    if (!state["wallet"].contains(orderId)) {
                        return CloudAnswer::error(404, 1, QStringLiteral("unknown transaction"));
                    }
                    Json& tx = state["wallet"][orderId];
                    if (!tx["paid"].get<bool>()) {
                        tx["paid"] = true;
                        tx["transId"] = state["nextTransId"];
                        state["nextTransId"] = state["nextTransId"].get<std::int64_t>() + 1;
                    }
                    const Json callback{{"partnerCode", "FAKE"}, {"orderId", orderId}, {"requestId", orderId},
                                        {"amount", tx["amount"]}, {"orderType", "momo_wallet"},
                                        {"transId", tx["transId"]}, {"resultCode", 0}, {"message", "Successful."}};
                    gatewayDeliver(c, callback.dump(), orderId);
                    return CloudAnswer::ok(Json{{"transId", tx["transId"]}});
                });
    cloud.route(QStringLiteral("POST"), QStringLiteral("/fake-wallet/status"),
                [](LocalCloud& c, const CloudRequest& r) {
                    Json& wallet = gatewayState(c)["wallet"];
                    const std::string orderId = gatewayText(r.json(), "orderId");
                    if (!wallet.contains(orderId)) return CloudAnswer::error(404, 1, QStringLiteral("unknown transaction"));
                    return CloudAnswer::ok(Json{{"paid", wallet[orderId]["paid"]}, {"transId", wallet[orderId]["transId"]}});
                });

    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/v2/prepaid-cards/all"),
                [](LocalCloud& c, const CloudRequest& r) {
                    const QString code = r.query.queryItemValue(QStringLiteral("scan_card_id"));
                    Json cards = Json::array();
                    for (const Json& card : gatewayState(c)["cards"]) {
                        if (QString::fromStdString(card["scan_card_id"].get<std::string>())
                                .compare(code, Qt::CaseInsensitive) == 0) {
                            cards = gatewayState(c)["cards"];
                        }
                    }
                    if (cards.empty()) return CloudAnswer::error(404, 1, QStringLiteral("card not found"));
                    return CloudAnswer::ok(Json{{"prepaid_cards", cards}, {"customer_username", "demo"},
                                                {"department_id", 0}});
                });
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/v2/prepaid-cards/payment/create"),
                [](LocalCloud& c, const CloudRequest& r) {
                    Json& state = gatewayState(c);
                    const QByteArray key = QByteArray::fromStdString(state["prepaidSigningKey"].get<std::string>());
                    const Json body = r.json();
                    if (key.isEmpty() || !body.is_object()) {
                        return CloudAnswer::error(401, 401, QStringLiteral("signature required"));
                    }
                    const QByteArray sent = r.header("X-Zentil-Signature");
                    if (sent.isEmpty() || QString::fromLatin1(sent) != gatewaySignature(body, key)) {
                        return CloudAnswer::error(401, 401, QStringLiteral("invalid signature"));
                    }
                    const std::string requestId = gatewayText(body, "request_id");
                    Json& charges = state["charges"];
                    // A repeated request is answered as the first one, never charged again.
                    if (charges.contains(requestId)) return CloudAnswer::ok(charges[requestId]);
                    const Json payment = body["payments"].is_array() && !body["payments"].empty()
                                             ? body["payments"][0] : Json::object();
                    const QString scan = QString::fromStdString(gatewayText(payment, "scan_card_id"));
                    const double amount = QString::fromStdString(gatewayText(payment, "amount")).toDouble();
                    for (Json& card : state["cards"]) {
                        if (QString::fromStdString(card["scan_card_id"].get<std::string>())
                                .compare(scan, Qt::CaseInsensitive) != 0) {
                            continue;
                        }
                        const double balance = card["card_amount_balance"].get<double>();
                        if (balance < amount) return CloudAnswer::ok(Json{{"code", 1}, {"message", "Số dư không đủ"}});
                        card["card_amount_balance"] = balance - amount;
                        Json answer{{"code", 0}, {"message", ""}, {"data", Json::array({card})}, {"debt_amount", 0}};
                        charges[requestId] = answer;
                        return CloudAnswer::ok(answer);
                    }
                    return CloudAnswer::ok(Json{{"code", 1}, {"message", "Không tìm thấy thông tin thẻ"}});
                });

    // The wallets' payment notices (MoMo's IPN, ZaloPay's callback with the order as a JSON text
    // under "data"), passed on to the till that reported the transaction. The till takes a
    // ZaloPay notice as paid only after its own status check at ZaloPay.
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/payment/momoCallback"),
                [](LocalCloud& c, const CloudRequest& r) {
                    const Json body = r.json();
                    const std::string orderId = gatewayText(body, "orderId");
                    if (orderId.empty()) return CloudAnswer::error(422, 1, QStringLiteral("orderId is required"));
                    gatewayDeliver(c, body.dump(), orderId);
                    return CloudAnswer::ok(Json::object());
                });
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/payment/zalopayCallback"),
                [](LocalCloud& c, const CloudRequest& r) {
                    const std::string dataText = gatewayText(r.json(), "data");
                    const Json data = Json::parse(dataText, nullptr, false);
                    const std::string appTransId = data.is_object() ? gatewayText(data, "app_trans_id") : std::string();
                    if (appTransId.empty()) return CloudAnswer::error(422, 1, QStringLiteral("data is required"));
                    // The server passes ZaloPay's order on under its own key spelling.
                    const Json forwarded{{"appid", data.value("app_id", Json(0))},
                                         {"apptransid", appTransId},
                                         {"zptransid", data.value("zp_trans_id", Json(0))},
                                         {"amount", data.value("amount", Json(0))}};
                    gatewayDeliver(c, forwarded.dump(), appTransId);
                    return CloudAnswer::ok(Json::object());
                });
}

}  // namespace local_cloud
