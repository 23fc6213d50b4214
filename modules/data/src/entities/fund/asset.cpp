#include "data/entities/fund/asset.h"

#include "../catalogue/catalogue_fields.h"
#include "data/store/box.h"

// The linked applications in the local form: an integer array written as its JSON text.
template <>
struct entity_table::Kind<std::vector<std::int64_t>> {
    static Json write(const std::vector<std::int64_t>& v) {
        Json list = Json::array();
        for (std::int64_t n : v) list.push_back(n);
        return Json(list.dump());
    }
    template <class E>
    static void read(const Row<E>&, const Json& j, std::vector<std::int64_t>& v, const char*) {
        const QList<std::int64_t> list =
            ParseUtils::getPrimitiveList<std::int64_t>(j).value_or(QList<std::int64_t>{});
        v.assign(list.begin(), list.end());
    }
    static bool equal(const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b) {
        return a == b;
    }
    static bool empty(const std::vector<std::int64_t>& v) { return v.empty(); }
};

namespace {

const entity_table::Table<Asset>& assetTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using A = Asset;
    // JSON rows in the local form's order; the store ids follow the model.
    static const entity_table::Table<A> table(
        "Asset",
        {
            TABLE_FIELD(A, id, nullptr).store(1, 1416542327364089331ULL, kObjectId),
            TABLE_FIELD(A, assetId, "id").store(2, 6032474961373232893ULL, kLongKey).orElse(-1),
            TABLE_FIELD(A, shopId, "shop_id").store(7, 2765227436815745597ULL),
            TABLE_FIELD(A, name, "name").store(3, 8467930806305066351ULL),
            TABLE_FIELD(A, assetCurrency, "asset_currency").store(6, 5158637453958787719ULL),
            TABLE_FIELD(A, type, "type").store(8, 3493411385405574139ULL),
            TABLE_FIELD(A, currencyDenomination, "currency_denomination")
                .store(5, 1939598519829311411ULL),
            TABLE_FIELD(A, eWalletType, "e_wallet_type").store(9, 7235669862606384663ULL),
            TABLE_FIELD(A, eWalletInfo, "e_wallet_info").store(10, 4611532096322547713ULL),
            TABLE_FIELD(A, defaultFlg, "default_flg").store(4, 6390823785546938129ULL),
            TABLE_FIELD(A, noRevenueFlg, "no_revenue_flg").store(11, 2232040413587962009ULL),
            TABLE_FIELD(A, flagQuickPay, "flg_scan_qr").store(12, 8742117036829519467ULL),
            TABLE_FIELD(A, vietQrFlag, "vietqr_flg").store(13, 3354891690282745029ULL),
            TABLE_FIELD(A, vietQrParam, "vietqr_params").store(14, 5907322512853190603ULL),
            TABLE_FIELD(A, externalAppIdentifies, "external_app_identifies")
                .store(15, 1288116357408512747ULL),
        });
    return table;
}

const entity_table::Table<AssetGroup>& assetGroupTable() {
    using entity_table::kNoJson;
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using G = AssetGroup;
    static const entity_table::Table<G> table(
        "AssetGroup",
        {
            TABLE_FIELD(G, id, nullptr).store(1, 7349925014880930867ULL, kObjectId),
            TABLE_FIELD(G, assetGroupId, nullptr).store(2, 2623496331616294893ULL, kLongKey),
            TABLE_FIELD(G, assetGroupName, nullptr).store(3, 5614806096216930409ULL),
            TABLE_FIELD(G, jsonAssets, nullptr).store(4, 8985436409342716661ULL),
        });
    return table;
}

const Json& assetValueAt(const Json& map, const char* key) {
    return catalogue_fields::valueAt(map, key);
}

}  // namespace

Asset Asset::fromJson(const Json& map) {
    Asset a;
    assetTable().read(map, a);
    return a;
}

Asset Asset::fromJsonResponse(const Json& map) {
    Asset a = fromJson(map);
    a.externalAppIdentifies.clear();
    const std::optional<QList<Json>> linked =
        ParseUtils::getListMap(assetValueAt(map, "external_app_identifies"));
    if (linked) {
        for (const Json& item : *linked) {
            a.externalAppIdentifies.push_back(ParseUtils::getInt(assetValueAt(item, "id")).value_or(0));
        }
    }
    return a;
}

