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

}  // namespace

void addSystemEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/momoGetKeyZentilShared"),
                &systemSharedKey);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/tickets"), &systemTicket);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/uploads/file-to-s3"), &systemUpload);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/activity-logs"), &systemActivityLog);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/noti.json"), &systemFeed);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/open-apis/bot/v2/hook/*"), &systemChatCard);
}

}  // namespace local_cloud
