#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "common/enums/permission.h"

// The tiles of the prepaid-card menu, in their order.
enum class PrepaidCardComponent { cardInfo, viewBalance, prepaidTopUp, refund, issueCard };

// One tile: what it is called, what it needs, where it goes and with what.
struct PrepaidCardTile {
    PrepaidCardComponent component;
    Permission permission;
    const char* routeName;
    const char* icon;
    const char* color;

    QString label() const;
    // The argument pushed with the route (empty for none).
    QVariant argument() const;

    static const QList<PrepaidCardTile>& all();
};
