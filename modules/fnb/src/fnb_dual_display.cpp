#include "fnb/fnb_dual_display.h"

#include <QCoro/QCoroTask>

#include "common/bloc/stream_utils.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/services/log_utils.h"
#include "dual_display/dual_display_helper.h"
#include "dual_display/dual_display_page.h"
#include "dual_display/dual_display_pick.h"
#include "dual_display/dual_display_platform.h"
#include "dual_display/dual_display_setting_page.h"
#include "dual_display/qr_data_dto.h"
#include "fnb/my_second_app.h"
#include "resources/s.h"
#include "sales_core/utils/customer_display_link.h"

namespace FnbDualDisplay {

void installMain(engine::BinaryMessenger* messenger) {
    DualDisplayPlatform::setInstance(std::make_shared<MethodChannelDualDisplay>(messenger));
    DualDisplaySettingPage::setEventHandlerInstaller(&setSecondaryEventHandler);
    bindScreens(CustomerDisplayLink::current());
}

void bindScreens(CustomerDisplayLink& link) {
    // The screens never wait for the display: each change is sent and forgotten, its failure logged.
    link.updateOrder = [](const Order& order) {
        runGuarded(DualDisplayHelper::instance().onUpdateOrder(order), "customer display");
    };
    link.showScreenSaver = [] {
        runGuarded(DualDisplayHelper::instance().onChangeDualMode(DualDisplayMode::screenSaver),
                   "customer display");
    };
    link.showOrdering = [](const Order& order) {
        runGuarded(DualDisplayHelper::instance().onChangeDualMode(DualDisplayMode::ordering, order),
                   "customer display");
    };
    link.showPayment = [](const Order& order) {
        runGuarded(DualDisplayHelper::instance().onChangeDualMode(DualDisplayMode::payment, order),
                   "customer display");
    };
    link.showQr = [](std::optional<Json> qr) {
        std::optional<QrDataDto> data;
        if (qr && qr->is_object()) data = QrDataDto::fromJson(*qr);
        runGuarded(DualDisplayHelper::instance().onChangeQrData(std::move(data)), "customer display");
    };
}

void installSecondary(engine::BinaryMessenger* messenger) {
    DualDisplayPlatform::setInstance(std::make_shared<MethodChannelDualDisplay>(messenger));
    MySecondApp::setPageBuilder([] { return new DualDisplayPage(); });
}

void bindHomeStart(FnbHomeStart::Hooks& hooks) {
    hooks.setSecondaryEventHandler = &setSecondaryEventHandler;
    // Not awaited: the home page never waits for the monitors or the display's start.
    hooks.initDualDisplay = [] { runGuarded(DualDisplayHelper::instance().initDualDisplay(), "customer display"); };
}

bool receivePick(const Json& arguments, const PickTargets& targets) {
    const Json data = arguments.is_object() && arguments.contains("DATA") ? arguments["DATA"] : Json();
    const std::optional<DualDisplayPick::Resolved> pick =
        DualDisplayPick::resolve(data, DualDisplayPick::standardCatalogue());
    if (!pick) {
        qWarning("customer display: a picked product that names no product of the catalogue was dropped");
        return false;
    }
    if (targets.publish) targets.publish(QVariantMap{{QStringLiteral("DATA"), pick->text}});
    if (targets.notify) {
        targets.notify(QStringLiteral("%1: %2 x%3")
                           .arg(S::current().customer(), pick->product.translatedName())
                           .arg(pick->setup.quantity));
    }
    return true;
}

void setSecondaryEventHandler() {
    DualDisplayHelper::instance().setSecondaryEventHandler([](const QString& method, const Json& arguments) {
        FnbHomeStart::SecondaryEvents events;
        events.markSecondaryDisplayReady = [] { DualDisplayHelper::instance().markSecondaryDisplayReady(); };
        events.publishProduct = [arguments](const QVariantMap&) {
            receivePick(arguments, PickTargets{
                                       [](const QVariantMap& data) {
                                           StreamUtils::addData(StreamType::receiveProductFromSub, data);
                                       },
                                       [](const QString& notice) { ViewUtils::showToastSuccess(notice); }});
        };
        FnbHomeStart::handleSecondaryEvent(method, QVariantMap{}, events);
    });
}

}  // namespace FnbDualDisplay
