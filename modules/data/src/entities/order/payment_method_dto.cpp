#include "data/entities/order/payment_method_dto.h"

#include "bounded_json.h"
#include "data/entities/order/order.h"
#include "embedded_record.h"
#include "entity_table.h"

namespace {

using entity_table::kDefaultWhenMissing;
using entity_table::kOmitWhenEmpty;
using entity_table::kOmitWhenNull;
using entity_table::kReadOnly;

const entity_table::Table<VoucherDetail>& voucherTable() {
    using V = VoucherDetail;
    static const entity_table::Table<V> table(
        "VoucherDetail", {
                             TABLE_FIELD(V, voucherCode, "voucher_code"),
                             TABLE_FIELD(V, voucherId, "voucher_id"),
                             TABLE_FIELD(V, voucherPrice, "voucher_price"),
                             TABLE_FIELD(V, voucherPublisherId, "voucher_publisher_id"),
                             TABLE_FIELD(V, voucherPublisherName, "voucher_publisher_name"),
                         });
    return table;
}

using PaymentRow = entity_table::Row<PaymentMethodDto>;

void paymentWriteVoucher(const PaymentRow&, const PaymentMethodDto& p, Json& out, const char* key,
                         bool) {
    BoundedJson::putNew(out, key,
                        p.voucherDetail ? Json(p.voucherDetail->toJson().dump()) : Json());
}

// An object or the JSON text of one; an empty object reads as none.
void paymentReadVoucher(const PaymentRow&, const Json& value, PaymentMethodDto& p, const char*) {
    p.voucherDetail.reset();
    const std::optional<Json> map = BoundedJson::decodeIfText(EmbeddedRecord::safeValue(value));
    if (map && map->is_object() && !map->empty()) p.voucherDetail = VoucherDetail::fromJson(*map);
}

const entity_table::Table<PaymentMethodDto>& paymentTable() {
    using P = PaymentMethodDto;
    static const entity_table::Table<P> table(
        "PaymentMethodDto",
        {
            TABLE_FIELD(P, versionCode, "version_code").orElse(1),
            TABLE_FIELD(P, assetCurrency, "asset_currency"),
            TABLE_FIELD(P, note, "note").orElseText("from_payment"),
            TABLE_FIELD(P, noteTransaction, "note_transaction").with(kOmitWhenEmpty),
            TABLE_FIELD(P, paytype, "paytype").orElse(1),
            TABLE_FIELD(P, ewalletType, "ewallet_type"),
            TABLE_FIELD(P, ewalletTransactionFlg, "ewallet_transaction_flg"),
            TABLE_FIELD(P, ewalletTransactionLocalId, "ewallet_transaction_local_id"),
            TABLE_FIELD(P, ewalletTransactionPaidFlg, "ewallet_transaction_paid_flg"),
            TABLE_FIELD(P, masterShopId, "master_shop_id"),
            TABLE_FIELD(P, transactionLocalId, "transaction_local_id"),
            TABLE_FIELD(P, assetId, "asset_id"),
            TABLE_FIELD(P, assetName, "asset_name").with(kDefaultWhenMissing),
            TABLE_FIELD(P, customerId, "customer_id"),
            TABLE_FIELD(P, customerName, "customer_name"),
            TABLE_FIELD(P, paydate, "paydate").with(kDefaultWhenMissing),
            TABLE_FIELD(P, pay, "pay"),
            TABLE_FIELD(P, amount, "amount"),
            TABLE_FIELD(P, debt, "debt"),
            TABLE_FIELD(P, customerTreatmentCardId, "customer_treatment_card_id"),
            entity_table::custom<P>("voucher_detail", paymentWriteVoucher, paymentReadVoucher),
            TABLE_FIELD(P, customerUsedPoint, "customer_used_point"),
            TABLE_FIELD(P, noRevenueFlg, "no_revenue_flg"),
            TABLE_FIELD(P, assetType, "asset_type"),
            TABLE_FIELD(P, prepaidCardChargedId, "prepaid_card_charged_id").with(kOmitWhenEmpty),
            TABLE_FIELD(P, prepaidCardDebtAmount, "prepaid_card_debt_amount").with(kOmitWhenNull),
            TABLE_FIELD(P, ewalletInfo, "ewallet_info").with(kReadOnly),
        });
    return table;
}

}  // namespace

VoucherDetail VoucherDetail::fromJson(const Json& map) {
    VoucherDetail detail;
    voucherTable().read(map, detail);
    return detail;
}

Json VoucherDetail::toJson() const {
    Json out = Json::object();
    voucherTable().write(*this, out, false);
    return out;
}

bool operator==(const VoucherDetail& a, const VoucherDetail& b) {
    return voucherTable().equal(a, b);
}

PaymentMethodDto PaymentMethodDto::fromJson(const Json& map) {
    PaymentMethodDto line;
    paymentTable().read(map, line);
    return line;
}

Json PaymentMethodDto::toJson() const {
    Json out = Json::object();
    paymentTable().write(*this, out, false);
    return out;
}

PaymentMethodDto PaymentMethodDto::copyWith(const Changes& changes) const {
    PaymentMethodDto copy = *this;
    if (changes.customerId) copy.customerId = *changes.customerId;
    if (changes.customerName) copy.customerName = *changes.customerName;
    if (changes.ewalletTransactionLocalId) {
        copy.ewalletTransactionLocalId = *changes.ewalletTransactionLocalId;
    }
    if (changes.noteTransaction) copy.noteTransaction = changes.noteTransaction;
    if (changes.pay) copy.pay = *changes.pay;
    if (changes.paydate) copy.paydate = changes.paydate;
    return copy;
}

bool operator==(const PaymentMethodDto& a, const PaymentMethodDto& b) {
    return paymentTable().equal(a, b) && a.voucherDetail == b.voucherDetail;
}

namespace OrderPaymentMethodExt {

QList<PaymentMethodDto> getPaymentMethods(const Order& order) {
    QList<PaymentMethodDto> lines;
    const EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseArray(order.multipayMethod);
    if (parsed.state != EmbeddedRecord::State::Readable) return lines;
    for (const Json& element : EmbeddedRecord::objectElements(parsed.value)) {
        lines.push_back(PaymentMethodDto::fromJson(element));
    }
    return lines;
}

void addPaymentMethods(Order& order, const QList<PaymentMethodDto>& lines) {
    const Json stored = EmbeddedRecord::arrayForWrite(order.multipayMethod, "payment lines");
    Json list = Json::array();
    for (const Json& element : EmbeddedRecord::objectElements(stored)) {
        list.push_back(PaymentMethodDto::fromJson(element).toJson());
    }
    for (const PaymentMethodDto& line : lines) list.push_back(line.toJson());
    order.multipayMethod = BoundedJson::dumpText(list);
}

}  // namespace OrderPaymentMethodExt
