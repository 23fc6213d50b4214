#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

#include "common/json.h"
#include "fnb/fnb_home_start.h"

namespace engine {
class BinaryMessenger;
}
struct CustomerDisplayLink;

// The customer display in the edition's start-up: the channels of each engine, the home start's
// two hooks, the display's events on the main window, and the display settings page's way back.
namespace FnbDualDisplay {

// Main window: the controller talks to the plug-in over the engine's messenger.
void installMain(engine::BinaryMessenger* messenger);
// Points the order and payment screens' display link at the controller (done by installMain).
void bindScreens(CustomerDisplayLink& link);
// Customer display: the same channels, and the display page as the only page.
void installSecondary(engine::BinaryMessenger* messenger);
// Fills the home start's customer-display hooks (the events' handler and the opening).
void bindHomeStart(FnbHomeStart::Hooks& hooks);
// Installs the handler of the display's events: ready, and a picked product.
void setSecondaryEventHandler();

// What a pick from the display becomes on this computer: a bounded list text naming a product of
// the local catalogue, put on StreamType.receiveProductFromSub for the open order screen, and a
// notice so the cashier sees what the customer added. False when the pick was refused.
struct PickTargets {
    std::function<void(const QVariantMap& data)> publish;
    std::function<void(const QString& notice)> notify;
};
bool receivePick(const Json& arguments, const PickTargets& targets);

}  // namespace FnbDualDisplay
