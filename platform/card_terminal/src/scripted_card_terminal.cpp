#include "card_terminal/scripted_card_terminal.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSaveFile>

#include <cstdlib>
#include <memory>

namespace {

class CardTerminalRelease : public QObject {
    Q_OBJECT
signals:
    void released();
};

}  // namespace

ScriptedCardTerminal::ScriptedCardTerminal(QString ledgerPath) : ledgerPath_(std::move(ledgerPath)) {
    die = [] { std::_Exit(137); };
}

QList<ScriptedCardTerminal::Charge> ScriptedCardTerminal::charges() const {
    QList<Charge> out;
    QFile file(ledgerPath_);
    if (!file.open(QIODevice::ReadOnly)) return out;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject o = value.toObject();
        out << Charge{o.value(QStringLiteral("identifier")).toString(),
                      o.value(QStringLiteral("orderLocalId")).toString(),
                      o.value(QStringLiteral("amount")).toDouble(),
                      o.value(QStringLiteral("transactionId")).toString()};
    }
    return out;
}

void ScriptedCardTerminal::record(const Charge& charge) {
    QJsonArray list;
    for (const Charge& c : charges()) {
        list.append(QJsonObject{{QStringLiteral("identifier"), c.identifier},
                                {QStringLiteral("orderLocalId"), c.orderLocalId},
                                {QStringLiteral("amount"), c.amount},
                                {QStringLiteral("transactionId"), c.transactionId}});
    }
    list.append(QJsonObject{{QStringLiteral("identifier"), charge.identifier},
                            {QStringLiteral("orderLocalId"), charge.orderLocalId},
                            {QStringLiteral("amount"), charge.amount},
                            {QStringLiteral("transactionId"), charge.transactionId}});
    QSaveFile file(ledgerPath_);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QJsonDocument(list).toJson(QJsonDocument::Compact));
    file.commit();
}

QCoro::Task<ScriptedCardTerminal::Answer> ScriptedCardTerminal::pay(
    QString orderLocalId, double amount, std::function<void(const QString&)> onIdentifier) {
    const Step step = steps_.empty() ? Step::approve : steps_.front();
    if (!steps_.empty()) steps_.pop_front();
    static int sequence = 0;
    const QString identifier =
        QStringLiteral("MPOS-%1-%2").arg(charges().size() + 1).arg(++sequence);
    if (onIdentifier) onIdentifier(identifier);
    const Charge charge{identifier, orderLocalId, amount, QStringLiteral("TXN-") + identifier};
    Answer answer;
    answer.identifier = identifier;
    switch (step) {
        case Step::approve:
            record(charge);
            answer.approved = true;
            answer.transactionId = charge.transactionId;
            break;
        case Step::decline:
            answer.message = QStringLiteral("Thẻ bị từ chối");
            break;
        case Step::issueIdThenDie:
            // The card is charged; the program dies before it hears the answer.
            record(charge);
            if (die) die();
            break;
        case Step::hang: {
            auto release = std::make_unique<CardTerminalRelease>();
            CardTerminalRelease* raw = release.get();
            release_ = [raw] { emit raw->released(); };
            co_await qCoro(raw, &CardTerminalRelease::released);
            release_ = nullptr;
            answer.message = QStringLiteral("Hết thời gian chờ");
            break;
        }
    }
    co_return answer;
}

void ScriptedCardTerminal::releaseHanging() {
    if (release_) release_();
}

QCoro::Task<std::optional<ScriptedCardTerminal::Charge>> ScriptedCardTerminal::status(
    QString identifier) {
    std::optional<Charge> found;
    for (const Charge& c : charges()) {
        if (c.identifier == identifier) found = c;
    }
    co_return found;
}

#include "scripted_card_terminal.moc"
