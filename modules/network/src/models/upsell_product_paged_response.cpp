#include "network/models/upsell_product_paged_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<UpsellProductSuggestionResponse>&
upsellProductSuggestionResponseTable() {
    using M = UpsellProductSuggestionResponse;
    static const auto table =
        model_kit::ModelTable<M>("UpsellProductSuggestionResponse")
            .integer(model_kit::firstPresent({"suggested_id", "product_id"}), &M::suggestedId);
    return table;
}

const model_kit::ModelTable<UpsellProductItemResponse>& upsellProductItemResponseTable() {
    using M = UpsellProductItemResponse;
    static const auto table =
        model_kit::ModelTable<M>("UpsellProductItemResponse")
            .text("model_type", &M::modelType)
            .integer("product_id", &M::productId)
            .list<UpsellProductSuggestionResponse>("suggestions", &M::suggestions,
                                                   QList<UpsellProductSuggestionResponse>());
    return table;
}

const model_kit::ModelTable<UpsellProductPagedResponse>& upsellProductPagedResponseTable() {
    using M = UpsellProductPagedResponse;
    static const auto table =
        model_kit::ModelTable<M>("UpsellProductPagedResponse")
            .list<UpsellProductItemResponse>("items", &M::items, QList<UpsellProductItemResponse>())
            .integer("total_pages", &M::totalPages, std::int64_t(0))
            .integer("current_page", &M::currentPage, std::int64_t(0));
    return table;
}

}  // namespace

UpsellProductSuggestionResponse UpsellProductSuggestionResponse::fromJson(const Json& json) {
    return upsellProductSuggestionResponseTable().read(json);
}

UpsellProductItemResponse UpsellProductItemResponse::fromJson(const Json& json) {
    return upsellProductItemResponseTable().read(json);
}

UpsellProductPagedResponse UpsellProductPagedResponse::fromJson(const Json& json) {
    return upsellProductPagedResponseTable().read(json);
}
