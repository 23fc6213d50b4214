#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// One user-editable layout of a print kind: its name, kind (`type`), default flag, language and
// component list (`dataSetting`, a JSON array of component settings as text). Store entity 24,
// keyed by the server's `templateConfigId` (replace on conflict). Two configurations are the
// same template when their server ids are equal, whatever else differs.
struct PrintTemplateConfig {
    std::optional<std::int64_t> id;
    std::int64_t templateConfigId = 0;
    std::int64_t type = 0;
    std::optional<QString> langCode;
    std::optional<std::int64_t> version;
    QString dataSetting;
    std::int64_t typeService = 0;
    std::int64_t isDefault = 0;
    QString settingName;

    // The server's object. Without a readable "id" it throws EntityFormatError; a missing
    // "typeTemplate" reads as -1 (never selected), "typeService" as 1.
    static PrintTemplateConfig fromMap(const Json& map);
    // The create and update body: the kind, list, service kind, default flag and name, with
    // "pagerSize" and "defaultFlag" 0, "langCode" "vi", "version" 1 and the app's version name.
    Json templateBody(const QString& appVersion) const;
    // A copy without the store id, so that putting it replaces the stored template.
    PrintTemplateConfig copyWith(std::optional<QString> newDataSetting,
                                 std::optional<std::int64_t> newIsDefault) const;
    // The component settings in order; empty when the list is empty, no array, or any item is
    // no object.
    QList<Json> configs() const;

    friend bool operator==(const PrintTemplateConfig& a, const PrintTemplateConfig& b) {
        return a.templateConfigId == b.templateConfigId;
    }
    static const store::EntityDef<PrintTemplateConfig>& storeEntity();
};
