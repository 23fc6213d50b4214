#include "e_invoice_info/e_invoice_info_bloc.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QUuid>

#include "common/controls/dialogs/shop_actions.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/models/num_config.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "domain/customer_use_case.h"
#include "domain/e_invoice/order_e_invoice_use_case.h"
#include "domain/e_invoice_manager.h"
#include "domain/order_engine/e_invoice_helper.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/setting_use_case.h"

namespace {

OrderMoneyContext eInvoiceInfoMoneyContext() {
    OrderMoneyContext context;
    if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>()) {
        context.shopOptions = settings->getShopOptionsLocal();
    }
    context.numConfig = NumConfig::current();
    context.now = QDateTime::currentDateTime();
    context.canExportEInvoice = PermissionExt::isGranted(Permission::publishEInvoice) && CommonFunc::isCashier();
    return context;
}

}  // namespace

EInvoiceInfoEnvironment EInvoiceInfoEnvironment::standard() {
    EInvoiceInfoEnvironment env;
    env.setting = [] { return EInvoiceManager::instance().setting(); };
    env.invoiceIssueDeferred = [] {
        auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        return settings && settings->getShopOptionsLocal().invoiceIssueDeferred;
    };
    env.isGranted = [](Permission permission) { return PermissionExt::isGranted(permission); };
    env.shopId = [] { return CommonFunc::getShopId().value_or(0); };
    env.getCustomerInfoByTaxCode = [](QString taxCode) {
        return ServiceLocator::instance().get<CustomerUseCase>()->getCustomerInfoByTaxCode(std::move(taxCode));
    };
    env.updateCustomer = [](Customer customer) -> QCoro::Task<std::optional<Customer>> {
        co_return co_await ServiceLocator::instance().get<CustomerUseCase>()->updateCustomer(std::move(customer));
    };
    env.orderLocalData = [](const Order& order) {
        return ServiceLocator::instance().get<OrderEInvoiceUseCase>()->orderLocalData(order);
    };
    env.previewEInvoice = [](Json body) {
        return ServiceLocator::instance().get<OrderEInvoiceUseCase>()->previewEInvoice(std::move(body));
    };
    env.createDraftEInvoice = [](CreateDraftEInvoiceParam param) {
        return ServiceLocator::instance().get<OrderEInvoiceUseCase>()->createDraftEInvoice(std::move(param));
    };
    env.publishDraftEInvoice = [](std::int64_t provider, QString orderId, std::int64_t shopId) {
        return ServiceLocator::instance().get<OrderEInvoiceUseCase>()->publishDraftEInvoice(provider, std::move(orderId),
                                                                                            shopId);
    };
    env.performPublishEInvoice = [](Order& order) -> QCoro::Task<IssueInvoiceResult> {
        EInvoiceIssueEnvironment issue;
        issue.publishEInvoice = [](Order copy) -> QCoro::Task<IssuedEInvoice> {
            const EInvoiceInfo info =
                co_await ServiceLocator::instance().get<OrderEInvoiceUseCase>()->publishEInvoice(std::move(copy));
            IssuedEInvoice issued;
            issued.urlLookup = info.urlLookup;
            issued.searchKey = info.searchKey;
            if (info.eInvoiceData) {
                issued.sellerTaxCode = info.eInvoiceData->sellerTaxCode;
                issued.invoiceNo = info.eInvoiceData->invoiceNo;
                issued.codeOfTax = info.eInvoiceData->taxAuthorityCode;
            }
            co_return issued;
        };
        issue.showPublishFailedDialog = [](QString text, bool fromPayment) {
            return CommonFunc::showDialogPublishEInvoiceFailed(nullptr, text, fromPayment);
        };
        issue.showLoading = [] { ViewUtils::showLoading(); };
        issue.closeLoading = [] { ViewUtils::closeLoading(); };
        co_return co_await OrderUtils::performPublishEInvoice(issue, order, false);
    };
    env.needDistribution = [](const Order& order) {
        return EInvoiceHelper::needDistribution(order, eInvoiceInfoMoneyContext());
    };
    env.distribute = [](const Order& order) {
        return EInvoiceHelper::distributionDiscountAndSurcharge(order, eInvoiceInfoMoneyContext());
    };
    env.showDistributionNotice = []() -> QCoro::Task<void> {
        co_await CommonFunc::showDialogDistribution(nullptr);
    };
    env.newBatchId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.toastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.logError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}
