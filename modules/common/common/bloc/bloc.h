#pragma once

#include <QObject>

#include <QCoro/QCoroTask>

#include <concepts>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "common/bloc/bloc_concurrency.h"

class BlocBase;

namespace bloc_detail {
// One run of a handler, shared by the run's coroutine and its emitter. Once `done` (the handler
// finished, a restart cancelled it, or the machine closed) whatever the run emits is dropped.
struct HandlerRun {
    explicit HandlerRun(std::type_index eventType) : type(eventType) {}
    BlocBase* owner = nullptr;  // cleared when the state machine is destroyed
    std::type_index type;
    int registration = -1;
    bool done = false;
    bool counted = false;  // still part of activeCount
};
using RunPtr = std::shared_ptr<HandlerRun>;
}  // namespace bloc_detail

// The untyped part of a page's state machine: handler registrations with their transformers,
// the event queue, the count of events in progress, and closing.
//
// Events are delivered through the event loop in the order they were added. A registration
// handles its events as its EventTransformer says; registrations that name none share one queue,
// so a state machine handles its events one at a time in arrival order unless told otherwise.
// After close() nothing more happens: queued and later events are dropped, running handlers are
// cancelled and whatever they emit afterwards is ignored.
//
// Handlers are coroutines that may outlive a close(); a page should therefore end its state
// machine with closeAndDeleteLater(), which deletes it only when its last handler has returned.
class BlocBase : public QObject {
    Q_OBJECT
public:
    ~BlocBase() override;

    bool isClosed() const { return closed_; }

    // Events whose handling has started and has neither ended nor been cancelled.
    int activeCount() const { return activeCount_; }
    bool isProcessing() const { return activeCount_ > 0; }
    template <class E>
    int activeCountOf() const {
        return activeCountOf(std::type_index(typeid(E)));
    }
    int activeCountOf(std::type_index eventType) const;

    void close();
    // close(), then deletes the object once no handler is running any more (at once if none is).
    void closeAndDeleteLater();

signals:
    void stateChanged();
    // true when the first event starts being handled, false when none is left in progress.
    void processingChanged(bool processing);
    void closed();

protected:
    explicit BlocBase(QObject* parent);

    // The transformer of the registrations that name none; set it before registering.
    void setDefaultTransformer(EventTransformer transformer) { defaultTransformer_ = transformer; }

    // An error that escaped a handler. Reported as uncaught unless a subclass says otherwise.
    virtual void onError(std::exception_ptr error);

    using ErasedHandler =
        std::function<QCoro::Task<void>(std::shared_ptr<const void>, bloc_detail::RunPtr)>;
    void registerErased(std::type_index eventType, std::optional<EventTransformer> transformer,
                        ErasedHandler handler);
    void addErased(std::type_index eventType, std::shared_ptr<const void> event);
    // Detaches the running handlers from this object; the typed subclass calls it first thing
    // in its destructor so that nothing reaches a half-destroyed state machine.
    void detachRuns();

private:
    struct Lane {
        std::deque<std::shared_ptr<const void>> pending;
        std::deque<int> pendingRegistration;
        bool busy = false;
        bool pumping = false;
    };
    struct Registration {
        std::type_index type;
        EventTransformer::Kind kind;
        ErasedHandler handler;
        std::shared_ptr<Lane> lane;               // inOrder and sequential only
        std::vector<bloc_detail::RunPtr> active;  // runs neither finished nor cancelled
    };

    void dispatch(std::type_index eventType, std::shared_ptr<const void> event);
    void start(int registration, std::shared_ptr<const void> event);
    void pump(const std::shared_ptr<Lane>& lane);
    void uncount(bloc_detail::HandlerRun& run);
    void finished(const bloc_detail::RunPtr& run, std::exception_ptr error);
    static QCoro::Task<void> execute(ErasedHandler handler, std::shared_ptr<const void> event,
                                     bloc_detail::RunPtr run);

