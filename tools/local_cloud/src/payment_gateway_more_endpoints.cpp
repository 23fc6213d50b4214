#include "local_cloud/local_cloud.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>

#include <QByteArray>

#include <memory>

// The shop server's payment paths behind BIDV QR, Tingee (payments, sound devices, bank list)
// and 9Pay sound boxes, and fake Payoo, Uniservice, Eximbank and 9Pay gateways at their own
// paths. The fakes check what the till signs with OpenSSL, never with the till's code, so a
// signing fault cannot hide behind shared code. Keys are the state's ("payooPublicKey",
// "uniKey", "eximbankPasscode"), set by the test: none is built in, and a fake without its key
// refuses every request.
namespace local_cloud {
namespace {

// A test may set a key (the fakes' keys) before any request came: the others are still seeded.
Json& moreState(LocalCloud& cloud) {
    Json& state = cloud.state("paymentGatewayMore");
    const Json defaults{{"payooPublicKey", ""},
                        {"uniKey", ""},
                        {"eximbankPasscode", ""},
                        {"bills", Json::object()},
                        {"paid", Json::object()},
                        {"nextBill", 500001},
                        {"tingeeDevices", Json::array()},
                        {"tingeeSecurityCode", "246810"},
                        {"soundBoxOtp", "135790"},
                        {"verified", Json::array()}};
    if (!state.is_object()) state = Json::object();
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        if (!state.contains(it.key())) state[it.key()] = it.value();
    }
    return state;
}

std::string moreText(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key)) return {};
    const Json& v = body[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    return {};
}

// Present, even with an empty value (a till without a push token sends it empty).
bool moreHasHeader(const CloudRequest& r, const QByteArray& name) {
    for (const auto& [key, value] : r.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool moreHas(const Json& body, std::initializer_list<const char*> keys) {
    if (!body.is_object()) return false;
    for (const char* key : keys) {
        if (!body.contains(key)) return false;
    }
    return true;
}

// RSASSA-PKCS1-v1_5 over SHA-256, the signature in base64.
bool moreRsaVerifies(const std::string& publicKeyPem, const QByteArray& data, const QByteArray& signatureBase64) {
    if (publicKeyPem.empty() || signatureBase64.isEmpty()) return false;
    const QByteArray signature = QByteArray::fromBase64(signatureBase64);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(publicKeyPem.data(), int(publicKeyPem.size())),
                                                  &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            std::size_t(signature.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                            std::size_t(data.size())) == 1;
}

QByteArray moreHmacHex(const std::string& key, const QByteArray& text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(text.constData()),
         std::size_t(text.size()), out, &length);
    return QByteArray(reinterpret_cast<const char*>(out), int(length)).toHex();
}

QByteArray moreMd5Hex(const QByteArray& text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.constData(), std::size_t(text.size()), out, &length, EVP_md5(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(out), int(length)).toHex();
}

void moreVerified(LocalCloud& cloud, const char* gateway) {
    moreState(cloud)["verified"].push_back(gateway);
}

// Payoo answers bare objects of its own.
CloudAnswer morePayoo(LocalCloud& c, const CloudRequest& r, const char* function) {
    const Json& state = moreState(c);
    if (!moreRsaVerifies(state["payooPublicKey"].get<std::string>(), r.body, r.header("Signature"))) {
        return {200, Json{{"ReturnCode", -1}, {"Description", "Invalid signature"}}, {}, {}};
    }
    moreVerified(c, function);
    const Json body = r.json();
    const std::string code = moreText(body, "OrderCode");
    if (code.empty()) return {200, Json{{"ReturnCode", -2}, {"Description", "OrderCode is required"}}, {}, {}};
    const bool paid = moreState(c)["paid"].contains(code);
    return {200, Json{{"ReturnCode", 0}, {"Description", ""}, {"ResponseData", {{"Status", paid ? 1 : 0}}}}, {}, {}};
}

std::string moreNextBill(LocalCloud& c, const char* prefix) {
    Json& state = moreState(c);
    const std::int64_t n = state["nextBill"].get<std::int64_t>();
    state["nextBill"] = n + 1;
    return std::string(prefix) + std::to_string(n);
}

Json moreDevices(LocalCloud& c) {
    return moreState(c)["tingeeDevices"];
}

}  // namespace

