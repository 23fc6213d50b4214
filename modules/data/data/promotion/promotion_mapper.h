#pragma once

#include "data/base_data_mapper.h"
#include "data/entities/promotion/promotion.h"
#include "network/models/promotion_response.h"

// A server rule line as a new, unstored rule line: absent amounts read as 1, an absent discount
// value as 0; the line's own id and the fields the server does not fill stay absent.
class PromotionDetailMapper : public BaseDataMapper<PromotionDetailResponse, PromotionDetail> {
public:
    PromotionDetail mapToEntity(const PromotionDetailResponse& response) const override;
};

// A server promotion as a new record with its rule lines and its apply instance key; the local
// time of the mapping goes into `lastUpdateLocal` (from the Clock).
class PromotionMapper : public BaseDataMapper<PromotionResponse, Promotion> {
public:
    Promotion mapToEntity(const PromotionResponse& response) const override;
};
