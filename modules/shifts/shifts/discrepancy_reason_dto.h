#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "common/json.h"

// One of the shop's reasons for a counted difference at shift close, as the shop option
// "reason_diff" stores it. `localId` identifies it on the reason pages.
struct DiscrepancyReasonDto {
    QString localId;
    QString name;
    bool isSelected = false;
    bool haveQuantity = false;

    // A value of the wrong kind counts as absent.
    static DiscrepancyReasonDto fromJson(const Json& map);
    // "local_id", "name", "is_selected", "have_quantity", in that order.
    Json toJson() const;
    DiscrepancyReasonDto copyWith(bool selected) const;

    // Each object of the list; an unreadable text or element list gives an empty list.
    static QList<DiscrepancyReasonDto> listFromText(const QString& text);
    static QList<DiscrepancyReasonDto> listFromMaps(const QList<Json>& maps);

    // The note the picked reasons make: one line per selected reason in list order, a quantity
    // reason followed by a space and its quantity when a readable one was typed (`quantities`
    // by local id, as typed). None when nothing is selected.
    static std::optional<QString> composeNote(const QList<DiscrepancyReasonDto>& reasons,
                                              const QHash<QString, QString>& quantities);

    bool operator==(const DiscrepancyReasonDto&) const = default;
};
