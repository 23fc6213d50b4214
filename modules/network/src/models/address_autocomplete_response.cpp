#include "network/models/address_autocomplete_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<AddressAutocompleteComponentResponse>&
addressAutocompleteComponentResponseTable() {
    using M = AddressAutocompleteComponentResponse;
    static const auto table = model_kit::ModelTable<M>("AddressAutocompleteComponentResponse")
                                  .text("long_name", &M::longName)
                                  .text("short_name", &M::shortName)
                                  .texts("types", &M::types);
    return table;
}

const model_kit::ModelTable<AddressAutocompleteResponse>& addressAutocompleteResponseTable() {
    using M = AddressAutocompleteResponse;
    static const auto table = model_kit::ModelTable<M>("AddressAutocompleteResponse")
                                  .text("formatted_address", &M::formattedAddress)
                                  .real("latitude", &M::latitude)
                                  .real("longitude", &M::longitude)
                                  .text("place_id", &M::placeId)
                                  .list<AddressAutocompleteComponentResponse>(
                                      "address_components", &M::addressComponents);
    return table;
}

}  // namespace

AddressAutocompleteComponentResponse AddressAutocompleteComponentResponse::fromJson(
    const Json& json) {
    return addressAutocompleteComponentResponseTable().read(json);
}

AddressAutocompleteResponse AddressAutocompleteResponse::fromJson(const Json& json) {
    return addressAutocompleteResponseTable().read(json);
}
