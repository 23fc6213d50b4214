#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <vector>

#include "data/entities/display/dual_display_setting_dto.h"
#include "dual_display/dual_display_platform.h"

namespace dual_display_test {

// Records every call; monitors, failures and refusals are set per test.
class FakeDualDisplayPlatform : public DualDisplayPlatform {
public:
    struct Sent {
        QString method;
        Json data;
    };
    int monitors = 2;
    bool failGetDisplays = false;
    bool refuseShow = false;
    bool failUpdates = false;
    int shows = 0;
    int stops = 0;
    Json lastConfig;
    std::int64_t lastDisplayId = -1;
    std::vector<Sent> updates;
    std::vector<Sent> events;
    SecondaryEventHandler secondary;
    PrimaryActionHandler primary;

    QCoro::Task<std::vector<DisplayDto>> getDisplays() override {
        if (failGetDisplays) throw DualDisplayPlatformError("FAILED", "no monitors");
        std::vector<DisplayDto> out;
        for (int i = 0; i < monitors; ++i) out.push_back(DisplayDto{i});
        co_return out;
    }
    QCoro::Task<void> showSecondaryDisplay(const Json& config, std::int64_t displayId,
                                           const QString&) override {
        ++shows;
        lastConfig = config;
        lastDisplayId = displayId;
        if (refuseShow) throw DualDisplayPlatformError("SHOW_SECONDARY_FAILED", "refused");
        co_return;
    }
    QCoro::Task<void> stopSecondaryDisplay() override {
        ++stops;
        co_return;
    }
    QCoro::Task<void> sendUpdate(const QString& method, const Json& data) override {
        updates.push_back({method, data});
        if (failUpdates) throw DualDisplayPlatformError("FAILED", "gone");
        co_return;
    }
    QCoro::Task<void> sendEvent(const QString& method, const Json& data) override {
        events.push_back({method, data});
        co_return;
    }
    void setSecondaryEventHandler(SecondaryEventHandler handler) override { secondary = std::move(handler); }
    void setPrimaryActionHandler(PrimaryActionHandler handler) override { primary = std::move(handler); }

    // The modes sent, in order, with each one's order local id ("" without an order).
    std::vector<std::pair<std::string, std::string>> modesSent() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const Sent& s : updates) {
            if (s.method != QLatin1String("onChangeDualMode")) continue;
            const Json& d = s.data["DATA"];
            out.emplace_back(d["mode"].get<std::string>(),
                             d["order"].is_null() ? std::string() : d["order"]["local_id"].get<std::string>());
        }
        return out;
    }
};

}  // namespace dual_display_test
