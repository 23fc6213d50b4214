#include "network/models/option_product_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<OptionProductResponseItem>& optionProductResponseItemTable() {
    using M = OptionProductResponseItem;
    static const auto table =
        model_kit::ModelTable<M>("OptionProductResponseItem")
            .text("local_id", &M::localId, QString())
            .text("group_local_id", &M::groupLocalId, QString())
            .integer("product_master_id", &M::productMasterId, std::int64_t(0))
            .integer("product_id", &M::productId, std::int64_t(0))
            .integer("product_type", &M::productType, std::int64_t(0))
            .text("name", &M::name, QString())
            .text("code", &M::code, QString())
            .real("quantity", &M::quantity, 0.0)
            .integer("repeat_type", &M::repeatType, std::int64_t(0))
            .real("price", &M::price, 0.0)
            .integer("editable_flg", &M::editableFlg, std::int64_t(0))
            .real("grand_total", &M::grandTotal, 0.0)
            .integer("unit_id", &M::unitId, std::int64_t(0))
            .text("unit_name", &M::unitName)
            .real("unit_exchange", &M::unitExchange, 0.0)
            .real("quantitative", &M::quantitative, 0.0)
            .real("combo_price", &M::comboPrice, 0.0)
            .real("vat_percent", &M::vatPercent, 0.0)
            .real("vat_price", &M::vatPrice, 0.0)
            .list<ProductMasterUnitResponse>("product_master_unit", &M::productMasterUnit,
                                             QList<ProductMasterUnitResponse>());
    return table;
}

const model_kit::ModelTable<OptionProductResponse>& optionProductResponseTable() {
    using M = OptionProductResponse;
    static const auto table = model_kit::ModelTable<M>("OptionProductResponse")
                                  .text("group_local_id", &M::groupLocalId, QString())
                                  .text("title", &M::title, QString())
                                  .real("max_choose", &M::maxChoose, 0.0)
                                  .integer("select_type", &M::selectType, std::int64_t(0))
                                  .integer("show_option", &M::showOption, std::int64_t(2))
                                  .integer("available", &M::available, std::int64_t(1))
                                  .integer("topping_flg", &M::toppingFlg)
                                  .integer("product_master_id", &M::productMasterId)
                                  .list<OptionProductResponseItem>(
                                      "products", &M::products, QList<OptionProductResponseItem>());
    return table;
}

}  // namespace

OptionProductResponseItem OptionProductResponseItem::fromJson(const Json& json) {
    return optionProductResponseItemTable().read(json);
}

OptionProductResponse OptionProductResponse::fromJson(const Json& json) {
    return optionProductResponseTable().read(json);
}