void addPaymentGatewayMoreEndpoints(LocalCloud& cloud) {
    // ---- BIDV QR through the server ----
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/bidv/genVietQR"), [](LocalCloud& c, const CloudRequest& r) {
        const Json body = r.json();
        if (!moreHas(body, {"shop_id", "grand_total", "partner_order_id", "push_id", "device_id", "device_type"})) {
            return CloudAnswer::error(422, 1, QStringLiteral("grand_total and partner_order_id are required"));
        }
        const std::string bill = moreNextBill(c, "BIDV");
        moreState(c)["bills"][moreText(body, "partner_order_id")] = bill;
        return CloudAnswer::ok(Json{{"errorCode", "000"},
                                    {"vietQR", "00020101021238BIDV" + bill},
                                    {"vietQRImage", ""},
                                    {"bill_id", bill}});
    });

    // The transaction status of BIDV (45) and Tingee (10) orders.
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/checkTransactionStatus"),
                [](LocalCloud& c, const CloudRequest& r) {
                    const Json body = r.json();
                    const std::string order = moreText(body, "order_id");
                    const std::string app = moreText(body, "external_app_identify_id");
                    if (order.empty() || (app != "45" && app != "10")) {
                        return CloudAnswer::error(422, 1, QStringLiteral("order_id is required"));
                    }
                    Json& state = moreState(c);
                    const std::string bill = moreText(state["bills"], order.c_str());
                    const bool paid = !bill.empty() && state["paid"].contains(bill);
                    return CloudAnswer::ok(Json{{"payment_status", paid ? 1 : 0},
                                                {"message", paid ? "" : "Đơn hàng chưa thanh toán"},
                                                {"callback_data", {{"bill_id", bill}}}});
                });

    // ---- Tingee through the server ----
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/createPaymentOnline"),
                [](LocalCloud& c, const CloudRequest& r) {
                    const Json body = r.json();
                    if (!moreHas(body, {"partner_order_id", "grand_total", "asset_id", "items", "request_id"}) ||
                        body["external_app_identify_id"] != 10 || !moreHasHeader(r, "X-Push-Id")) {
                        return CloudAnswer::error(422, 1, QStringLiteral("incomplete Tingee request"));
                    }
                    const std::string bill = moreNextBill(c, "TG");
                    moreState(c)["bills"][moreText(body, "partner_order_id")] = bill;
                    return CloudAnswer::ok(Json{{"qr_payment", "00020101021238TINGEE" + bill},
                                                {"payment_status", 0},
                                                {"partner_response", {{"message", ""}, {"data", {{"qrCode", "Q"}, {"billId", bill}}}}}});
                });
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/deleteQrPayment"), [](LocalCloud&, const CloudRequest& r) {
        if (moreText(r.json(), "order_id").empty()) return CloudAnswer::error(422, 1, QStringLiteral("order_id is required"));
        return CloudAnswer::ok(Json{{"message", "Đã xóa"}});
    });
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/tingee/get-banks"), [](LocalCloud&, const CloudRequest&) {
        return CloudAnswer::ok(Json::array({Json{{"name", "Ngân hàng TMCP Á Châu"}, {"bin", "970416"}, {"shortName", "ACB"}, {"code", "ACB"}},
                                            Json{{"name", "Ngân hàng TMCP Quân đội"}, {"bin", "970422"}, {"shortName", "MB"}}}));
    });
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/tingee/device/add-device-to-shop"),
                [](LocalCloud& c, const CloudRequest& r) {
                    const Json body = r.json();
                    Json& state = moreState(c);
                    if (moreText(body, "securityCode") != state["tingeeSecurityCode"].get<std::string>()) {
                        return CloudAnswer::ok(Json{{"code", "05"}, {"message", "Mã bảo mật không đúng"}});
                    }
                    state["tingeeDevices"].push_back(Json{{"type", "TINGBOX"}, {"uuid", moreText(body, "uuid")}, {"default", false}});
                    return CloudAnswer::ok(Json{{"code", "00"}, {"message", ""}, {"data", moreDevices(c)}});
                });
    for (const char* path : {"/api/tingee/device/read-security-code", "/api/tingee/device/read-amount-link-to-merchant"}) {
        cloud.route(QStringLiteral("POST"), QString::fromLatin1(path), [](LocalCloud&, const CloudRequest& r) {
            if (moreText(r.json(), "uuid").empty()) return CloudAnswer::error(422, 1, QStringLiteral("uuid is required"));
            return CloudAnswer::ok(Json{{"code", "00"}, {"message", "Đã gửi"}});
        });
    }
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/tingee/device/remove-device-from-shop"),
                [](LocalCloud& c, const CloudRequest& r) {
                    const std::string uuid = moreText(r.json(), "uuid");
                    Json kept = Json::array();
                    for (const Json& d : moreDevices(c)) {
                        if (moreText(d, "uuid") != uuid) kept.push_back(d);
                    }
                    moreState(c)["tingeeDevices"] = kept;
                    return CloudAnswer::ok(Json{{"code", "00"}, {"message", ""}});
                });
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/tingee/device/set-default-device"),
                [](LocalCloud& c, const CloudRequest& r) {
                    const std::string uuid = moreText(r.json(), "uuid");
                    Json devices = moreDevices(c);
                    for (Json& d : devices) d["default"] = moreText(d, "uuid") == uuid;
                    moreState(c)["tingeeDevices"] = devices;
                    return CloudAnswer::ok(Json{{"devices", devices}});
                });

    // ---- 9Pay sound boxes through the server ----
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/nine-pay/soundbox/get-otp"), [](LocalCloud&, const CloudRequest& r) {
        if (moreText(r.json(), "soundbox_serial_number").empty()) {
            return CloudAnswer::ok(Json{{"error_code", "02"}, {"error_message", "Thiếu số S/N"}});
        }
        return CloudAnswer::ok(Json{{"data", {{"error_code", "00"}, {"error_message", ""}}}});
    });
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/nine-pay/soundbox/connect"), [](LocalCloud& c, const CloudRequest& r) {
        if (moreText(r.json(), "otp") != moreState(c)["soundBoxOtp"].get<std::string>()) {
            return CloudAnswer::ok(Json{{"error_code", "01"}, {"error_message", "OTP không đúng"}});
        }
        return CloudAnswer::ok(Json{{"error_code", "00"}, {"error_message", ""}});
    });
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/nine-pay/soundbox/cancel"), [](LocalCloud&, const CloudRequest&) {
        return CloudAnswer::ok(Json{{"error_code", "00"}, {"error_message", ""}});
    });

    // Marks a bill or order code paid, as the gateway's confirmation would.
    cloud.route(QStringLiteral("POST"), QStringLiteral("/fake-gateway/pay"), [](LocalCloud& c, const CloudRequest& r) {
        const std::string id = moreText(r.json(), "id");
        if (id.empty()) return CloudAnswer::error(422, 1, QStringLiteral("id is required"));
        moreState(c)["paid"][id] = true;
        return CloudAnswer::ok(Json::object());
    });

    // ---- fake Payoo: the signature covers the exact body bytes ----
    for (const char* function : {"CreateOrder", "GetOrder", "UpdateOrder"}) {
        cloud.route(QStringLiteral("POST"), QStringLiteral("/mPOS_PartnerGatewayWCFService/REST/") + QLatin1String(function),
                    [function](LocalCloud& c, const CloudRequest& r) { return morePayoo(c, r, function); });
    }

    // ---- fake Uniservice ----
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/v1/zentil/payment/create"), [](LocalCloud& c, const CloudRequest& r) {
        const Json body = r.json();
        if (!moreHas(body, {"card_id", "request_id", "amount", "items", "order_info", "branch_name", "signature"})) {
            return CloudAnswer{200, Json{{"result_code", 2}, {"message", "missing fields"}}, {}, {}};
        }
        const QByteArray text = QByteArray("amount=") + QByteArray::fromStdString(body["amount"].dump()) +
                                "&branch_name=" + QByteArray::fromStdString(moreText(body, "branch_name")) +
                                "&card_id=" + QByteArray::fromStdString(moreText(body, "card_id")) +
                                "&items=" + QByteArray::fromStdString(body["items"].dump()) +
                                "&order_info=" + QByteArray::fromStdString(moreText(body, "order_info")) +
                                "&request_id=" + QByteArray::fromStdString(moreText(body, "request_id"));
        const std::string key = moreState(c)["uniKey"].get<std::string>();
        if (key.empty() || moreHmacHex(key, text) != QByteArray::fromStdString(moreText(body, "signature"))) {
            return CloudAnswer{200, Json{{"result_code", 3}, {"message", "Invalid signature"}}, {}, {}};
        }
        moreVerified(c, "uni");
        return CloudAnswer{200, Json{{"result_code", 0}, {"message", "Thành công"}}, {}, {}};
    });

    // ---- fake Eximbank checkout: one address for both functions ----
    cloud.route(QStringLiteral("POST"), QStringLiteral("/checkout/version_1_0/"), [](LocalCloud& c, const CloudRequest& r) {
        const Json body = r.json();
        const std::string function = moreText(body, "function");
        const std::string site = moreText(body, "merchant_site_code");
        if (function == "CreateOrder") {
            if (moreText(body, "order_code").empty()) return CloudAnswer{200, Json{{"result_code", "0001"}, {"result_message", "order_code"}}, {}, {}};
            const std::string token = moreNextBill(c, "EXT");
            return CloudAnswer{200, Json{{"result_code", "0000"}, {"result_message", ""},
                                         {"result_data", {{"checkoutUrl", "https://checkout.invalid/qr/" + token}, {"token", token}}}}, {}, {}};
        }
        const std::string token = moreText(body, "token_code");
        const std::string passcode = moreState(c)["eximbankPasscode"].get<std::string>();
        const QByteArray expected = moreMd5Hex(QByteArray::fromStdString(site + "|" + token + "|" + passcode));
        if (passcode.empty() || expected != QByteArray::fromStdString(moreText(body, "checksum"))) {
            return CloudAnswer{200, Json{{"result_code", "0004"}, {"result_message", "Invalid checksum"}}, {}, {}};
        }
        moreVerified(c, "eximbank");
        const bool paid = moreState(c)["paid"].contains(token);
        return CloudAnswer{200, Json{{"result_code", "0000"}, {"result_data", {{"token", token}, {"status", paid ? 3 : 1}}}}, {}, {}};
    });

    // ---- fake 9Pay: every call must carry the signed headers ----
    const auto ninePay = [](LocalCloud& c, const CloudRequest& r) {
        if (r.header("Date").isEmpty() || r.header("Authorization").isEmpty()) {
            return CloudAnswer{401, Json{{"message", "Unauthorized"}}, {}, {}};
        }
        const Json body = r.json();
        const std::string invoice = r.path.section(QLatin1Char('/'), 3, 3).toStdString();
        const bool paid = moreState(c)["paid"].contains(invoice);
        return CloudAnswer{200, Json{{"invoice_no", invoice.empty() ? moreText(body, "invoice_no") : invoice},
                                     {"payment_no", "NP" + (invoice.empty() ? moreText(body, "invoice_no") : invoice)},
                                     {"status", paid ? 5 : 2},
                                     {"list_bank_info", Json::array({Json{{"plaintext", "00020101NINEPAY"}}})}}, {}, {}};
    };
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/payments/create-bank-transfer"), ninePay);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/payments/cancel-bank-transfer"), ninePay);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/v2/payments/{id}/inquire"), ninePay);
}

}  // namespace local_cloud
