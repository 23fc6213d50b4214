#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

#include "common/enums/component.h"

// The targets an app link can name, by their path word ("at-counter").
enum class DeepLink {
    atCounter,
    atTable,
    issueInvoice,
    report,
    utilities,
    product,
    customer,
    integrationEinvoice,
    integrationMpos,
    integrationBidv
};

template <>
struct EnumTable<DeepLink> {
    static constexpr std::string_view typeName = "DeepLink";
    static constexpr std::array rows = {
        EnumKeyRow<DeepLink>{DeepLink::atCounter, "atCounter", "at-counter"},
        EnumKeyRow<DeepLink>{DeepLink::atTable, "atTable", "at-table"},
        EnumKeyRow<DeepLink>{DeepLink::issueInvoice, "issueInvoice", "issue-invoice"},
        EnumKeyRow<DeepLink>{DeepLink::report, "report", "report"},
        EnumKeyRow<DeepLink>{DeepLink::utilities, "utilities", "utilities"},
        EnumKeyRow<DeepLink>{DeepLink::product, "product", "product"},
        EnumKeyRow<DeepLink>{DeepLink::customer, "customer", "customer"},
        EnumKeyRow<DeepLink>{DeepLink::integrationEinvoice, "integrationEinvoice",
                             "integration-e-invoice"},
        EnumKeyRow<DeepLink>{DeepLink::integrationMpos, "integrationMpos", "integration-mpos"},
        EnumKeyRow<DeepLink>{DeepLink::integrationBidv, "integrationBidv", "integration-bidv"},
    };
};

namespace DeepLinks {
// Exact, case-sensitive match of a path word; none for anything else.
std::optional<DeepLink> fromString(const QString& text);
// The word a link names: its host, or with an empty host its path without any "/".
std::optional<DeepLink> fromUrl(const QUrl& link);
}  // namespace DeepLinks

// What a module's link resolver answers: the route to push and the home component to select.
struct DeepLinkNavigation {
    QString routeName;
    QVariant arguments;
    std::optional<Component> component;
};
