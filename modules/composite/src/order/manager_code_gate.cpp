#include "composite/order/manager_code_gate.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include "common/crypto/secret_verifier.h"
#include "common/session/attempt_limiter.h"

ManagerCodeGate::ManagerCodeGate(Check check, std::shared_ptr<AttemptLimiter> limiter)
    : check_(std::move(check)), limiter_(std::move(limiter)) {
    if (!limiter_) limiter_ = std::make_shared<AttemptLimiter>();
}

ManagerCodeGate::~ManagerCodeGate() = default;

std::shared_ptr<AttemptLimiter> ManagerCodeGate::sharedLimiter() {
    static const std::shared_ptr<AttemptLimiter> limiter = std::make_shared<AttemptLimiter>();
    return limiter;
}

int ManagerCodeGate::lockedSeconds() const {
    return limiter_->waitSeconds();
}

QCoro::Task<ManagerCodeGate::Verdict> ManagerCodeGate::check(QString typed) {
    std::shared_ptr<AttemptLimiter> limiter = limiter_;
    if (!limiter->allowsAttempt()) co_return Verdict::locked;
    bool matches = false;
    if (!check_.verifier.isEmpty()) {
        // The slow derivation runs off the UI thread.
        const QString verifier = check_.verifier;
        QFuture<bool> derivation =
            QtConcurrent::run([verifier, typed] { return SecretVerifier::matches(verifier, typed); });
        matches = co_await derivation;
    } else if (check_.askServer) {
        matches = co_await check_.askServer(typed);
    }
    if (!matches) {
        limiter->recordFailure();
        co_return Verdict::wrong;
    }
    limiter->recordSuccess();
    co_return Verdict::accepted;
}
