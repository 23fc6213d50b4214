#include "local_cloud/local_cloud.h"

// The system service: the wallet's shared key, support tickets and their uploads, the activity
// log, the operators' feed and the team-chat webhook. What the cloud received stays in the state
// "system" ("tickets", "activityLogs", "uploads", "uploadForms", "chatCards") for tests to read; tests set
// "sharedKey" and "feed" there to change what is answered.
namespace local_cloud {
namespace {

Json& systemState(LocalCloud& cloud) {
    Json& state = cloud.state("system");
    if (!state.is_object()) {
        state = Json{{"sharedKey", "demo-zentil-shared-key"},
                     {"tickets", Json::array()},
                     {"activityLogs", Json::array()},
                     {"uploads", Json::array()},
                     {"chatCards", Json::array()},
                     {"feed",
                      Json{{"app", Json::array({Json{{"app_id", "zentil.fnb"}, {"title", "Zentil FnB"}}})},
                           {"emergency", Json{{"push_type", 0},
                                              {"type_shop", -1},
                                              {"msg", ""},
                                              {"noti_app", "2"},
                                              {"maxerr_cnt", 5},
                                              {"validsyn_check", 60},
                                              {"updated_json", 300},
                                              {"number_shop", 10}}}}}};
    }
    return state;
}

CloudAnswer systemSharedKey(LocalCloud& cloud, const CloudRequest&) {
    return CloudAnswer::ok(systemState(cloud)["sharedKey"]);
}

CloudAnswer systemTicket(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("No JSON body"));
    Json& tickets = systemState(cloud)["tickets"];
    tickets.push_back(body);
    return CloudAnswer::ok(Json{{"id", tickets.size()}});
}

// The file's name from the multipart body's "file" part; the content is not kept.
QByteArray systemUploadedName(const QByteArray& body) {
    const QByteArray marker = "name=\"file\"; filename=\"";
    const qsizetype at = body.indexOf(marker);
    if (at < 0) return {};
    const qsizetype start = at + marker.size();
    const qsizetype end = body.indexOf('"', start);
    return end < 0 ? QByteArray() : body.mid(start, end - start);
}

// The form's text fields by name, and the file part's size, for tests to read.
Json systemUploadForm(const CloudRequest& request) {
    Json form = Json{{"fields", Json::object()}};
    if (const auto parts = parseMultipartForm(request)) {
        for (const CloudFormPart& part : *parts) {
            if (part.fileName) {
                form["fileName"] = part.fileName->toStdString();
                form["fileBytes"] = part.content.size();
            } else {
                form["fields"][part.name.toStdString()] = part.content.toStdString();
            }
        }
    }
    return form;
}

CloudAnswer systemUpload(LocalCloud& cloud, const CloudRequest& request) {
    const QByteArray name = systemUploadedName(request.body);
    if (name.isEmpty()) return CloudAnswer::error(400, 400, QStringLiteral("No file part"));
    if (!request.body.contains("name=\"module\"")) {
        return CloudAnswer::error(400, 400, QStringLiteral("No module field"));
    }
    systemState(cloud)["uploadForms"].push_back(systemUploadForm(request));
    Json& uploads = systemState(cloud)["uploads"];
    const std::string address = cloud.baseUrl().toStdString() + "/files/" +
                                std::to_string(uploads.size() + 1) + "/" + name.toStdString();
    uploads.push_back(address);
    return CloudAnswer::ok(Json{{"file_url", address}});
}

CloudAnswer systemActivityLog(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("No JSON body"));
    systemState(cloud)["activityLogs"].push_back(body);
    return CloudAnswer::ok(body);
}

// The feed is a plain JSON document, not an answer envelope.
CloudAnswer systemFeed(LocalCloud& cloud, const CloudRequest&) {
    CloudAnswer answer;
    answer.body = systemState(cloud)["feed"];
    return answer;
}

