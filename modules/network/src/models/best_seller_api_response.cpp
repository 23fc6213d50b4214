#include "network/models/best_seller_api_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ProductBSApi>& productBSApiTable() {
    using M = ProductBSApi;
    static const auto table = model_kit::ModelTable<M>("ProductBSApi")
                                  .integer("id", &M::id)
                                  .text("name", &M::name)
                                  .real("revenue", &M::revenue)
                                  .real("quantity", &M::quantity)
                                  .real("profit", &M::profit);
    return table;
}

const model_kit::ModelTable<OtherSummaryBSApi>& otherSummaryBSApiTable() {
    using M = OtherSummaryBSApi;
    static const auto table = model_kit::ModelTable<M>("OtherSummaryBSApi")
                                  .real("revenue", &M::revenue)
                                  .real("quantity", &M::quantity)
                                  .real("profit", &M::profit);
    return table;
}

const model_kit::ModelTable<BestSellerApiResponse>& bestSellerApiResponseTable() {
    using M = BestSellerApiResponse;
    static const auto table =
        model_kit::ModelTable<M>("BestSellerApiResponse")
            .list<ProductBSApi>("products", &M::products, QList<ProductBSApi>())
            .mapObject<OtherSummaryBSApi>("summary", &M::summary, OtherSummaryBSApi())
            .object<ProductBSApi>("other_product", &M::otherProduct)
            .real("revenue", &M::revenue)
            .real("quantity", &M::quantity)
            .real("profit", &M::profit);
    return table;
}

}  // namespace

ProductBSApi ProductBSApi::fromJson(const Json& json) {
    return productBSApiTable().read(json);
}

OtherSummaryBSApi OtherSummaryBSApi::fromJson(const Json& json) {
    return otherSummaryBSApiTable().read(json);
}

BestSellerApiResponse BestSellerApiResponse::fromJson(const Json& json) {
    return bestSellerApiResponseTable().read(json);
}
