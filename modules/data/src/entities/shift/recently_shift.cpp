#include "data/entities/shift/recently_shift.h"

#include "../catalogue/catalogue_fields.h"
#include "common/utils/parse_utils.h"
#include "data/store/box.h"
#include "network/models/shift_response.h"

namespace {

const entity_table::Table<RecentlyShift>& recentlyShiftTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using R = RecentlyShift;
    // Rows in property-id order; the JSON keys are the server's.
    static const entity_table::Table<R> table(
        "RecentlyShift",
        {
            TABLE_FIELD(R, id, nullptr).store(1, 8310792429640089466ULL, kObjectId),
            TABLE_FIELD(R, recentlyShiftId, "id").store(2, 3749754932346258080ULL, kLongKey),
            TABLE_FIELD(R, shopId, "shop_id").store(3, 2443517787026187875ULL),
            TABLE_FIELD(R, shiftId, "shift_id").store(4, 8328076555944848892ULL),
            TABLE_FIELD(R, shiftLocalId, "shift_local_id").store(5, 5130933484275172077ULL),
            TABLE_FIELD(R, preTransferAccountId, "pre_transfer_account_id")
                .store(6, 4642812399393395502ULL),
            TABLE_FIELD(R, preTransferAccountName, "pre_transfer_account_name")
                .store(7, 4760109336444817030ULL),
            TABLE_FIELD(R, openAccountId, "open_account_id").store(8, 650192357262295544ULL),
            TABLE_FIELD(R, openAccountName, "open_account_name").store(9, 3547735463500179372ULL),
            TABLE_FIELD(R, closeAccountId, "close_account_id").store(10, 2305276440775989707ULL),
            TABLE_FIELD(R, closeAccountName, "close_account_name")
                .store(11, 5264168918900655942ULL),
            TABLE_FIELD(R, afterTransferAccountId, "after_transfer_account_id")
                .store(12, 4461267026453663030ULL),
            TABLE_FIELD(R, afterTransferAccountName, "after_transfer_account_name")
                .store(13, 1416547745555877160ULL),
            TABLE_FIELD(R, assetId, "asset_id").store(14, 3349497855342944569ULL),
            TABLE_FIELD(R, assetName, "asset_name").store(15, 6826075802854854275ULL),
            TABLE_FIELD(R, preAmount, "pre_amount").store(16, 9152529649727893122ULL),
            TABLE_FIELD(R, preInOrderNum, "pre_inorder_num").store(17, 939973915728037100ULL),
            TABLE_FIELD(R, prePaycardNum, "pre_paycard_num").store(18, 2766866383951496163ULL),
            TABLE_FIELD(R, preVoucherNum, "pre_voucher_num").store(19, 5241513894919711377ULL),
            TABLE_FIELD(R, saleAmount, "sale_amount").store(20, 7564620011145291636ULL),
            TABLE_FIELD(R, saleAmountBeforeDiscount, "sale_amount_before_discount")
                .store(21, 5226596961788961710ULL),
            TABLE_FIELD(R, discountAmount, "discount_amount").store(22, 592833434604018546ULL),
            TABLE_FIELD(R, surchargeAmount, "surcharge_amount").store(23, 2663559085387701019ULL),
            TABLE_FIELD(R, debtAmount, "debt_amount").store(24, 4245891332733038785ULL),
            TABLE_FIELD(R, depositAmount, "deposit_amount").store(25, 4341513281651614478ULL),
            TABLE_FIELD(R, saleOrderNum, "sale_order_num").store(26, 1742139215851523734ULL),
            TABLE_FIELD(R, saleServedNum, "sale_served_num").store(27, 7128454131873993201ULL),
            TABLE_FIELD(R, saleServeNum, "sale_serve_num").store(28, 8819526848516118175ULL),
            TABLE_FIELD(R, saleCancelNum, "sale_cancel_num").store(29, 3558970412345345214ULL),
            TABLE_FIELD(R, salePaymentApartNum, "sale_payment_apart_num")
                .store(30, 5270936889708002204ULL),
            TABLE_FIELD(R, afterAmount, "after_amount").store(31, 955256204106249322ULL),
            TABLE_FIELD(R, tranferAmount, "tranfer_amount").store(32, 3074637283923561031ULL),
            TABLE_FIELD(R, afterInorderNum, "after_inorder_num").store(33, 3501328042416282073ULL),
            TABLE_FIELD(R, afterPaycardNum, "after_paycard_num").store(34, 939686828025712263ULL),
            TABLE_FIELD(R, afterVoucherNum, "after_voucher_num").store(35, 6573524823633663591ULL),
            TABLE_FIELD(R, importTransactionNum, "import_transaction_num")
                .store(36, 4195935415730473900ULL),
            TABLE_FIELD(R, exportTransactionNum, "export_transaction_num")
                .store(37, 3745214189710234523ULL),
            TABLE_FIELD(R, importTransactionAmount, "import_transaction_amount")
                .store(38, 4979080858027342449ULL),
            TABLE_FIELD(R, exportTransactionAmount, "export_transaction_amount")
                .store(39, 6393301591125886604ULL),
            TABLE_FIELD(R, transactionAmount, "transaction_amount")
                .store(40, 4470942388151972659ULL),
            TABLE_FIELD(R, note, "note").store(41, 1919944933739450153ULL),
            TABLE_FIELD(R, openLocalRegdate, "open_local_regdate")
                .store(42, 9004361361394952573ULL),
            TABLE_FIELD(R, closeLocalRegdate, "close_local_regdate")
                .store(43, 1579301725805471442ULL),
            TABLE_FIELD(R, openLocalBusinessDate, "open_local_business_date")
                .store(44, 1926011278640976862ULL),
            TABLE_FIELD(R, closeLocalBusinessDate, "close_local_business_date")
                .store(45, 6242927852649070427ULL),
            TABLE_FIELD(R, otherWallets, "other_wallets").store(46, 1447872810566077618ULL),
            TABLE_FIELD(R, createdAt, "created_at").store(47, 6914619469401287976ULL),
            TABLE_FIELD(R, updatedAt, "updated_at").store(48, 7307477679702865211ULL),
            TABLE_FIELD(R, deletedAt, "deleted_at").store(49, 8064444907358439142ULL),
            TABLE_FIELD(R, shiftName, "shift_name").store(50, 8055652650819331761ULL),
            TABLE_FIELD(R, infactAmount, "infact_amount").store(51, 529670686238687506ULL),
            TABLE_FIELD(R, otherIncome, "other_income").store(52, 1236529986795881372ULL),
            TABLE_FIELD(R, otherExpenses, "other_expenses").store(53, 8605632929118564915ULL),
            TABLE_FIELD(R, openDeviceCode, "open_device_code").store(54, 6112228134768054468ULL),
            TABLE_FIELD(R, closeDeviceCode, "close_device_code").store(55, 5584437648298430873ULL),
            TABLE_FIELD(R, orderProductCount, "order_product_count")
                .store(56, 272113235137735166ULL),
            TABLE_FIELD(R, saleDebtNum, "sale_debt_num").store(57, 6623888742846079040ULL),
            TABLE_FIELD(R, saleDiscountNum, "sale_discount_num").store(58, 6171300669648568817ULL),
            TABLE_FIELD(R, saleSurchargeNum, "sale_surcharge_num")
                .store(59, 5651646630841075500ULL),
            TABLE_FIELD(R, saleOrderGrandTotal, "sale_order_grand_total")
                .store(60, 4167645112480854443ULL),
            TABLE_FIELD(R, saleServedGrandTotal, "sale_served_grand_total")
                .store(61, 1294170677264603433ULL),
            TABLE_FIELD(R, saleServeGrandTotal, "sale_serve_grand_total")
                .store(62, 5578305629452033093ULL),
            TABLE_FIELD(R, saleCancelGrandTotal, "sale_cancel_grand_total")
                .store(63, 7991933303889942071ULL),
            TABLE_FIELD(R, saleDebtGrandTotal, "sale_debt_grand_total")
                .store(64, 4640595597099694329ULL),
            TABLE_FIELD(R, saleDiscountGrandTotal, "sale_discount_grand_total")
                .store(65, 5175183612032663721ULL),
            TABLE_FIELD(R, saleSurchargeGrandTotal, "sale_surcharge_grand_total")
                .store(66, 4546399742542458201ULL),
            TABLE_FIELD(R, salePaymentApart, "sale_payment_apart")
                .store(67, 4443548066766738374ULL),
            TABLE_FIELD(R, shiftNameLocal, "shift_name_local").store(68, 7911950400769094979ULL),
            TABLE_FIELD(R, attachments, "attachments").store(69, 1753128538623583901ULL),
            TABLE_FIELD(R, actualOrderProductCount, "actual_order_product_count")
                .store(70, 6908115663390200049ULL),
            TABLE_FIELD(R, extraInfoOrders, "extra_info_orders").store(71, 8665859096180550652ULL),
            TABLE_FIELD(R, customersNumber, "customers_number").store(72, 126508907250995149ULL),
            TABLE_FIELD(R, inventoryDetails, "inventory_details").store(73, 5918049693631335121ULL),
            TABLE_FIELD(R, saleReturnNum, "sale_return_num").store(74, 4636494342197275719ULL),
            TABLE_FIELD(R, saleReturnGrandTotal, "sale_return_grand_total")
                .store(75, 3461916561190859803ULL),
        });
    return table;
}

