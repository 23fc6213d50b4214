#include "sales_core/cart/order/edit_order_item_page.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/enums/permission.h"
#include "common/session/permission_ext.h"
#include "resources/s.h"
#include "sales_core/cart/order/discount_surcharge_tab.h"
#include "smart_otp/smart_otp_guard.h"

namespace {

bool editItemPaidByTreatmentCard(const OrderItem& item) {
    return item.customerTreatmentCardId && *item.customerTreatmentCardId != 0;
}

}  // namespace

EditOrderItemEnvironment EditOrderItemEnvironment::standard() {
    EditOrderItemEnvironment env;
    env.hasChangePricePermission = [] {
        return PermissionExt::isGranted(Permission::changeProductSellingPrice);
    };
    env.otpEnabledForChangePrice = [] {
        return SmartOtpGuard::isActionEnabled(SmartOtpAction::changeProductSellingPrice);
    };
    env.verifyChangePrice = [](QWidget* context) {
        return SmartOtpGuard::verifyIfNeeded(context, SmartOtpAction::changeProductSellingPrice);
    };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    return env;
}

bool EditOrderItemPage::canEditPrice(const std::optional<bool>& override, const OrderItem& item,
                                     bool hasPermission) {
    if (override) return *override;
    if (editItemPaidByTreatmentCard(item)) return false;
    return hasPermission;
}

bool EditOrderItemPage::canRequestPriceEdit(const std::optional<bool>& override,
                                            const OrderItem& item, bool hasPermission,
                                            bool otpEnabled) {
    if (override || editItemPaidByTreatmentCard(item) || hasPermission) return false;
    return otpEnabled;
}

EditOrderItemPage::EditOrderItemPage(EditOrderItemPageArgs args, EditOrderItemEnvironment env,
                                     QWidget* parent)
    : QWidget(parent), args_(std::move(args)), env_(std::move(env)), line_(args_.item) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(S::current().editProduct(), this);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:500;"));
    layout->addWidget(title);

    const bool permission = env_.hasChangePricePermission && env_.hasChangePricePermission();
    const bool otp = env_.otpEnabledForChangePrice && env_.otpEnabledForChangePrice();
    EditOrderItemPanelInput input;
    input.product = &args_.product;
    input.setup = OrderItemSpec::fromOrderItem(
        args_.item, args_.comboChildren ? &*args_.comboChildren : nullptr);
    input.canEditPrice = canEditPrice(args_.canEditPrice, args_.item, permission);
    input.isSaved = args_.item.status.value_or(-1) != -1;
    if (canRequestPriceEdit(args_.canEditPrice, args_.item, permission, otp))
        input.requestPriceEdit = [this] { return requestPriceEdit(); };
    input.stockLimit = args_.stockLimit;
    input.onConfirm = [this](const OrderItemSpec& setup) {
        if (args_.onSubmit) args_.onSubmit(setup, std::nullopt);
        finish();
    };
    QWidget* panel = env_.buildPanel ? env_.buildPanel(std::move(input)) : new QWidget(this);
    panel->setObjectName(QStringLiteral("configPanel"));

    if (!args_.showDiscountTab) {
        layout->addWidget(panel, 1);
        return;
    }
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(panel, S::current().changePrice());
    DiscountSurchargeTab::Environment tabEnv;
    tabEnv.showToastError = env_.showToastError;
    auto* tab = new DiscountSurchargeTab(
        line_,
        [this](OrderItem& line) {
            if (args_.onSubmit) args_.onSubmit(std::nullopt, line);
            finish();
        },
        tabEnv);
    tab->setObjectName(QStringLiteral("discountTab"));
    tabs->addTab(tab, S::current().discount() + QStringLiteral(" & ") + S::current().surcharge());
    layout->addWidget(tabs, 1);
}

EditOrderItemPage::~EditOrderItemPage() = default;

QCoro::Task<bool> EditOrderItemPage::requestPriceEdit() {
    QPointer<EditOrderItemPage> self(this);
    const auto verify = env_.verifyChangePrice;
    const auto toast = env_.showToastError;
    const bool ok = verify ? co_await verify(this) : false;
    if (!ok && self && toast) toast(S::current().doNotHavePermission());
    co_return ok;
}

void EditOrderItemPage::finish() {
    Navigator* navigator = Navigator::maybeOf(this);
    Route* route = Route::of(this);
    if (navigator && route) navigator->removeRoute(route);
}
