#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "common/models/service_subject_info.h"
#include "data/entities/printer/printer_config.h"
#include "domain/order_engine/time_service_info.h"
#include "printing/model/topping_data.h"

// One printed line. The fields marked "merge" change in place while later order lines join the
// line during `createPrintData`; once the print data is built, nothing changes them.
struct ItemData {
    QString itemName;
    QString itemLocalId;
    QStringList mergedItemLocalIds;  // merge
    std::optional<std::int64_t> index;
    std::optional<std::int64_t> productId;
    std::optional<QString> itemUnitName;
    std::optional<QString> itemLabelName;
    double itemQuantity = 1;   // merge
    double totalQuantity = 1;  // merge
    double itemPrice = 0;
    double productPrice = 0;
    double discountPrice = 0;  // merge
    double discountPercent = 0;
    std::optional<QString> discountReason;
    double surchargePrice = 0;  // merge
    double surchargePercent = 0;
    std::optional<QString> surchargeReason;
    std::optional<QString> taxName;
    double taxPrice = 0;  // merge
    double taxPercent = 0;
    std::optional<QString> note;
    double totalPrice = 0;  // merge
    double grandTotal = 0;  // merge
    std::optional<QString> giftPromotionName;
    std::optional<QString> staffSvName;
    QList<PrinterEnum> printPlaces;
    std::optional<QString> timeStart;
    std::optional<QString> timeEnd;
    std::optional<std::int64_t> timesPrinted;
    QList<ToppingData> toppingData;  // merge
    std::optional<std::int64_t> totalSticker;
    std::optional<std::int64_t> currentSticker;
    bool hasCanceled = false;
    std::optional<std::int64_t> unitId;
    bool isDuplicate = false;  // merge
    bool isCategoryItem = false;
    bool isServiceSubjectGroupItem = false;
    std::optional<std::int64_t> orderProductCategoryId;
    std::optional<QString> orderProductCategoryName;
    std::optional<TimeServiceInfo> timeServiceInfo;
    ServiceSubjectInfo serviceSubjectInfo;
    std::optional<double> originalQuantity;
    double point = 0;
    std::int64_t returnFlag = 0;
    std::optional<QString> regdate;
    std::optional<QString> productBarcode;
    std::optional<QString> cancelReason;
    std::int64_t productType = 1;

    ItemData() = default;
    explicit ItemData(QString name) : itemName(std::move(name)) {}

    // A category heading: the name, the heading flag, defaults elsewhere.
    static ItemData category(const QString& name);

    struct Changes {
        std::optional<std::int64_t> currentSticker;
        std::optional<double> itemQuantity;
        std::optional<ServiceSubjectInfo> serviceSubjectInfo;
        std::optional<std::int64_t> totalSticker;
    };
    ItemData copyWith(const Changes& changes) const;

    // Its own local id first, then the ids of the lines merged into it.
    QStringList allItemLocalIds() const;

    friend bool operator==(const ItemData&, const ItemData&) = default;
};
