#include "common/bloc/bloc.h"

#include <QDebug>
#include <QMetaObject>

#include <algorithm>
#include <stdexcept>

#include "common/services/log_utils.h"

BlocBase::BlocBase(QObject* parent) : QObject(parent) {}

BlocBase::~BlocBase() {
    detachRuns();
}

void BlocBase::detachRuns() {
    for (const auto& run : live_) {
        run->owner = nullptr;
        run->done = true;
    }
    live_.clear();
    for (auto& registration : registrations_) registration.active.clear();
}

int BlocBase::activeCountOf(std::type_index eventType) const {
    const auto it = activeByType_.find(eventType);
    return it == activeByType_.end() ? 0 : it->second;
}

void BlocBase::onError(std::exception_ptr error) {
    reportUncaught(error, "state machine handler");
}

void BlocBase::registerErased(std::type_index eventType,
                              std::optional<EventTransformer> transformer, ErasedHandler handler) {
    const auto kind = transformer.value_or(defaultTransformer_).kind();
    for (const auto& registration : registrations_) {
        if (registration.type == eventType) {
            // Two handlers for one event type would make the outcome depend on luck.
            throw std::logic_error("a state machine registered two handlers for one event type");
        }
    }
    std::shared_ptr<Lane> lane;
    if (kind == EventTransformer::Kind::inOrder) lane = inOrderLane_;
    if (kind == EventTransformer::Kind::sequential) lane = std::make_shared<Lane>();
    registrations_.push_back({eventType, kind, std::move(handler), std::move(lane), {}});
}

void BlocBase::addErased(std::type_index eventType, std::shared_ptr<const void> event) {
    if (closed_) return;
    // Through the event loop: handlers never start inside add(), and events keep their order.
    QMetaObject::invokeMethod(
        this,
        [this, eventType, event = std::move(event)]() mutable {
            dispatch(eventType, std::move(event));
        },
        Qt::QueuedConnection);
}

void BlocBase::dispatch(std::type_index eventType, std::shared_ptr<const void> event) {
    if (closed_) return;
    const auto it = std::find_if(registrations_.begin(), registrations_.end(),
                                 [&](const Registration& r) { return r.type == eventType; });
    if (it == registrations_.end()) {
        qWarning("State machine %s: no handler for event %s", metaObject()->className(),
                 eventType.name());
        return;
    }
    const int index = int(it - registrations_.begin());
    Registration& registration = *it;
    switch (registration.kind) {
        case EventTransformer::Kind::concurrent:
            start(index, std::move(event));
            break;
        case EventTransformer::Kind::droppable:
            if (registration.active.empty()) start(index, std::move(event));
            break;
        case EventTransformer::Kind::restartable: {
            auto cancelled = std::move(registration.active);
            registration.active.clear();
            for (const auto& run : cancelled) {
                run->done = true;
                uncount(*run);
            }
            start(index, std::move(event));
            break;
        }
        case EventTransformer::Kind::inOrder:
        case EventTransformer::Kind::sequential: {
            const auto lane = registration.lane;
            lane->pending.push_back(std::move(event));
            lane->pendingRegistration.push_back(index);
            pump(lane);
            break;
        }
    }
}

void BlocBase::pump(const std::shared_ptr<Lane>& lane) {
    if (lane->pumping) return;  // the loop below picks up what a finishing handler freed
    lane->pumping = true;
    while (!closed_ && !lane->busy && !lane->pending.empty()) {
        auto event = std::move(lane->pending.front());
        const int index = lane->pendingRegistration.front();
        lane->pending.pop_front();
        lane->pendingRegistration.pop_front();
        lane->busy = true;
        start(index, std::move(event));
    }
    lane->pumping = false;
}

void BlocBase::start(int index, std::shared_ptr<const void> event) {
    Registration& registration = registrations_[size_t(index)];
    ErasedHandler handler = registration.handler;
    auto run = std::make_shared<bloc_detail::HandlerRun>(registration.type);
    run->owner = this;
    run->registration = index;
    run->counted = true;
    registration.active.push_back(run);
    live_.push_back(run);
    ++activeByType_[registration.type];
    if (++activeCount_ == 1) emit processingChanged(true);
    // A listener of processingChanged may have closed the machine: the run is then done and
    // execute() only reports back.
    execute(std::move(handler), std::move(event), std::move(run));
}

QCoro::Task<void> BlocBase::execute(ErasedHandler handler, std::shared_ptr<const void> event,
                                    bloc_detail::RunPtr run) {
    std::exception_ptr error;
    if (!run->done) {
        try {
            co_await handler(std::move(event), run);
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (BlocBase* owner = run->owner) {
        owner->finished(run, error);
    } else if (error) {
        reportUncaught(error, "state machine handler");
    }
}

void BlocBase::uncount(bloc_detail::HandlerRun& run) {
    if (!run.counted) return;
    run.counted = false;
    if (const auto it = activeByType_.find(run.type); it != activeByType_.end()) {
        if (--it->second <= 0) activeByType_.erase(it);
    }
    if (activeCount_ == 0) return;
    if (--activeCount_ == 0) emit processingChanged(false);
}

void BlocBase::finished(const bloc_detail::RunPtr& run, std::exception_ptr error) {
    live_.erase(std::remove(live_.begin(), live_.end(), run), live_.end());
    const bool cancelled = run->done;
    run->done = true;
    if (!cancelled) {
        Registration& registration = registrations_[size_t(run->registration)];
        auto& active = registration.active;
        active.erase(std::remove(active.begin(), active.end(), run), active.end());
        uncount(*run);
        if (registration.lane) {
            registration.lane->busy = false;
            pump(registration.lane);
        }
    }
    if (error) onError(error);
    if (deleteWhenIdle_ && live_.empty()) deleteLater();
}

void BlocBase::close() {
    if (closed_) return;
    closed_ = true;
    inOrderLane_->pending.clear();
    inOrderLane_->pendingRegistration.clear();
    for (auto& registration : registrations_) {
        if (registration.lane) {
            registration.lane->pending.clear();
            registration.lane->pendingRegistration.clear();
        }
        for (const auto& run : registration.active) {
            run->done = true;
            run->counted = false;
        }
        registration.active.clear();
    }
    activeByType_.clear();
    const bool wasProcessing = activeCount_ > 0;
    activeCount_ = 0;
    if (wasProcessing) emit processingChanged(false);
    emit closed();
}

void BlocBase::closeAndDeleteLater() {
    close();
    deleteWhenIdle_ = true;
    if (live_.empty()) deleteLater();
}
