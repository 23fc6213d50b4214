#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "common/sync/sync_data_type.h"
#include "data/base_param.h"

// The request that asks the server to tell the shop's other devices to sync one kind again.
struct PushSyncDataParam {
    SyncDataType pushType;

    // {"push_type": the kind's id, "all_shop": 0}; the repository adds the sender's push token.
    Json toMap() const;
};

// One support ticket. Every key is sent, null when unset, except "shop_id", which is left out
// when null so that the general body's current shop stands.
class FeedbackRequest : public BaseParam {
public:
    FeedbackRequest(std::int64_t customerId, QString customerName, QStringList fileUploads,
                    QString staffName)
        : customerId(customerId),
          customerName(std::move(customerName)),
          fileUploads(std::move(fileUploads)),
          staffName(std::move(staffName)) {}

    Json toMap() const override;

    std::optional<std::int64_t> type;
    std::optional<std::int64_t> rating;
    std::optional<QString> description;
    std::int64_t customerId;
    QString customerName;
    std::optional<QString> customerEmail;
    std::optional<QString> customerPhone;
    QStringList fileUploads;
    QString staffName;
    std::optional<QString> ticketId;
    bool isSendDataCashier = true;
    std::optional<QString> deviceCode;
    std::optional<QDateTime> dateErr;
    std::optional<std::int64_t> freq;
};
