#include "dual_display/dual_display_helper.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/theme/app_dimen.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "data/app_preferences.h"
#include "data/entities/commission/commission_detail.h"
#include "data/entities/order/order.h"
#include "domain/setting_use_case.h"
#include "dual_display/dual_display_setting_reader.h"
#include "dual_display/qr_data_dto.h"

namespace {

dual_display_control::DualDisplayEvent helperEventOf(DualDisplayMode mode) {
    switch (mode) {
        case DualDisplayMode::screenSaver:
            return dual_display_control::DualDisplayEvent::showScreenSaver;
        case DualDisplayMode::ordering:
            return dual_display_control::DualDisplayEvent::showOrdering;
        case DualDisplayMode::payment:
            return dual_display_control::DualDisplayEvent::showPayment;
    }
    return dual_display_control::DualDisplayEvent::showScreenSaver;
}

Json helperData(Json payload) { return Json{{"DATA", std::move(payload)}}; }

}  // namespace

DualDisplayHelperEnvironment DualDisplayHelperEnvironment::standard() {
    DualDisplayHelperEnvironment env;
    env.platform = []() -> DualDisplayPlatform& { return DualDisplayPlatform::instance(); };
    env.isMobileLayout = [] { return !AppDimen::current().isTablet(); };
    env.readSettings = [] {
        auto& locator = ServiceLocator::instance();
        return DualDisplaySettingReader::read(*locator.get<AppPreferences>(),
                                              *locator.get<SettingUseCase>());
    };
    return env;
}

DualDisplayHelper::DualDisplayHelper(DualDisplayHelperEnvironment environment)
    : env_(std::move(environment)) {}

DualDisplayHelper& DualDisplayHelper::instance() {
    static DualDisplayHelper helper(DualDisplayHelperEnvironment::standard());
    return helper;
}

bool DualDisplayHelper::isDualDisplaySupported() const {
    return hasMultipleDisplays_ && !(env_.isMobileLayout && env_.isMobileLayout());
}

bool DualDisplayHelper::isSecondaryDisplayActive() const {
    return machine_.currentState() != dual_display_control::DualDisplayState::inactive;
}

bool DualDisplayHelper::isSecondaryDisplayReady() const {
    return machine_.currentState() != dual_display_control::DualDisplayState::inactive &&
           machine_.currentState() != dual_display_control::DualDisplayState::launching;
}

bool DualDisplayHelper::canSendDataToSecondary() const {
    return isDualDisplaySupported() && isSecondaryDisplayReady();
}

std::int64_t DualDisplayHelper::secondaryDisplayId() const {
    return displays_.empty() ? 0 : displays_.back().displayId;
}

QCoro::Task<void> DualDisplayHelper::initDualDisplay() {
    co_await getDisplays();
    if (isDualDisplaySupported()) co_await showSecondaryDisplay();
}

QCoro::Task<void> DualDisplayHelper::getDisplays() {
    try {
        std::vector<DisplayDto> list = co_await env_.platform().getDisplays();
        hasMultipleDisplays_ = list.size() > 1;
        displays_ = std::move(list);
    } catch (...) {
        hasMultipleDisplays_ = false;
        displays_.clear();
    }
}

QCoro::Task<void> DualDisplayHelper::showSecondaryDisplay() {
    if (!isDualDisplaySupported() || isSecondaryDisplayActive()) co_return;
    try {
        machine_.transition(dual_display_control::DualDisplayEvent::initialize);
        const DualDisplaySettingDto settings = env_.readSettings();
        if (settings.displayView == DualDisplayView::mirror) {
            machine_.transition(dual_display_control::DualDisplayEvent::stop);
            co_return;
        }
        const Json config = settings.toJsonToDualDisplay();
        const QString route = QString::fromLatin1(kDisplayRoute);
        co_await env_.platform().showSecondaryDisplay(config, secondaryDisplayId(), route);
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, {.show = false});
        machine_.transition(dual_display_control::DualDisplayEvent::stop);
    }
}

QCoro::Task<void> DualDisplayHelper::stopSecondaryDisplay() {
    if (machine_.currentState() == dual_display_control::DualDisplayState::inactive) co_return;
    try {
        co_await env_.platform().stopSecondaryDisplay();
    } catch (...) {
        // A stop that fails still ends the display's life here.
    }
    machine_.transition(dual_display_control::DualDisplayEvent::stop);
}

QCoro::Task<void> DualDisplayHelper::onChangeDualMode(DualDisplayMode mode, std::optional<Order> order) {
    dual_display_control::DualDisplayContext context;
    context.hasOrder = order.has_value();
    if (order) context.order = std::make_shared<const Order>(std::move(*order));
    context.updatedAt = Clock::instance().now();
    const dual_display_control::DualDisplayEvent event = helperEventOf(mode);
    const dual_display_control::DualDisplayState state = machine_.currentState();
    if (state == dual_display_control::DualDisplayState::launching || state == dual_display_control::DualDisplayState::inactive) {
        machine_.queueTransition(event, std::move(context));
        co_return;
    }
    if (!machine_.canTransition(event)) co_return;
    std::shared_ptr<const Order> shown = context.order;
    machine_.transition(event, std::move(context));
    co_await executeMode(mode, std::move(shown));
}

