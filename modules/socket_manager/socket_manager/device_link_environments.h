#pragma once

#include <functional>

#include "socket_manager/assistant_pusher.h"
#include "socket_manager/cashier_pusher.h"
#include "socket_manager/cashier_socket.h"
#include "socket_manager/checkin_request_handler.h"
#include "socket_manager/connection_initialization_service.h"
#include "socket_manager/message_handler.h"
#include "socket_manager/pda_pusher.h"
#include "socket_manager/pda_request_handler.h"
#include "socket_manager/pda_socket.h"
#include "socket_manager/pusher_client_manager.h"
#include "socket_manager/shop_event_pusher.h"

// What the application binds into the device link's objects when SocketManagerConfig registers
// them: each a function giving the object's environment when the container first makes it. The
// links' message handler is filled in by the registration itself. An empty function gives an
// empty environment (every hook skipped).
struct DeviceLinkEnvironments {
    std::function<MessageHandler::Environment()> messages;
    std::function<PdaRequestHandler::Environment()> pdaRequests;
    std::function<CheckinRequestHandler::Environment()> checkinRequests;
    std::function<PdaSocket::Environment()> pdaSocket;
    std::function<CashierSocket::Environment()> cashierSocket;
    std::function<PusherClientManager::Environment()> pusherManager;
    std::function<PdaPusher::Environment()> pdaPusher;
    std::function<CashierPusher::Environment()> cashierPusher;
    std::function<ShopEventPusher::Environment()> shopEvents;
    std::function<AssistantPusher::Environment()> assistant;
    std::function<ConnectionInitializationService::Environment()> connection;
};
