#pragma once

#include <QString>

#include <functional>

#include "common/json.h"

struct PrepaidCardIssuanceDto;

// Turns a "prepaid_cards_issued" event into an issuance and hands it on, only while the
// application is in the foreground and only for an issuance completed with cards.
class PrepaidCardIssuanceSocketHandler {
public:
    PrepaidCardIssuanceSocketHandler(std::function<void(const PrepaidCardIssuanceDto&)> publish,
                                     std::function<bool()> isForeground)
        : publish_(std::move(publish)), isForeground_(std::move(isForeground)) {}
    // Never throws.
    void handle(const Json& data, const QString& eventName) const;

private:
    std::function<void(const PrepaidCardIssuanceDto&)> publish_;
    std::function<bool()> isForeground_;
};
