#include "domain/single_flight.h"

#include "common/completer.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

struct SingleFlight::State {
    bool running = false;
    // The run that calls made during the current one wait for, and its job.
    std::optional<Completer<void>> next;
    Job nextJob;
};

SingleFlight::SingleFlight() : state_(std::make_shared<State>()) {}
SingleFlight::~SingleFlight() = default;

bool SingleFlight::isRunning() const {
    return state_->running;
}

QCoro::Task<void> SingleFlight::run(Job job) {
    std::shared_ptr<State> state = state_;
    if (state->running) {
        if (!state->next) state->next.emplace();
        state->nextJob = std::move(job);
        const Completer<void> next = *state->next;
        co_await next.future();
        co_return;
    }
    state->running = true;
    std::exception_ptr error;
    try {
        co_await job();
    } catch (...) {
        error = std::current_exception();
    }
    // The runs asked for meanwhile: each one collects the calls made while the one before ran.
    while (state->next) {
        Completer<void> waiting = *state->next;
        state->next.reset();
        const Job nextJob = std::move(state->nextJob);
        state->nextJob = nullptr;
        try {
            co_await nextJob();
            waiting.complete();
        } catch (...) {
            waiting.completeError(std::current_exception());
        }
    }
    state->running = false;
    if (error) std::rethrow_exception(error);
}
