#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>

#include "common/json.h"
#include "data/entities/shift/asset_info_dto.h"
#include "data/entities/shift/shift_info_order_dto.h"
#include "data/entities/shop/shift_inventory_dto.h"

namespace store {
template <class E>
struct EntityDef;
}
struct ShiftResponse;

// One cash-register shift of the shop as the server reports it: store entity 29, keyed by the
// server's `recentlyShiftId` (replace on conflict). A shift is open while `closeLocalRegdate` is
// null or empty. Four JSON texts carry the per-fund figures, the stock count, the closing
// extras and the closing photographs; the derived members below are rebuilt from them when the
// record is made (mapped, read from the store, copied) and whenever a rebuild is called.
struct RecentlyShift {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> recentlyShiftId;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> shiftLocalId;
    std::optional<std::int64_t> preTransferAccountId;
    std::optional<QString> preTransferAccountName;
    std::optional<std::int64_t> openAccountId;
    std::optional<QString> openAccountName;
    std::optional<std::int64_t> closeAccountId;
    std::optional<QString> closeAccountName;
    std::optional<std::int64_t> afterTransferAccountId;
    std::optional<QString> afterTransferAccountName;
    std::optional<std::int64_t> assetId;
    std::optional<QString> assetName;
    std::optional<double> preAmount;
    std::optional<std::int64_t> preInOrderNum;
    std::optional<std::int64_t> prePaycardNum;
    std::optional<std::int64_t> preVoucherNum;
    std::optional<double> saleAmount;
    std::optional<double> saleAmountBeforeDiscount;
    std::optional<double> discountAmount;
    std::optional<double> surchargeAmount;
    std::optional<double> debtAmount;
    std::optional<double> depositAmount;
    std::optional<std::int64_t> saleOrderNum;
    std::optional<std::int64_t> saleServedNum;
    std::optional<std::int64_t> saleServeNum;
    std::optional<std::int64_t> saleCancelNum;
    std::optional<std::int64_t> salePaymentApartNum;
    std::optional<double> afterAmount;
    std::optional<double> tranferAmount;
    std::optional<std::int64_t> afterInorderNum;
    std::optional<std::int64_t> afterPaycardNum;
    std::optional<std::int64_t> afterVoucherNum;
    std::optional<std::int64_t> importTransactionNum;
    std::optional<std::int64_t> exportTransactionNum;
    std::optional<double> importTransactionAmount;
    std::optional<double> exportTransactionAmount;
    std::optional<double> transactionAmount;
    std::optional<QString> note;
    std::optional<QString> openLocalRegdate;
    std::optional<QString> closeLocalRegdate;
    std::optional<std::int64_t> openLocalBusinessDate;
    std::optional<std::int64_t> closeLocalBusinessDate;
    std::optional<QString> otherWallets;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<QString> shiftName;
    std::optional<double> infactAmount;
    std::optional<double> otherIncome;
    std::optional<double> otherExpenses;
    std::optional<QString> openDeviceCode;
    std::optional<QString> closeDeviceCode;
    std::optional<double> orderProductCount;
    std::optional<std::int64_t> saleDebtNum;
    std::optional<std::int64_t> saleDiscountNum;
    std::optional<std::int64_t> saleSurchargeNum;
    std::optional<double> saleOrderGrandTotal;
    std::optional<double> saleServedGrandTotal;
    std::optional<double> saleServeGrandTotal;
    std::optional<double> saleCancelGrandTotal;
    std::optional<double> saleDebtGrandTotal;
    std::optional<double> saleDiscountGrandTotal;
    std::optional<double> saleSurchargeGrandTotal;
    std::optional<double> salePaymentApart;
    std::optional<QString> shiftNameLocal;
    std::optional<QString> attachments;
    std::optional<double> actualOrderProductCount;
    std::optional<QString> extraInfoOrders;
    std::optional<std::int64_t> customersNumber;
    std::optional<QString> inventoryDetails;
    std::optional<std::int64_t> saleReturnNum;
    std::optional<double> saleReturnGrandTotal;

    // Derived from the JSON texts; never stored.
    ShiftInfoOrderDto shiftInfoOrderDto;
    QList<AssetInfoDto> listAssetInfo;
    QList<ShiftInventoryDto> shiftInventoryDto;
    QList<std::pair<QString, QStringList>> assetImages;  // fund id as text -> image references
    QStringList comparingOrderProducts;

    // The placeholder row of the shift history while its first page loads: shift name "",
    // everything else absent.
    static RecentlyShift placeholder();
    // The server's shift object, read as its answer model reads it (see RecentlyShiftMapper).
    static RecentlyShift fromJson(const Json& map);

    // The four rebuilds in order. A null or blank text leaves its members as they are.
    void rebuildDerived();
    void getShiftInfoOrderDto();
    void getAssetInfoDto();
    void getInventoryDetails();
    void getAllImagesFromShift();
    // The store calls this after reading a row.
    void afterStoreRead() { rebuildDerived(); }

    // `shiftNameLocal` unless it is blank, else `shiftName`, else "".
    QString getShiftName() const;
    bool isOpen() const { return !closeLocalRegdate || closeLocalRegdate->isEmpty(); }

    // A new record (no store id) with the given values over this one's. The per-fund figures and
    // the stock lines travel with their texts: a list given here is also written into its text,
    // so a stored copy keeps the figures it was given.
    struct Changes {
        std::optional<std::int64_t> recentlyShiftId, shiftId, shiftLocalId, assetId;
        std::optional<double> preAmount, saleAmount;
        std::optional<std::int64_t> saleOrderNum, saleServedNum, saleServeNum, saleCancelNum;
        std::optional<double> afterAmount;
        std::optional<QString> note, shiftName, shiftNameLocal;
        std::optional<double> otherIncome, otherExpenses, orderProductCount;
        std::optional<std::int64_t> saleDebtNum, saleDiscountNum, saleSurchargeNum;
        std::optional<double> saleOrderGrandTotal, saleServedGrandTotal, saleServeGrandTotal,
            saleCancelGrandTotal, saleDebtGrandTotal, saleDiscountGrandTotal,
            saleSurchargeGrandTotal;
        std::optional<std::int64_t> customersNumber;
        std::optional<QList<AssetInfoDto>> listAssetInfo;
        std::optional<QList<ShiftInventoryDto>> shiftInventoryDto;
    };
    RecentlyShift copyWith(const Changes& changes) const;

    // Equal stored properties (the store id included).
    friend bool operator==(const RecentlyShift& a, const RecentlyShift& b);
    static const store::EntityDef<RecentlyShift>& storeEntity();
};

// One page of the shop's recent shifts, in the server's order.
struct RecentlyShiftDto {
    QList<RecentlyShift> listItems;
    std::int64_t currentPage = 0;
    std::int64_t total = 0;
};

// Turns one shift of the server's list into a new, unstored RecentlyShift, value for value.
class RecentlyShiftMapper {
public:
    RecentlyShift mapToEntity(const ShiftResponse& response) const;
    QList<RecentlyShift> mapToListEntity(const QList<ShiftResponse>& responses) const;
};