Json Asset::toJson() const {
    Json out = Json::object();
    assetTable().write(*this, out, false);
    return out;
}

Json Asset::toDraftJson() const {
    Json out = toJson();
    out["e_wallet_info"] = nullptr;
    return out;
}

Asset Asset::debt(std::int64_t shopId) {
    Asset a;
    a.name = QStringLiteral("Ghi nợ");
    a.shopId = shopId;
    a.assetCurrency = QStringLiteral("đ");
    a.type = 10;
    return a;
}

Asset Asset::fake() {
    Asset a;
    a.assetId = -1;
    a.name = QStringLiteral("quỹ tiền");
    a.assetCurrency = QStringLiteral("đ");
    return a;
}

std::optional<AssetType> Asset::kind() const {
    const std::int64_t typeId = type.value_or(1);
    const std::int64_t digitalId = eWalletType.value_or(0);
    for (const auto& row : EnumTable<AssetType>::rows) {
        if (row.id == typeId && row.digitalId == digitalId) return row.value;
    }
    return std::nullopt;
}

bool Asset::needPaymentProcess() const {
    const std::optional<AssetType> k = kind();
    if (!k || *k == AssetType::cash || *k == AssetType::point || *k == AssetType::voucher) {
        return false;
    }
    if (*k != AssetType::bank) return true;
    return vietQrFlag == 1 && vietQrParam && !vietQrParam->trimmed().isEmpty();
}

Asset Asset::copyWith(const Asset& changes) const {
    Asset copy = *this;
    copy.id.reset();
    auto take = [](auto& field, const auto& given) {
        if (given) field = given;
    };
    take(copy.ewalletTransactionLocalId, changes.ewalletTransactionLocalId);
    take(copy.prepaidCardChargedId, changes.prepaidCardChargedId);
    take(copy.prepaidCardDebtAmount, changes.prepaidCardDebtAmount);
    take(copy.pay, changes.pay);
    take(copy.cardId, changes.cardId);
    take(copy.customerName, changes.customerName);
    take(copy.customerId, changes.customerId);
    take(copy.voucherDetail, changes.voucherDetail);
    take(copy.customerUsedPoint, changes.customerUsedPoint);
    return copy;
}

const store::EntityDef<Asset>& Asset::storeEntity() {
    static const store::EntityDef<Asset> def{"Asset", 3, assetTable().storeFields(), {}};
    return def;
}

AssetGroup AssetGroup::fromJson(const Json& map) {
    AssetGroup g;
    const Json& id = assetValueAt(map, "id");
    g.assetGroupId = ParseUtils::getInt(id.is_null() ? assetValueAt(map, "asset_group_id") : id);
    const Json& name = assetValueAt(map, "name");
    g.assetGroupName =
        ParseUtils::getString(name.is_null() ? assetValueAt(map, "asset_group_name") : name);
    Json local = Json::array();
    std::optional<Json> storage;
    const Json* list = BoundedJson::viewIfText(assetValueAt(map, "assets"), storage);
    if (list != nullptr && list->is_array()) {
        for (const Json& item : catalogue_fields::listMaps(*list)) {
            local.push_back(Asset::fromJsonResponse(item).toJson());
        }
    }
    g.jsonAssets = BoundedJson::dumpText(local);
    return g;
}

QList<Asset> AssetGroup::assets() const {
    QList<Asset> out;
    const std::optional<Json> decoded = catalogue_fields::decodeStored(jsonAssets);
    if (!decoded || !decoded->is_array()) return out;
    for (const Json& item : catalogue_fields::listMaps(*decoded)) out.push_back(Asset::fromJson(item));
    return out;
}

const store::EntityDef<AssetGroup>& AssetGroup::storeEntity() {
    static const store::EntityDef<AssetGroup> def{"AssetGroup", 4, assetGroupTable().storeFields(),
                                                  {}};
    return def;
}
