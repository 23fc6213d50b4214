#include "socket_manager/prepaid_card_issuance_socket_handler.h"

#include "common/services/log_utils.h"
#include "data/customer/prepaid_cards.h"

void PrepaidCardIssuanceSocketHandler::handle(const Json& data, const QString& eventName) const {
    if (eventName != QLatin1String("prepaid_cards_issued")) return;
    try {
        // The payload names an order and its cards: kept out of the log.
        Log::d(QStringLiteral("Prepaid card issuance socket payload received"), QStringLiteral("PrepaidCardIssuance"));
        if (isForeground_ && !isForeground_()) {
            Log::d(QStringLiteral("Ignored prepaid card issuance socket event while app is not foreground"),
                   QStringLiteral("PrepaidCardIssuance"));
            return;
        }
        Json object = data;
        if (object.is_string()) object = Json::parse(object.get<std::string>(), nullptr, false);
        if (object.is_object() && object.contains("data") && object["data"].is_object()) object = object["data"];
        if (object.is_object()) {
            const PrepaidCardIssuanceDto issuance = PrepaidCardIssuanceDto::fromPushJson(object);
            if (issuance.isCompletedWithCards()) {
                if (publish_) publish_(issuance);
                return;
            }
        }
        Log::e(QStringLiteral("Invalid prepaid card issuance socket payload"), QStringLiteral("PrepaidCardIssuance"));
    } catch (const std::exception& e) {
        Log::e(QStringLiteral("Invalid prepaid card issuance socket payload: ") + QString::fromUtf8(e.what()),
               QStringLiteral("PrepaidCardIssuance"));
    }
}
