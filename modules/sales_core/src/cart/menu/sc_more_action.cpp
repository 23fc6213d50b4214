#include "sales_core/cart/menu/sc_more_action.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QPointer>

#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/enums/enum_table.h"
#include "common/enums/permission.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "common/shift/shift_manager.h"
#include "domain/order_use_case.h"
#include "domain/system_use_case.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "sales_core/cart/menu/quick_entry_table_dialog.h"

namespace {

SelectModel moreEntry(const char* key, const QString& title) {
    SelectModel entry;
    entry.id = QString::fromLatin1(key);
    entry.title = title;
    return entry;
}

void moreSeparator(QList<SelectModel>& entries) {
    if (entries.isEmpty() || entries.last().isDivider) return;
    SelectModel divider;
    divider.isDivider = true;
    entries.append(divider);
}

}  // namespace

SCMoreActionEnvironment SCMoreActionEnvironment::standard() {
    SCMoreActionEnvironment env;
    env.isGranted = [](const QString& permission) {
        const auto key = enumFromName<Permission>(permission);
        return key && PermissionExt::isGranted(*key);
    };
    env.isShiftOpen = [] { return ShiftManager::instance().isOpen(); };
    env.hasUnsyncedShiftOrders = [] {
        auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>();
        return orders && !orders->loadOrdesrBySynFlagsAndShiftLocalId().empty();
    };
    env.pushNamed = [](QWidget* context, const QString& route) {
        if (Navigator* navigator = Navigator::maybeOf(context)) navigator->openNamed(route);
    };
    env.openShiftPage = [](QWidget* context, const QString& route, std::function<void()>) {
        // The shift pages define their own arguments; until they are linked the page opens
        // without the done callback.
        if (Navigator* navigator = Navigator::maybeOf(context)) navigator->openNamed(route);
    };
    env.openCashDrawer = [] {
        runGuarded(Printing::i().openCashDrawer(), "SCMoreAction cash drawer");
    };
    env.logOpenCashDrawer = [] {
        if (auto system = ServiceLocator::instance().getOrNull<SystemUseCase>())
            runGuarded(system->logOpenCashDrawer(), "SCMoreAction cash drawer log");
    };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.askTableName = [](QWidget* context) { return QuickEntryTableDialog::ask(context); };
    return env;
}

SCMoreAction::SCMoreAction(Options options, SCMoreActionEnvironment env, QWidget* parent)
    : QWidget(parent), o_(std::move(options)), env_(std::move(env)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    action_ = CAppBarAction::more([this](const SelectModel& entry) { choose(entry.id); },
                                  [this] { return entries(); });
    action_->setParent(this);
    layout->addWidget(action_);
}

QList<SelectModel> SCMoreAction::entries() const {
    const S& s = S::current();
    const auto granted = [this](const char* permission) {
        return env_.isGranted && env_.isGranted(QString::fromLatin1(permission));
    };
    QList<SelectModel> list;
    if (o_.createOrderQuick) list.append(moreEntry("create-order-quick", s.addTableQuickly()));
    if (o_.discountOption) list.append(moreEntry("discount", s.discount()));
    if (o_.surchargeOption) list.append(moreEntry("surcharge", s.surcharge()));
    if (o_.taxOption) list.append(moreEntry("tax", s.tax()));
    if (o_.onlySaveOption) list.append(moreEntry("only-save", s.saveOnly()));
    if (o_.printProvisionalOption) list.append(moreEntry("print-provisional", s.printProvisional()));
    if (o_.openCashDrawerOption && granted("quickOpenCashDrawer"))
        list.append(moreEntry("open-cash-drawer", s.openCash()));
    if (o_.shiftOptions) {
        moreSeparator(list);
        list.append(moreEntry("open-shift", s.openShift()));
        list.append(moreEntry("close-shift", s.closeShift()));
        list.append(moreEntry("shift-history", s.historyOpenCloseShift()));
    }
    if (o_.orderHistoryOption && granted("cashManagement")) {
        moreSeparator(list);
        list.append(moreEntry("order-history", s.orderHistory1()));
    }
    if (o_.treatmentUsageEntry)
        list.append(moreEntry("treatment-usage",
                              o_.treatmentUsageEntry->first.value_or(s.useServiceCard())));
    return list;
}

