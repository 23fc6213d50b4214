#pragma once

#include "data/base_data_mapper.h"
#include "data/entities/customer/customer.h"
#include "data/entities/customer/customer_group.h"
#include "data/entities/customer/treatment_card.h"

struct CustomerResponse;
struct CustomerGroupResponse;
struct TreatmentCardResponse;

// The server's customer record as a `Customer` marked whole. The answer's password, mail
// password, one-time code and token are dropped here, where they enter.
class CustomerMapper : public BaseDataMapper<CustomerResponse, Customer> {
public:
    Customer mapToEntity(const CustomerResponse& response) const override;
};

class CustomerGroupMapper : public BaseDataMapper<CustomerGroupResponse, CustomerGroup> {
public:
    CustomerGroup mapToEntity(const CustomerGroupResponse& response) const override;
};

// A card with its subjects as JSON text and its lines in server order; nothing has a store id.
class TreatmentCardMapper : public BaseDataMapper<TreatmentCardResponse, TreatmentCard> {
public:
    TreatmentCard mapToEntity(const TreatmentCardResponse& response) const override;
};
