#include "data/entities/printing/print_template_config.h"

#include "../catalogue/catalogue_fields.h"
#include "data/store/box.h"

namespace {

const entity_table::Table<PrintTemplateConfig>& printTemplateTable() {
    using entity_table::kRequired;
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using T = PrintTemplateConfig;
    static const entity_table::Table<T> table(
        "PrintTemplateConfig",
        {
            TABLE_FIELD(T, id, nullptr).store(1, 2097152446352380011ULL, kObjectId),
            TABLE_FIELD(T, templateConfigId, "id")
                .store(2, 6913419405553003437ULL, kLongKey)
                .with(kRequired),
            TABLE_FIELD(T, type, "typeTemplate").store(3, 8170153409626950233ULL).orElse(-1),
            TABLE_FIELD(T, langCode, "langCode").store(4, 3818925340440287229ULL),
            TABLE_FIELD(T, version, "version").store(5, 5286116520451046127ULL),
            TABLE_FIELD(T, dataSetting, "template").store(6, 1123506931802427183ULL),
            TABLE_FIELD(T, typeService, "typeService").store(7, 7413553930167960937ULL).orElse(1),
            TABLE_FIELD(T, isDefault, "setDefault").store(8, 4458830113425930401ULL),
            TABLE_FIELD(T, settingName, "settingName").store(9, 6129440216862262911ULL),
        });
    return table;
}

}  // namespace

PrintTemplateConfig PrintTemplateConfig::fromMap(const Json& map) {
    PrintTemplateConfig config;
    printTemplateTable().read(map, config);
    return config;
}

Json PrintTemplateConfig::templateBody(const QString& appVersion) const {
    return Json{{"typeTemplate", type},
                {"template", BoundedJson::toStd(dataSetting)},
                {"pagerSize", 0},
                {"defaultFlag", 0},
                {"langCode", "vi"},
                {"version", 1},
                {"typeService", typeService},
                {"setDefault", isDefault},
                {"settingName", BoundedJson::toStd(settingName)},
                {"version_app", BoundedJson::toStd(appVersion)}};
}

PrintTemplateConfig PrintTemplateConfig::copyWith(std::optional<QString> newDataSetting,
                                                  std::optional<std::int64_t> newIsDefault) const {
    PrintTemplateConfig copy = *this;
    copy.id.reset();
    if (newDataSetting) copy.dataSetting = std::move(*newDataSetting);
    if (newIsDefault) copy.isDefault = *newIsDefault;
    return copy;
}

QList<Json> PrintTemplateConfig::configs() const {
    if (dataSetting.isEmpty()) return {};
    const std::optional<Json> decoded = catalogue_fields::decodeStored(dataSetting);
    if (!decoded || !decoded->is_array()) return {};
    QList<Json> out;
    for (const Json& item : *decoded) {
        std::optional<Json> storage;
        const Json* map = BoundedJson::viewIfText(item, storage);
        if (map != nullptr && map->is_object()) {
            out.push_back(*map);
        } else if (!item.is_string()) {
            continue;  // numbers and other values are no component: skipped
        } else {
            return {};  // a text that holds no object makes the list unreadable
        }
    }
    return out;
}

const store::EntityDef<PrintTemplateConfig>& PrintTemplateConfig::storeEntity() {
    static const store::EntityDef<PrintTemplateConfig> def{"PrintTemplateConfig", 24,
                                                           printTemplateTable().storeFields(), {}};
    return def;
}
