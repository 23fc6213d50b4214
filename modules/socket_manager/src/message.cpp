#include "socket_manager/message.h"

#include <QDateTime>
#include <QRandomGenerator>

#include "common/clock.h"
#include "common/utils/parse_utils.h"

QString newRequestId() {
    QString id = QString::number(Clock::instance().nowMs());
    auto* random = QRandomGenerator::system();
    while (id.size() < 30) id += QChar('0' + int(random->bounded(10)));
    return id;
}

MessageData messageDataFromJson(const Json& map) {
    auto tag = map.contains("type") ? ParseUtils::getString(map.at("type")) : std::nullopt;
    const QString t = tag.value_or(QString());
    if (t == "DataFromCashier") return DataFromCashier::fromJson(map);
    if (t == "DataFromPDA") return DataFromPDA::fromJson(map);
    if (t == "DataFromCheckin") return DataFromCheckin::fromJson(map);
    if (t == "DataCheckinResponse") return DataCheckinResponse::fromJson(map);
    if (t == "DataRegisterDevice") return DataRegisterDevice::fromJson(map);
    if (t == "DataGreeting") return DataGreeting::fromJson(map);
    if (t == "DataGreetingResponse") return DataGreetingResponse::fromJson(map);
    throw PayloadFormatError(("Unknown message data type: " + t).toStdString());
}

Json messageDataToJson(const MessageData& data) {
    return std::visit([](const auto& payload) { return payload.toJson(); }, data);
}

Message::Message(MessageFrom from, MessageType type, std::optional<SocketStatus> status,
                 std::optional<QString> message, std::optional<MessageData> data,
                 std::optional<QString> requestId, std::int64_t socketVersion)
    : from(from),
      type(type),
      status(status),
      message(std::move(message)),
      data(std::move(data)),
      socketVersion(socketVersion),
      requestId(requestId ? *requestId : newRequestId()) {}

Json Message::toJson() const {
    Json j = Json::object();
    j["requestId"] = requestId.toStdString();
    j["from"] = wireValue(from);
    j["type"] = wireValue(type);
    j["status"] = status ? Json(wireValue(*status)) : Json();
    j["message"] = message ? Json(message->toStdString()) : Json();
    j["data"] = data ? messageDataToJson(*data) : Json();
    j["socketVersion"] = socketVersion;
    return j;
}

Message Message::fromJson(const Json& map) {
    auto field = [&](const char* key) { return map.contains(key) ? map.at(key) : Json(); };
    auto requestId = ParseUtils::getString(field("requestId"));
    Message m(messageFromFromValue(ParseUtils::getInt(field("from"))),
              messageTypeFromValue(ParseUtils::getInt(field("type"))),
              socketStatusFromValue(ParseUtils::getInt(field("status"))),
              ParseUtils::getString(field("message")), std::nullopt, requestId,
              ParseUtils::getInt(field("socketVersion")).value_or(kSocketVersion));
    try {
        if (auto payload = ParseUtils::getMap(field("data")); payload && !payload->empty()) {
            m.data = messageDataFromJson(*payload);
        }
    } catch (const std::exception&) {
        // An unreadable payload still delivers the message, so the cashier can answer
        // "invalid data" instead of leaving the handheld to time out.
    }
    return m;
}

std::optional<Message> Message::fromText(const QByteArray& utf8) {
    // The parser is iterative and a frame is bounded by the reassembly cap, so a crafted frame
    // costs linear time and no stack.
    Json parsed = Json::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || parsed.empty()) return std::nullopt;
    return fromJson(parsed);
}
