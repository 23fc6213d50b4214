#pragma once

#include <QDateTime>
#include <QString>

#include "domain/order_engine/order_session.h"

// A signed-in session on a fixed clock whose local ids count up, so lines and orders made in a
// test have known ids and times.
inline OrderSession orderLineTestSession() {
    OrderSession session;
    session.shopId = 77;
    session.accountId = 12;
    session.accountName = QStringLiteral("Thu ngân Lan");
    session.loginDeviceName = QStringLiteral("Máy quầy 1");
    session.loginDeviceCode = QStringLiteral("DEV00001");
    session.deviceId = QStringLiteral("device-abc");
    session.now = QDateTime(QDate(2026, 12, 17), QTime(9, 30, 5));
    auto counter = std::make_shared<int>(0);
    session.newLocalId = [counter] {
        return QStringLiteral("1797000000000077%1").arg(++*counter, 14, 10, QLatin1Char('0'));
    };
    session.newCodePart = [](const QString& seed) { return QStringLiteral("C") + seed.right(7); };
    return session;
}
