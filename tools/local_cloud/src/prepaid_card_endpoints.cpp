#include "local_cloud/local_cloud.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cmath>
#include <memory>

namespace local_cloud {

namespace {

// The state "prepaidTopUp": the private half of the deployment's top-up key ("privateKeyPem",
// set by a test or ZENTIL_TOPUP_PRIVATE_KEY), the answers by request id, and "failAfterCredit":
// how many of the next top-ups are credited but answered with an error, the lost answer a client
// must recover from.
Json& topUpState(LocalCloud& cloud) {
    Json& state = cloud.state("prepaidTopUp");
    if (state.is_null()) {
        state = Json{{"privateKeyPem", qEnvironmentVariable("ZENTIL_TOPUP_PRIVATE_KEY").toStdString()},
                     {"answers", Json::object()},
                     {"failAfterCredit", 0},
                     {"nextId", 5001}};
    }
    return state;
}

std::string topUpText(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) return {};
    const Json& v = map[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    return {};
}

double topUpNumber(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) return 0;
    const Json& v = map[key];
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return QString::fromStdString(v.get<std::string>()).toDouble();
    return 0;
}

// The top-up line deciphered with the private key; a discarded value when it cannot be read.
Json topUpDecipher(const std::string& pem, const std::string& base64) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())), &BIO_free);
    if (!bio) return Json(Json::value_t::discarded);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr),
                                                           &EVP_PKEY_free);
    if (!key) return Json(Json::value_t::discarded);
    const QByteArray cipher = QByteArray::fromBase64(QByteArray::fromStdString(base64));
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                   &EVP_PKEY_CTX_free);
    size_t length = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(cipher.constData());
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(ctx.get(), nullptr, &length, in, size_t(cipher.size())) != 1) {
        return Json(Json::value_t::discarded);
    }
    std::string plain(length, '\0');
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, in,
                         size_t(cipher.size())) != 1) {
        return Json(Json::value_t::discarded);
    }
    plain.resize(length);
    return Json::parse(plain, nullptr, false);
}

// The bonus the server grants for a top-up product and amount: the percent wins.
double topUpBonus(const Json& product, double price) {
    const double percent = topUpNumber(product, "card_discount_percent");
    if (percent > 0) return price * percent / 100;
    const double fixed = topUpNumber(product, "card_discount_amount");
    return fixed > 0 ? fixed : 0;
}

// POST "/api/topup": credits a money card once per "request_id" (the line's local id). The line
// is checked against the server's own data: the card named by "customer_treatment_card_id"
// must belong to "customer_id", "card_amount" must be the price plus the product's bonus, and
// the product must be a top-up product. A repeated request gets the first answer, never a
// second credit.
CloudAnswer topUp(LocalCloud& cloud, const CloudRequest& request) {
    Json& state = topUpState(cloud);
    const Json body = request.json();
    const std::string requestId = topUpText(body, "request_id");
    if (requestId.empty()) return CloudAnswer::error(422, 422, QStringLiteral("request_id is required"));
    if (state["answers"].contains(requestId)) return CloudAnswer::ok(state["answers"][requestId]);
    const std::string pem = state["privateKeyPem"].get<std::string>();
    const Json line = topUpDecipher(pem, topUpText(body, "topup"));
    if (!line.is_object()) return CloudAnswer::error(422, 422, QStringLiteral("topup cannot be read"));
    if (topUpText(line, "local_id") != requestId) {
        return CloudAnswer::error(422, 422, QStringLiteral("request_id does not match the top-up"));
    }
    const double price = topUpNumber(line, "price");
    const double cardAmount = topUpNumber(line, "card_amount");
    if (!(price > 0)) return CloudAnswer::error(422, 422, QStringLiteral("price must be above 0"));
    const std::int64_t productId = std::int64_t(topUpNumber(line, "product_id"));
    const Json* product = nullptr;
    for (const Json& p : catalogueDemoState(cloud)["products"]) {
        if (std::int64_t(topUpNumber(p, "product_id")) == productId && topUpNumber(p, "topup_flg") == 1) product = &p;
    }
    if (!product) return CloudAnswer::error(422, 422, QStringLiteral("not a top-up product"));
    if (std::fabs(cardAmount - (price + topUpBonus(*product, price))) > 0.005) {
        return CloudAnswer::error(422, 422, QStringLiteral("card_amount does not match the product"));
    }
    Json& gateway = cloud.state("paymentGateway");
    const std::int64_t cardRecord = std::int64_t(topUpNumber(body, "customer_treatment_card_id"));
    const std::int64_t customerId = std::int64_t(topUpNumber(body, "customer_id"));
    Json* card = nullptr;
    if (gateway.is_object() && gateway["cards"].is_array()) {
        for (Json& c : gateway["cards"]) {
            if (std::int64_t(topUpNumber(c, "id")) == cardRecord) card = &c;
        }
    }
    if (!card || std::int64_t(topUpNumber(*card, "customer_id")) != customerId ||
        std::int64_t(topUpNumber(*card, "card_type")) != 1) {
        return CloudAnswer::error(404, 404, QStringLiteral("card not found"));
    }
    // A shared wallet's money sits on its master card: a member's top-up credits the master.
    Json* credited = card;
    const std::int64_t department = std::int64_t(topUpNumber(*card, "department_id"));
    if (department != 0) {
        for (Json& c : gateway["cards"]) {
            if (std::int64_t(topUpNumber(c, "department_id")) == department && c.value("is_family_wallet_master", false)) {
                credited = &c;
            }
        }
    }
    (*credited)["card_amount_balance"] = topUpNumber(*credited, "card_amount_balance") + cardAmount;
    const std::int64_t id = state["nextId"].get<std::int64_t>();
    state["nextId"] = id + 1;
    Json answer{{"id", id}, {"card_amount_balance", (*credited)["card_amount_balance"]}, {"request_id", requestId}};
    state["answers"][requestId] = answer;
    if (state["failAfterCredit"].get<std::int64_t>() > 0) {
        state["failAfterCredit"] = state["failAfterCredit"].get<std::int64_t>() - 1;
        return CloudAnswer::error(502, 502, QStringLiteral("Bad gateway"));
    }
    return CloudAnswer::ok(answer);
}

}  // namespace

void addPrepaidCardEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/topup"), &topUp);
}

}  // namespace local_cloud