QCoro::Task<void> DualDisplayHelper::onUpdateOrder(const Order& order) {
    dual_display_control::DualDisplayContext context;
    context.order = std::make_shared<const Order>(order);
    context.hasOrder = true;
    context.updatedAt = Clock::instance().now();
    machine_.updateContext(context);
    Json data = helperData(Json{{"order", order.toShortMap()}});
    co_await executePlatformMethod(QStringLiteral("onUpdateOrder"), std::move(data));
}

QCoro::Task<void> DualDisplayHelper::onChangeQrData(std::optional<QrDataDto> qrData) {
    Json data = helperData(Json{{"qrData", qrData ? qrData->toJson() : Json(nullptr)}});
    co_await executePlatformMethod(QStringLiteral("onChangeQrData"), std::move(data));
}

QCoro::Task<void> DualDisplayHelper::onChangeCommission(std::optional<CommissionDetail> commission) {
    Json data = helperData(Json{{"commission", commission ? commission->toJson() : Json(nullptr)}});
    co_await executePlatformMethod(QStringLiteral("onChangeCommission"), std::move(data));
}

QCoro::Task<void> DualDisplayHelper::onChangePaymentPrepaidCardState(DualDisplayPaymentState state,
                                                                     std::optional<QString> message) {
    Json data = helperData(Json{{"paymentState", std::string(enumRow(state).name)},
                                {"message", message ? Json(message->toStdString()) : Json(nullptr)}});
    co_await executePlatformMethod(QStringLiteral("onChangePaymentPrepaidCardState"), std::move(data));
}

void DualDisplayHelper::markSecondaryDisplayReady() {
    if (machine_.currentState() != dual_display_control::DualDisplayState::launching) return;
    machine_.transition(dual_display_control::DualDisplayEvent::ready);
    const std::vector<dual_display_control::QueuedTransition> held = machine_.transitionQueue();
    machine_.processQueuedTransitions();
    for (const auto& entry : held) {
        switch (entry.event) {
            case dual_display_control::DualDisplayEvent::showScreenSaver:
                runGuarded(executeMode(DualDisplayMode::screenSaver, entry.context.order), "customer display");
                break;
            case dual_display_control::DualDisplayEvent::showOrdering:
                runGuarded(executeMode(DualDisplayMode::ordering, entry.context.order), "customer display");
                break;
            case dual_display_control::DualDisplayEvent::showPayment:
                runGuarded(executeMode(DualDisplayMode::payment, entry.context.order), "customer display");
                break;
            case dual_display_control::DualDisplayEvent::updateOrder:
                if (entry.context.order) runGuarded(onUpdateOrder(*entry.context.order), "customer display");
                break;
            default:
                break;
        }
    }
    // An order that reached the controller while the display was starting would otherwise stay
    // off the display until the cashier's next change: show it unless a held-back mode change
    // already carries one.
    bool carried = false;
    for (const auto& entry : held) {
        carried = carried || entry.event == dual_display_control::DualDisplayEvent::showOrdering ||
                  entry.event == dual_display_control::DualDisplayEvent::showPayment;
    }
    if (!carried && machine_.currentState() == dual_display_control::DualDisplayState::ordering && machine_.context().order) {
        runGuarded(executeMode(DualDisplayMode::ordering, machine_.context().order), "customer display");
    }
}

QCoro::Task<void> DualDisplayHelper::executeMode(DualDisplayMode mode, std::shared_ptr<const Order> order) {
    Json data = helperData(Json{{"mode", std::string(enumRow(mode).name)},
                                {"order", order ? order->toShortMap() : Json(nullptr)}});
    co_await executePlatformMethod(QStringLiteral("onChangeDualMode"), std::move(data));
}

QCoro::Task<void> DualDisplayHelper::executePlatformMethod(QString method, Json data) {
    if (!canSendDataToSecondary()) co_return;
    try {
        co_await env_.platform().sendUpdate(method, data);
    } catch (...) {
        // The display missing one update is no fault of the screen that sent it.
    }
}

void DualDisplayHelper::setSecondaryEventHandler(DualDisplayPlatform::SecondaryEventHandler handler) {
    env_.platform().setSecondaryEventHandler(std::move(handler));
}

void DualDisplayHelper::setPrimaryActionHandler(DualDisplayPlatform::PrimaryActionHandler handler) {
    env_.platform().setPrimaryActionHandler(std::move(handler));
}

QCoro::Task<void> DualDisplayHelper::onAddProduct(const QString& text) {
    const Json data = helperData(Json(text.toStdString()));
    co_await env_.platform().sendEvent(QStringLiteral("onAddProduct"), data);
}

QCoro::Task<void> DualDisplayHelper::onSecondaryDisplayReady() {
    const Json data = helperData(Json::object());
    co_await env_.platform().sendEvent(QStringLiteral("onSecondaryDisplayReady"), data);
}
