#pragma once

#include <QDateTime>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/entities/order/order.h"

// The controller's view of the customer display's life. The display page has a state machine of
// its own with state and event types of the same names (dual_display_page); the two never meet.
namespace dual_display_control {

enum class DualDisplayState { inactive, launching, screenSaver, ordering, payment };
enum class DualDisplayEvent { initialize, ready, showScreenSaver, showOrdering, showPayment, updateOrder, stop };

// "DualDisplayState.<name>" and "DualDisplayEvent.<name>".
QString toText(DualDisplayState state);
QString toText(DualDisplayEvent event);

// What the display shows, made anew for every mode change and order update.
struct DualDisplayContext {
    std::shared_ptr<const Order> order;
    bool hasOrder = false;
    QDateTime updatedAt;
};

struct QueuedTransition {
    DualDisplayEvent event;
    DualDisplayContext context;
};

class DualDisplayStateMachine {
public:
    // Mode changes held back while no display is ready. The oldest goes first when the bound is
    // reached: a machine without a usable second monitor keeps queueing for as long as it runs.
    static constexpr std::size_t kMaxQueued = 64;

    DualDisplayState currentState() const { return state_; }
    const DualDisplayContext& context() const { return context_; }

    bool canTransition(DualDisplayEvent event) const;
    // True when the event was allowed; a refused event changes nothing, not even the context.
    bool transition(DualDisplayEvent event, std::optional<DualDisplayContext> newContext = std::nullopt);
    void queueTransition(DualDisplayEvent event, DualDisplayContext context);
    // Applies one entry of the queue (the last ordering or order update, else the first screen
    // saver; payment entries never) and empties it.
    void processQueuedTransitions();
    // Stores the context; a screen saver with an order turns into ordering.
    void updateContext(DualDisplayContext context);
    std::vector<QueuedTransition> transitionQueue() const { return queue_; }

private:
    DualDisplayState state_ = DualDisplayState::inactive;
    DualDisplayContext context_;
    std::vector<QueuedTransition> queue_;
};

}  // namespace dual_display_control
