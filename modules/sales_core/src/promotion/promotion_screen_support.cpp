#include "promotion/promotion_screen_support.h"

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/models/num_config.h"
#include "common/session/common_func.h"
#include "common/utils/local_ids.h"
#include "domain/promotion_use_case.h"
#include "domain/setting_use_case.h"

OrderSession promotionScreenSession() {
    OrderSession session;
    session.shopId = CommonFunc::getShopId();
    session.accountId = CommonFunc::getAccountId().value_or(0);
    if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>())
        session.tax = OrderTaxSettings::fromShopOptions(settings->getShopOptionsLocal());
    session.now = Clock::instance().now();
    session.newLocalId = [] { return CommonFunc::randomId(); };
    session.newCodePart = [](const QString& seed) { return CommonFunc::generateRandomId(seed); };
    return session;
}

OrderMoneyContext promotionScreenMoneyContext() {
    OrderMoneyContext context;
    if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>())
        context.shopOptions = settings->getShopOptionsLocal();
    context.numConfig = NumConfig::current();
    context.now = Clock::instance().now();
    return context;
}

PromotionUseCase* promotionScreenUseCase() {
    // The container keeps its singletons for the program's life, so the raw pointer stays valid.
    return ServiceLocator::instance().getOrNull<PromotionUseCase>().get();
}
