#include "data/entities/catalogue/product_stock.h"

#include "catalogue_fields.h"
#include "data/store/box.h"

namespace {

QString productStockKey(const ProductStock& stock) {
    return ProductStock::makeCompositeId(stock);
}

const entity_table::Table<ProductStock>& productStockTable() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using store::PropertyFlags::kValueIndex;
    using S = ProductStock;
    static const entity_table::Table<S> table(
        "ProductStock",
        {
            TABLE_FIELD(S, id, nullptr).store(1, 7501868760265909375ULL, kObjectId),
            TABLE_FIELD(S, partnerWarehouseCode, nullptr).store(2, 549142921307648702ULL),
            TABLE_FIELD(S, productId, nullptr).store(3, 8872190535607157395ULL, kValueIndex),
            catalogue_fields::keyRow<&S::compositeId, &productStockKey>(
                "compositeId", 4, 436437389096750584ULL, kStringKey),
            TABLE_FIELD(S, quantity, nullptr).store(5, 8950857133547452040ULL),
            TABLE_FIELD(S, reservedCount, nullptr).store(6, 1658935419672947265ULL),
            TABLE_FIELD(S, allowOverselling, nullptr).store(7, 4465368669365280712ULL),
        });
    return table;
}

}  // namespace

ProductStock::ProductStock(std::optional<QString> warehouse, std::optional<std::int64_t> product,
                           double quantityValue, double reserved, bool overselling)
    : partnerWarehouseCode(std::move(warehouse)),
      productId(product),
      quantity(quantityValue),
      reservedCount(reserved),
      allowOverselling(overselling) {
    compositeId = makeCompositeId(*this);
}

QString ProductStock::makeCompositeId(const ProductStock& stock) {
    return catalogue_fields::keyPart(stock.partnerWarehouseCode) + QLatin1Char('-') +
           catalogue_fields::keyPart(stock.productId);
}

bool operator==(const ProductStock& a, const ProductStock& b) {
    return productStockTable().equal(a, b);
}

const store::EntityDef<ProductStock>& ProductStock::storeEntity() {
    static const store::EntityDef<ProductStock> def{
        "ProductStock", 56, productStockTable().storeFields(), {}};
    return def;
}
