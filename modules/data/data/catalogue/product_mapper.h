#pragma once

#include "common/json.h"
#include "data/base_data_mapper.h"

struct Product;

// The one conversion from a product object of the cloud service to the stored Product, with its
// units of sale, option groups and combo groups. The object's values are read through
// ProductResponse's tolerant readers; units and groups through their entities' own readers.
// Stateless and pure, so a worker thread may map a whole catalogue.
class ProductMapper : public BaseDataMapper<Json, Product> {
public:
    Product mapToEntity(const Json& product) const override;
};
