#include "network/models/system_info_response.h"

#include "common/clock.h"
#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<AppInfoResponse>& appInfoResponseTable() {
    using M = AppInfoResponse;
    static const auto table = model_kit::ModelTable<M>("AppInfoResponse")
                                  .integer("id", &M::id, std::int64_t(0))
                                  .text("name", &M::name, QString())
                                  .text("app_id", &M::appId, QString())
                                  .text("message", &M::message, QString())
                                  .text("link_android", &M::linkAndroid, QString())
                                  .text("link_ios", &M::linkIos, QString())
                                  .text("title", &M::title, QString())
                                  .integer("update_flg", &M::updateFlg, std::int64_t(0))
                                  .integer("popup_flg", &M::popupFlg, std::int64_t(0))
                                  .text("invite_info", &M::inviteInfo, QString())
                                  .text("created_at", &M::createdAt, QString())
                                  .text("updated_at", &M::updatedAt, QString())
                                  .text("android_version", &M::androidVersion, QString())
                                  .text("ios_version", &M::iosVersion, QString());
    return table;
}

const model_kit::ModelTable<EmergencyResponse>& emergencyResponseTable() {
    using M = EmergencyResponse;
    static const auto table =
        model_kit::ModelTable<M>("EmergencyResponse")
            .integer("push_type", &M::pushType, std::int64_t(0))
            .text("title", &M::title, QString())
            .text("title_en", &M::titleEn, QString())
            .text("msg", &M::msg, QString())
            .text("msg_en", &M::msgEn, QString())
            .integer("is_update_app", &M::isUpdateApp, std::int64_t(0))
            .integer("type_shop", &M::typeShop, std::int64_t(0))
            .integer("maxerr_cnt", &M::maxerrCnt, std::int64_t(5))
            .integer("validsyn_check", &M::validsynCheck, std::int64_t(60))
            .dateTime("last_update", &M::lastUpdate, [] { return Clock::instance().now(); })
            .text(model_kit::path({"syncAction", "shopId"}), &M::shopId, QString())
            .integer(model_kit::path({"syncAction", "syncFlg"}), &M::syncFlg, std::int64_t(1))
            .integer("operating_system", &M::operatingSystem, std::int64_t(0))
            .text("link", &M::link, QString())
            .integer("updated_json", &M::updatedJson, std::int64_t(300))
            .integer("number_shop", &M::numberShop, std::int64_t(10))
            .integer("time_sync", &M::timeSync, std::int64_t(3))
            .integers("noti_app", &M::notiApp, QList<std::int64_t>())
            .integers("partner_e_invoice_ids", &M::partnerEInvoiceIds, QList<std::int64_t>());
    return table;
}

const model_kit::ModelTable<SystemInfoResponse>& systemInfoResponseTable() {
    using M = SystemInfoResponse;
    static const auto table = model_kit::ModelTable<M>("SystemInfoResponse")
                                  .list<AppInfoResponse>("app", &M::app, QList<AppInfoResponse>())
                                  .object<EmergencyResponse>("emergency", &M::emergency)
                                  .required();
    return table;
}

}  // namespace

AppInfoResponse AppInfoResponse::fromJson(const Json& json) {
    return appInfoResponseTable().read(json);
}

EmergencyResponse EmergencyResponse::fromJson(const Json& json) {
    return emergencyResponseTable().read(json);
}

SystemInfoResponse SystemInfoResponse::fromJson(const Json& json) {
    return systemInfoResponseTable().read(json);
}
