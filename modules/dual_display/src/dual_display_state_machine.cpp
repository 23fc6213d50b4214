#include "dual_display/dual_display_state_machine.h"

namespace dual_display_control {

QString toText(DualDisplayState state) {
    static const char* const kStateNames[] = {"inactive", "launching", "screenSaver", "ordering",
                                              "payment"};
    return QStringLiteral("DualDisplayState.") + QLatin1String(kStateNames[static_cast<int>(state)]);
}

QString toText(DualDisplayEvent event) {
    static const char* const kEventNames[] = {"initialize",  "ready",       "showScreenSaver",
                                              "showOrdering", "showPayment", "updateOrder",
                                              "stop"};
    return QStringLiteral("DualDisplayEvent.") + QLatin1String(kEventNames[static_cast<int>(event)]);
}

bool DualDisplayStateMachine::canTransition(DualDisplayEvent event) const {
    switch (state_) {
        case DualDisplayState::inactive:
            return event == DualDisplayEvent::initialize;
        case DualDisplayState::launching:
            return event == DualDisplayEvent::ready || event == DualDisplayEvent::stop;
        case DualDisplayState::screenSaver:
        case DualDisplayState::ordering:
        case DualDisplayState::payment:
            return event != DualDisplayEvent::initialize && event != DualDisplayEvent::ready;
    }
    return false;
}

bool DualDisplayStateMachine::transition(DualDisplayEvent event,
                                         std::optional<DualDisplayContext> newContext) {
    if (!canTransition(event)) return false;
    if (newContext) context_ = std::move(*newContext);
    const bool withOrder = context_.order != nullptr;
    switch (event) {
        case DualDisplayEvent::initialize:
            state_ = DualDisplayState::launching;
            break;
        case DualDisplayEvent::ready:
            state_ = context_.hasOrder && withOrder ? DualDisplayState::ordering
                                                    : DualDisplayState::screenSaver;
            break;
        case DualDisplayEvent::showScreenSaver:
            if (!context_.hasOrder) state_ = DualDisplayState::screenSaver;
            break;
        case DualDisplayEvent::showOrdering:
            state_ = DualDisplayState::ordering;
            break;
        case DualDisplayEvent::showPayment:
            if (state_ == DualDisplayState::ordering) state_ = DualDisplayState::payment;
            break;
        case DualDisplayEvent::updateOrder:
            if (withOrder) state_ = DualDisplayState::ordering;
            break;
        case DualDisplayEvent::stop:
            state_ = DualDisplayState::inactive;
            break;
    }
    return true;
}

void DualDisplayStateMachine::queueTransition(DualDisplayEvent event, DualDisplayContext context) {
    if (queue_.size() >= kMaxQueued) queue_.erase(queue_.begin());
    queue_.push_back({event, std::move(context)});
}

void DualDisplayStateMachine::processQueuedTransitions() {
    if (queue_.empty()) return;
    const QueuedTransition* chosen = nullptr;
    for (const QueuedTransition& entry : queue_) {
        if (entry.event == DualDisplayEvent::showOrdering ||
            entry.event == DualDisplayEvent::updateOrder) {
            chosen = &entry;
        } else if (entry.event == DualDisplayEvent::showScreenSaver && !chosen) {
            chosen = &entry;
        }
    }
    std::optional<QueuedTransition> apply;
    if (chosen) apply = *chosen;
    queue_.clear();
    if (apply) transition(apply->event, apply->context);
}

void DualDisplayStateMachine::updateContext(DualDisplayContext context) {
    context_ = std::move(context);
    if (state_ == DualDisplayState::screenSaver && context_.hasOrder) {
        transition(DualDisplayEvent::showOrdering);
    }
}

}  // namespace dual_display_control