    std::vector<Registration> registrations_;
    std::shared_ptr<Lane> inOrderLane_ = std::make_shared<Lane>();
    EventTransformer defaultTransformer_;
    std::map<std::type_index, int> activeByType_;
    std::vector<bloc_detail::RunPtr> live_;  // runs whose coroutine has not returned yet
    int activeCount_ = 0;
    bool closed_ = false;
    bool deleteWhenIdle_ = false;
};

template <class State>
class Bloc;

// What a handler emits its states through. Emissions of a run that is done (it returned, was
// cancelled by a newer event under `restartable`, or the state machine closed) are dropped.
// Call the parameter `emitter`, never `emit`: Qt defines that word as an empty macro.
template <class State>
class Emitter {
public:
    explicit Emitter(bloc_detail::RunPtr run) : run_(std::move(run)) {}

    void operator()(State next) const;
    bool isDone() const { return run_->done || !run_->owner; }

private:
    bloc_detail::RunPtr run_;
};

// A page's state machine over immutable states of type State. Subclasses register one handler
// per event type in their constructor:
//
//     on<OnLoad>([this](const OnLoad& event, Emitter<MyState>& emitter) -> QCoro::Task<void> {
//         emitter(state().copyWith(...));
//         auto items = co_await repository->load();
//         emitter(state().copyWith(items));   // dropped if the page closed meanwhile
//     }, BlocConcurrency::restartable());
//
// A handler may also return void. Events are matched by their exact type.
template <class State>
class Bloc : public BlocBase {
public:
    explicit Bloc(State initial, QObject* parent = nullptr)
        : BlocBase(parent), state_(std::move(initial)) {}
    ~Bloc() override { detachRuns(); }

    const State& state() const { return state_; }

    // Queues the event; ignored once the state machine is closed.
    template <class E>
    void add(E event) {
        addErased(std::type_index(typeid(E)), std::make_shared<const E>(std::move(event)));
    }

    // Calls fn(state) for every new state while `context` lives.
    template <class F>
    QMetaObject::Connection listen(QObject* context, F fn) {
        return QObject::connect(this, &BlocBase::stateChanged, context,
                                [this, fn = std::move(fn)]() { fn(state_); });
    }

protected:
    template <class E, class H>
    void on(H handler, std::optional<EventTransformer> transformer = std::nullopt) {
        static_assert(std::is_invocable_v<H&, const E&, Emitter<State>&>,
                      "a handler takes (const Event&, Emitter<State>&)");
        registerErased(std::type_index(typeid(E)), transformer,
                       [handler = std::move(handler)](std::shared_ptr<const void> event,
                                                      bloc_detail::RunPtr run) {
                           return invoke<E, H>(handler, std::move(event), std::move(run));
                       });
    }

    // A member function as handler: on<OnLoad>(&MyBloc::onLoad).
    template <class E, class C, class R>
    void on(R (C::*method)(const E&, Emitter<State>&),
            std::optional<EventTransformer> transformer = std::nullopt) {
        C* self = static_cast<C*>(this);
        on<E>([self, method](const E& event,
                             Emitter<State>& emitter) { return (self->*method)(event, emitter); },
              transformer);
    }

private:
    friend class Emitter<State>;

    void apply(State next) {
        if constexpr (std::equality_comparable<State>) {
            if (emitted_ && next == state_) return;
        }
        state_ = std::move(next);
        emitted_ = true;
        emit stateChanged();
    }

    // The handler is copied into the coroutine frame, so it outlives every suspension.
    template <class E, class H>
    static QCoro::Task<void> invoke(H handler, std::shared_ptr<const void> event,
                                    bloc_detail::RunPtr run) {
        Emitter<State> emitter(run);
        const E& typed = *static_cast<const E*>(event.get());
        using Result = std::invoke_result_t<H&, const E&, Emitter<State>&>;
        if constexpr (std::is_void_v<Result>) {
            handler(typed, emitter);
        } else {
            co_await handler(typed, emitter);
        }
        co_return;
    }

    State state_;
    bool emitted_ = false;
};

template <class State>
void Emitter<State>::operator()(State next) const {
    if (isDone()) return;
    static_cast<Bloc<State>*>(run_->owner)->apply(std::move(next));
}