bool recentlyShiftBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

Json recentlyShiftText(const QString& text) {
    return Json(BoundedJson::toStd(text));
}

}  // namespace

RecentlyShift RecentlyShift::placeholder() {
    RecentlyShift shift;
    shift.shiftName = QStringLiteral("");
    return shift;
}

RecentlyShift RecentlyShift::fromJson(const Json& map) {
    RecentlyShift shift;
    recentlyShiftTable().read(map, shift);
    shift.rebuildDerived();
    return shift;
}

void RecentlyShift::rebuildDerived() {
    getShiftInfoOrderDto();
    getAssetInfoDto();
    getInventoryDetails();
    getAllImagesFromShift();
}

void RecentlyShift::getShiftInfoOrderDto() {
    if (recentlyShiftBlank(extraInfoOrders)) return;
    const Json map =
        ParseUtils::getMap(recentlyShiftText(*extraInfoOrders)).value_or(Json::object());
    shiftInfoOrderDto = ShiftInfoOrderDto::fromJson(map);
}

void RecentlyShift::getAssetInfoDto() {
    if (recentlyShiftBlank(otherWallets)) return;
    listAssetInfo =
        ParseUtils::getList(recentlyShiftText(*otherWallets), &AssetInfoDto::fromOtherWallets)
            .value_or(QList<AssetInfoDto>{});
}

