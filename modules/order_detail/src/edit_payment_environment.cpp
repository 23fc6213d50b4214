#include "order_detail/edit_payment_bloc.h"

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/utils/local_ids.h"
#include "domain/asset_use_case.h"
#include "domain/order/order_remote_params.h"
#include "domain/order_use_case.h"
#include "return_order/order_record_saver.h"
#include "services/save_order_helper.h"

namespace {

QCoro::Task<SaveOrderResult> editPaymentStore(std::shared_ptr<SaveOrderHelper> saver, Order order) {
    if (!saver) throw std::runtime_error("No order processing queue");
    SaveOrderHelper::Options options;
    options.handleLoading = false;
    co_return co_await saver->saveOrder(std::move(order), OrderProcessingPriority::server,
                                        OrderSource::server, options);
}

}  // namespace

EditPaymentEnvironment EditPaymentEnvironment::standard() {
    EditPaymentEnvironment env;
    env.assets = [] {
        auto assets = ServiceLocator::instance().getOrNull<AssetUseCase>();
        return assets ? assets->getAllAssetsDB() : QList<Asset>{};
    };
    env.newLocalId = [] { return CommonFunc::randomId(); };
    env.updateMultiPayMethods = [](UpdateMultiPayMethodParam param) {
        return ServiceLocator::instance().get<OrderUseCase>()->updateMultiPayMethods(std::move(param));
    };
    env.getOrderDetail = [](QString localId, std::int64_t shopId) {
        return ServiceLocator::instance().get<OrderUseCase>()->getOrderDetail(std::move(localId),
                                                                             shopId);
    };
    env.storeServerCopy = [](Order order) {
        return editPaymentStore(OrderRecordSaver::create(), std::move(order));
    };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.toastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.logError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}
