#include "network/models/three_groups_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<GroupResponse>& groupResponseTable() {
    using M = GroupResponse;
    static const auto table = model_kit::ModelTable<M>("GroupResponse")
                                  .text("name", &M::name, QStringLiteral("null"))
                                  .integer("id", &M::id, std::int64_t(0));
    return table;
}

}  // namespace

GroupResponse GroupResponse::fromJson(const Json& json) {
    return groupResponseTable().read(json);
}

SuperGroupResponse SuperGroupResponse::fromEntry(const QString& key, const Json& value) {
    if (!value.is_array()) {
        throw ModelParseError(QStringLiteral("ThreeGroupsResponse"), key,
                              QStringLiteral("is not a list"));
    }
    SuperGroupResponse out;
    out.name = key;
    for (const Json& element : value) {
        std::optional<GroupResponse> group =
            ParseUtils::fromJsonNullable(element, &GroupResponse::fromJson);
        if (!group) {
            throw ModelParseError(QStringLiteral("ThreeGroupsResponse"), key,
                                  QStringLiteral("holds an element that is no group"));
        }
        out.groups.push_back(std::move(*group));
    }
    return out;
}

ThreeGroupsResponse ThreeGroupsResponse::fromJson(const Json& json) {
    ThreeGroupsResponse out;
    if (!json.is_object()) return out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        out.superGroups.push_back(
            SuperGroupResponse::fromEntry(model_kit::qText(it.key()), it.value()));
    }
    return out;
}