void RecentlyShift::getInventoryDetails() {
    if (recentlyShiftBlank(inventoryDetails)) return;
    shiftInventoryDto =
        ParseUtils::getList(recentlyShiftText(*inventoryDetails), &ShiftInventoryDto::fromJson)
            .value_or(QList<ShiftInventoryDto>{});
}

void RecentlyShift::getAllImagesFromShift() {
    if (recentlyShiftBlank(attachments)) return;
    const Json map = ParseUtils::getMap(recentlyShiftText(*attachments)).value_or(Json::object());
    if (map.empty()) return;
    const Json images =
        ParseUtils::getMap(catalogue_fields::valueAt(map, "asset_images")).value_or(Json::object());
    if (!images.empty()) {
        QList<std::pair<QString, QStringList>> rebuilt;
        for (auto it = images.begin(); it != images.end(); ++it) {
            rebuilt.push_back(
                {BoundedJson::fromStd(it.key()),
                 ParseUtils::getPrimitiveList<QString>(it.value()).value_or(QList<QString>{})});
        }
        assetImages = std::move(rebuilt);
    }
    comparingOrderProducts = ParseUtils::getPrimitiveList<QString>(
                                 catalogue_fields::valueAt(map, "comparing_order_products"))
                                 .value_or(QList<QString>{});
}

