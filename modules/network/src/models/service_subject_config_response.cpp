#include "network/models/service_subject_config_response.h"

#include <algorithm>

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ServiceSubjectFieldResponse>& serviceSubjectFieldResponseTable() {
    using M = ServiceSubjectFieldResponse;
    static const auto table = model_kit::ModelTable<M>("ServiceSubjectFieldResponse")
                                  .integer("id", &M::id)
                                  .integer("shop_id", &M::shopId)
                                  .integer("config_id", &M::configId)
                                  .text("field_key", &M::fieldKey, QString())
                                  .text("label", &M::label, QString())
                                  .text("field_type", &M::fieldType, QStringLiteral("text"))
                                  .flag("required_flg", &M::requiredFlg, false)
                                  .map("validation_rules", &M::validationRules, Json::object())
                                  .integer("sort_order", &M::sortOrder, std::int64_t(0))
                                  .text("created_at", &M::createdAt)
                                  .text("updated_at", &M::updatedAt)
                                  .text("deleted_at", &M::deletedAt);
    return table;
}

const model_kit::ModelTable<ServiceSubjectConfigResponse>& serviceSubjectConfigResponseTable() {
    using M = ServiceSubjectConfigResponse;
    static const auto table = model_kit::ModelTable<M>("ServiceSubjectConfigResponse")
                                  .integer("id", &M::id)
                                  .integer("shop_id", &M::shopId)
                                  .integer("product_master_id", &M::productMasterId)
                                  .flag("enabled_flg", &M::enabledFlg, false)
                                  .text("subject_type", &M::subjectType)
                                  .text("title", &M::title)
                                  .text("created_at", &M::createdAt)
                                  .text("updated_at", &M::updatedAt)
                                  .text("deleted_at", &M::deletedAt)
                                  .list<ServiceSubjectFieldResponse>(
                                      "fields", &M::fields, QList<ServiceSubjectFieldResponse>());
    return table;
}

}  // namespace

ServiceSubjectFieldResponse ServiceSubjectFieldResponse::fromJson(const Json& json) {
    return serviceSubjectFieldResponseTable().read(json);
}

Json ServiceSubjectFieldResponse::toJson() const {
    return serviceSubjectFieldResponseTable().write(*this);
}

Json ServiceSubjectConfigResponse::toJson() const {
    return serviceSubjectConfigResponseTable().write(*this);
}

std::optional<std::int64_t> ServiceSubjectFieldResponse::maxLength() const {
    const auto max = validationRules.find("max");
    if (max == validationRules.end()) return std::nullopt;
    return ParseUtils::getInt(*max);
}

ServiceSubjectConfigResponse ServiceSubjectConfigResponse::fromJson(const Json& json) {
    ServiceSubjectConfigResponse out = serviceSubjectConfigResponseTable().read(json);
    std::stable_sort(
        out.fields.begin(), out.fields.end(),
        [](const ServiceSubjectFieldResponse& a, const ServiceSubjectFieldResponse& b) {
            return a.sortOrder < b.sortOrder;
        });
    return out;
}
