#include "dual_display/dual_display_pick.h"

#include <cmath>

#include "common/di/service_locator.h"
#include "common/utils/json_parse.h"
#include "data/catalogue/load_products_param.h"
#include "domain/product_use_case.h"

namespace DualDisplayPick {

std::optional<Resolved> resolve(const Json& data, const CatalogueLookup& catalogue) {
    if (!data.is_string() || !catalogue) return std::nullopt;
    const std::string& text = data.get_ref<const std::string&>();
    if (text.empty() || static_cast<qsizetype>(text.size()) > kMaxTextBytes) return std::nullopt;
    const std::optional<Json> list = JsonParse::tryParse(text, {kMaxTextBytes, 16});
    if (!list || !list->is_array() || list->size() != 1 || !(*list)[0].is_string()) return std::nullopt;
    const auto picked = OrderItemSpec::fromShopOptionJson(*list);
    if (picked.size() != 1 || !picked[0].first.productId) return std::nullopt;
    std::optional<Product> product = catalogue(*picked[0].first.productId);
    if (!product || product->productId != picked[0].first.productId) return std::nullopt;

    Resolved out{*product, OrderItemSpec::initProduct(*product), {}};
    const double asked = picked[0].second.quantity;
    out.setup.quantity = std::isfinite(asked) ? std::clamp(std::round(asked), 1.0, kMaxQuantity) : 1.0;
    out.text = QString::fromStdString(
        Json::array({out.setup.toShopOptionValue(out.product).toStdString()}).dump());
    return out;
}

CatalogueLookup standardCatalogue() {
    return [](std::int64_t productId) -> std::optional<Product> {
        auto products = ServiceLocator::instance().getOrNull<ProductUseCase>();
        if (!products) return std::nullopt;
        LoadProductsParam param;
        param.productIds = std::vector<std::int64_t>{productId};
        param.resellerFlg = 1;
        std::vector<Product> found = products->loadProducts(param);
        if (found.empty()) return std::nullopt;
        return found.front();
    };
}

}  // namespace DualDisplayPick
