#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// The card terminal as tests drive it. Each payment takes the next step of the script (approve
// when the script is empty). The ledger, a JSON file, is the card network's side: a charge is
// written there once the card was read, and it survives the process, so a status check after a
// restart finds it and a second charge for one payment shows.
class ScriptedCardTerminal {
public:
    enum class Step { approve, decline, hang, issueIdThenDie };

    struct Answer {
        bool approved = false;
        QString identifier;
        QString transactionId;
        QString message;
    };
    struct Charge {
        QString identifier;
        QString orderLocalId;
        double amount = 0;
        QString transactionId;
    };

    explicit ScriptedCardTerminal(QString ledgerPath);

    void script(std::initializer_list<Step> steps) { steps_.insert(steps_.end(), steps); }
    // How the program ends for issueIdThenDie; by default the process exits at once, skipping
    // every destructor, like a power cut.
    std::function<void()> die;

    // `onIdentifier` runs with the identifier before the card is read.
    QCoro::Task<Answer> pay(QString orderLocalId, double amount,
                            std::function<void(const QString&)> onIdentifier);
    // The charge made under `identifier`, if any.
    QCoro::Task<std::optional<Charge>> status(QString identifier);
    // Ends a payment that hangs, declined.
    void releaseHanging();

    QList<Charge> charges() const;

private:
    void record(const Charge& charge);
    QString ledgerPath_;
    std::deque<Step> steps_;
    std::function<void()> release_;
};
