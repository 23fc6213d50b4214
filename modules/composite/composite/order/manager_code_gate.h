#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace QCoro {
template <typename T>
class Task;
}
class AttemptLimiter;

// Decides whether a typed manager code is the shop's. The device never holds the code itself:
// it gets either a salted slow verifier of it (SecretVerifier) or a way to ask the server. Wrong
// codes go through one attempt limiter shared by every dialog of the process, so closing and
// reopening the dialog gives no fresh tries. The code is compared exactly (case and spaces
// count).
class ManagerCodeGate {
public:
    enum class Verdict { accepted, wrong, locked };
    struct Check {
        QString verifier;
        std::function<QCoro::Task<bool>(QString code)> askServer;
    };

    explicit ManagerCodeGate(Check check, std::shared_ptr<AttemptLimiter> limiter = sharedLimiter());
    ~ManagerCodeGate();

    QCoro::Task<Verdict> check(QString typed);
    int lockedSeconds() const;

    static std::shared_ptr<AttemptLimiter> sharedLimiter();

private:
    Check check_;
    std::shared_ptr<AttemptLimiter> limiter_;
};
