#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

#include "common/json.h"
#include "socket_manager/handheld_payloads.h"
#include "socket_manager/link_enums.h"

// The typed payload of a message, chosen on the wire by its "type" key.
using MessageData = std::variant<DataFromCashier, DataFromPDA, DataFromCheckin,
                                 DataCheckinResponse, DataRegisterDevice, DataGreeting,
                                 DataGreetingResponse>;

// Reads a payload by its "type" tag; throws PayloadFormatError for an unknown tag or a payload
// that cannot be read.
MessageData messageDataFromJson(const Json& map);
Json messageDataToJson(const MessageData& data);

// One device-link message: who sent it, what kind it is, an outcome on answers, a text for the
// user and a payload. An answer carries the request id of the request it answers.
struct Message {
    static constexpr std::int64_t kSocketVersion = 2;

    MessageFrom from = MessageFrom::unknown;
    MessageType type = MessageType::unknown;
    std::optional<SocketStatus> status;
    std::optional<QString> message;
    std::optional<MessageData> data;
    std::int64_t socketVersion = kSocketVersion;
    QString requestId;

    Message(MessageFrom from, MessageType type, std::optional<SocketStatus> status = {},
            std::optional<QString> message = {}, std::optional<MessageData> data = {},
            std::optional<QString> requestId = {}, std::int64_t socketVersion = kSocketVersion);

    // All seven keys in wire order; missing ones as null.
    Json toJson() const;
    // Tolerant: never fails on one bad field; an unreadable payload gives no payload.
    static Message fromJson(const Json& map);
    // A frame's text; none when it is no non-empty JSON object.
    static std::optional<Message> fromText(const QByteArray& utf8);

    template <typename T>
    const T* payload() const {
        return data ? std::get_if<T>(&*data) : nullptr;
    }
};

// A fresh 30-character request id: the time in milliseconds, then random digits.
QString newRequestId();
