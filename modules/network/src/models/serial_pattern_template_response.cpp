#include "network/models/serial_pattern_template_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<SerialPatternTemplateResponse>& serialPatternTemplateResponseTable() {
    using M = SerialPatternTemplateResponse;
    static const auto table = model_kit::ModelTable<M>("SerialPatternTemplateResponse")
                                  .text("khhdon", &M::khhdon)
                                  .text("invoiceTypeName", &M::invoiceTypeName)
                                  .text("_id", &M::id)
                                  .text("pattern", &M::pattern)
                                  .text("serial", &M::serial)
                                  .integer("is_default", &M::isDefault);
    return table;
}

}  // namespace

SerialPatternTemplateResponse SerialPatternTemplateResponse::fromJson(const Json& json) {
    return serialPatternTemplateResponseTable().read(json);
}

Json SerialPatternTemplateResponse::toJson() const {
    return serialPatternTemplateResponseTable().write(*this);
}