QString RecentlyShift::getShiftName() const {
    if (!recentlyShiftBlank(shiftNameLocal)) return *shiftNameLocal;
    return shiftName.value_or(QString());
}

RecentlyShift RecentlyShift::copyWith(const Changes& c) const {
    RecentlyShift copy = *this;
    copy.id.reset();
    const auto take = [](auto& target, const auto& given) {
        if (given) target = given;
    };
    take(copy.recentlyShiftId, c.recentlyShiftId);
    take(copy.shiftId, c.shiftId);
    take(copy.shiftLocalId, c.shiftLocalId);
    take(copy.assetId, c.assetId);
    take(copy.preAmount, c.preAmount);
    take(copy.saleAmount, c.saleAmount);
    take(copy.saleOrderNum, c.saleOrderNum);
    take(copy.saleServedNum, c.saleServedNum);
    take(copy.saleServeNum, c.saleServeNum);
    take(copy.saleCancelNum, c.saleCancelNum);
    take(copy.afterAmount, c.afterAmount);
    take(copy.note, c.note);
    take(copy.shiftName, c.shiftName);
    take(copy.shiftNameLocal, c.shiftNameLocal);
    take(copy.otherIncome, c.otherIncome);
    take(copy.otherExpenses, c.otherExpenses);
    take(copy.orderProductCount, c.orderProductCount);
    take(copy.saleDebtNum, c.saleDebtNum);
    take(copy.saleDiscountNum, c.saleDiscountNum);
    take(copy.saleSurchargeNum, c.saleSurchargeNum);
    take(copy.saleOrderGrandTotal, c.saleOrderGrandTotal);
    take(copy.saleServedGrandTotal, c.saleServedGrandTotal);
    take(copy.saleServeGrandTotal, c.saleServeGrandTotal);
    take(copy.saleCancelGrandTotal, c.saleCancelGrandTotal);
    take(copy.saleDebtGrandTotal, c.saleDebtGrandTotal);
    take(copy.saleDiscountGrandTotal, c.saleDiscountGrandTotal);
    take(copy.saleSurchargeGrandTotal, c.saleSurchargeGrandTotal);
    take(copy.customersNumber, c.customersNumber);
    if (c.listAssetInfo) {
        copy.listAssetInfo = *c.listAssetInfo;
        copy.otherWallets = AssetInfoDto::encodeOtherWallets(*c.listAssetInfo);
    }
    if (c.shiftInventoryDto) {
        copy.shiftInventoryDto = *c.shiftInventoryDto;
        copy.inventoryDetails = ShiftInventoryDto::encodeRecords(*c.shiftInventoryDto);
    }
    return copy;
}

bool operator==(const RecentlyShift& a, const RecentlyShift& b) {
    return recentlyShiftTable().equal(a, b);
}

const store::EntityDef<RecentlyShift>& RecentlyShift::storeEntity() {
    static const store::EntityDef<RecentlyShift> def{
        "RecentlyShift", 29, recentlyShiftTable().storeFields(), {}};
    return def;
}

RecentlyShift RecentlyShiftMapper::mapToEntity(const ShiftResponse& response) const {
    // The answer model has read every value already; its own JSON form carries them over
    // unchanged (absent values as null), so a field is never spelt out twice.
    return RecentlyShift::fromJson(response.toJson());
}

QList<RecentlyShift> RecentlyShiftMapper::mapToListEntity(
    const QList<ShiftResponse>& responses) const {
    QList<RecentlyShift> out;
    out.reserve(responses.size());
    for (const ShiftResponse& response : responses) out.push_back(mapToEntity(response));
    return out;
}
