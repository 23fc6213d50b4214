#pragma once

#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_session.h"

class PromotionUseCase;

// The application's settings, rounding, clock and promotion data as the promotion screens of
// this module read them in their standard environments.
OrderSession promotionScreenSession();
OrderMoneyContext promotionScreenMoneyContext();
PromotionUseCase* promotionScreenUseCase();
