#include "sales_core/settings/shop_setting_editor.h"

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "data/base_param.h"
#include "domain/setting_use_case.h"

ShopSettingEditor ShopSettingEditor::standard() {
    ShopSettingEditor editor;
    editor.fetchShopOptions = [](std::int64_t shopId) -> QCoro::Task<ShopOptions> {
        co_return co_await ServiceLocator::instance().get<SettingUseCase>()->getShopOptions(
            BaseParam(shopId));
    };
    editor.updateShopOptions = [](Json changes) -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<SettingUseCase>()->updateShopOptions(
            std::move(changes));
    };
    editor.saveShopOptions = [](const std::function<ShopOptions(const ShopOptions&)>& edit) {
        ServiceLocator::instance().get<SettingUseCase>()->saveShopOptions(edit);
    };
    editor.currentShopId = [] { return CommonFunc::getShopId(); };
    editor.showToastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    editor.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    editor.showLoading = [] { ViewUtils::showLoading(); };
    editor.closeLoading = [] { ViewUtils::closeLoading(); };
    editor.logError = [](std::exception_ptr error) {
        LogOptions options;
        options.show = false;
        LogUtils::error(error, {}, options);
    };
    return editor;
}