// The chat service answers with its own shape; a card must be a JSON object with a card.
CloudAnswer systemChatCard(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    CloudAnswer answer;
    if (!body.is_object() || !body.contains("card")) {
        answer.status = 400;
        answer.body = Json{{"code", 9499}, {"msg", "Bad Request"}, {"data", Json::object()}};
        return answer;
    }
    systemState(cloud)["chatCards"].push_back(body);
    answer.body = Json{{"code", 0}, {"msg", "success"}, {"data", Json::object()}};
    return answer;
}

// The bank's virtual-account link: registration answers a merchant and request id, then the
// code "123456" confirms it. The bank's refusals travel inside a successful answer, as the
// bank's do: an empty account number gets "errorCode" "101".
CloudAnswer systemBidvRegister(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    Json& state = systemState(cloud);
    state["bidvRegistrations"].push_back(body);
    if (!body.is_object() || body.value("account_no", std::string()).empty()) {
        return CloudAnswer::ok(Json{{"data", {{"errorCode", "101"},
                                              {"errorDesc", "Số tài khoản không hợp lệ (BIDV-101)"}}}});
    }
    return CloudAnswer::ok(Json{{"data", {{"errorCode", "000"}, {"errorDesc", ""}}},
                                {"merchant_id", "BIDV-M-1"},
                                {"request_id", "BIDV-R-1"}});
}

CloudAnswer systemBidvConfirm(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    systemState(cloud)["bidvConfirmations"].push_back(body);
    if (!body.is_object() || body.value("otp_number", std::string()) != "123456") {
        return CloudAnswer::ok(Json{{"errorCode", "102"}});
    }
    return CloudAnswer::ok(Json{{"errorCode", "000"},
                                {"vietQR", "00020101021238540010A000000727"},
                                {"vietQRImage", "https://img.vietqr.invalid/BIDV-M-1.png"}});
}

// A stand-in for the public bank directory: the directory's own envelope, not the cloud's.
CloudAnswer systemBankDirectory(LocalCloud&, const CloudRequest&) {
    const Json banks = Json::array(
        {Json{{"id", 17}, {"name", "Ngân hàng TMCP Ngoại Thương Việt Nam"}, {"code", "VCB"},
              {"bin", "970436"}, {"shortName", "Vietcombank"}, {"transferSupported", 1}},
         Json{{"id", 4}, {"name", "Ngân hàng TMCP Đầu tư và Phát triển Việt Nam"}, {"code", "BIDV"},
              {"bin", "970418"}, {"shortName", "BIDV"}, {"transferSupported", 1}}});
    const Json body{{"code", "00"}, {"desc", "Get Bank list successful! Total 2 banks"}, {"data", banks}};
    return CloudAnswer::raw(QByteArray::fromStdString(body.dump()), "application/json");
}

// A connection link valid for "system"."marketplaceMinutes" minutes (30 unless set); each call
// gives a new link, so tests can tell a reused link from a fresh one.
CloudAnswer systemMarketplace(LocalCloud& cloud, const CloudRequest& request) {
    Json& state = systemState(cloud);
    state["marketplaceConnects"].push_back(request.json());
    const std::int64_t count = static_cast<std::int64_t>(state["marketplaceConnects"].size());
    return CloudAnswer::ok(Json{{"link", "https://market.zentil.invalid/connect?session=" + std::to_string(count)},
                                {"expires_in", state.value("marketplaceMinutes", std::int64_t(30))},
                                {"username", "demo"}});
}

}  // namespace

void addSystemEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/bidv/registerVA"), &systemBidvRegister);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/bidv/confirmVA"), &systemBidvConfirm);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/vietqr/v2/banks"), &systemBankDirectory);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/marketplace/connect"), &systemMarketplace);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/momoGetKeyZentilShared"),
                &systemSharedKey);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/tickets"), &systemTicket);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/uploads/file-to-s3"), &systemUpload);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/activity-logs"), &systemActivityLog);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/noti.json"), &systemFeed);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/open-apis/bot/v2/hook/*"), &systemChatCard);
}

}  // namespace local_cloud