void SCMoreAction::choose(const QString& key) {
    QWidget* context = this;
    const auto toast = [this](const QString& text) {
        if (env_.showToastError) env_.showToastError(text);
    };
    if (key == QLatin1String("create-order-quick")) {
        if (o_.createOrderQuick) createOrderQuickly();
    } else if (key == QLatin1String("discount")) {
        if (o_.discountOption) runGuarded(o_.discountOption->onTapDiscount(context), "SCMoreAction discount");
    } else if (key == QLatin1String("surcharge")) {
        if (o_.surchargeOption)
            runGuarded(o_.surchargeOption->onTapSurcharge(context), "SCMoreAction surcharge");
    } else if (key == QLatin1String("tax")) {
        if (o_.taxOption) o_.taxOption->onTapTax(context);
    } else if (key == QLatin1String("only-save")) {
        if (o_.onlySaveOption && o_.onlySaveOption->onTap) o_.onlySaveOption->onTap(context);
    } else if (key == QLatin1String("print-provisional")) {
        if (o_.printProvisionalOption && o_.printProvisionalOption->onTap)
            o_.printProvisionalOption->onTap(context);
    } else if (key == QLatin1String("order-history")) {
        if (o_.orderHistoryOption && env_.pushNamed) env_.pushNamed(context, QStringLiteral("/order_history"));
    } else if (key == QLatin1String("open-shift")) {
        if (!o_.shiftOptions) return;
        if (env_.isShiftOpen && env_.isShiftOpen()) {
            toast(S::current().shiftNotClosed());
            return;
        }
        if (env_.openShiftPage) env_.openShiftPage(context, QStringLiteral("/open_shift"), o_.shiftOptions->onDone);
    } else if (key == QLatin1String("close-shift")) {
        if (!o_.shiftOptions) return;
        if (!env_.isShiftOpen || !env_.isShiftOpen()) {
            toast(S::current().shiftNotOpen());
            return;
        }
        if (env_.hasUnsyncedShiftOrders && env_.hasUnsyncedShiftOrders()) {
            toast(S::current().pleaseSyncOrdersBeforeClosingShift());
            return;
        }
        if (env_.openShiftPage) env_.openShiftPage(context, QStringLiteral("/close_shift"), o_.shiftOptions->onDone);
    } else if (key == QLatin1String("shift-history")) {
        if (o_.shiftOptions && env_.pushNamed) env_.pushNamed(context, QStringLiteral("/history_shifts"));
    } else if (key == QLatin1String("open-cash-drawer")) {
        if (!o_.openCashDrawerOption) return;
        if (env_.openCashDrawer) env_.openCashDrawer();
        if (env_.logOpenCashDrawer) env_.logOpenCashDrawer();
    } else if (key == QLatin1String("treatment-usage")) {
        if (o_.treatmentUsageEntry && o_.treatmentUsageEntry->second)
            o_.treatmentUsageEntry->second(context);
    }
}

void SCMoreAction::createOrderQuickly() {
    if (!env_.askTableName) return;
    auto run = [](QPointer<SCMoreAction> self, SCMoreActionEnvironment env,
                  std::function<void(const QString&)> onCreate) -> QCoro::Task<void> {
        const std::optional<QString> name = co_await env.askTableName(self);
        if (!self || !name) co_return;
        if (onCreate) onCreate(*name);
    };
    runGuarded(run(QPointer<SCMoreAction>(this), env_, o_.createOrderQuick->onCreate),
               "SCMoreAction quick entry");
}
