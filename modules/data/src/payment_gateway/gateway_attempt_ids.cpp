#include "data/payment_gateway/gateway_attempt_ids.h"

#include <QRandomGenerator>

#include <atomic>

namespace GatewayAttemptIds {
namespace {

std::atomic<std::int64_t>& attemptLastTick() {
    static std::atomic<std::int64_t> last{0};
    return last;
}

std::atomic<std::uint32_t>& attemptSequence() {
    static std::atomic<std::uint32_t> sequence{QRandomGenerator::system()->bounded(10000u)};
    return sequence;
}

QString attemptDigits(std::uint32_t value) {
    return QStringLiteral("%1").arg(value % 10000u, 4, 10, QLatin1Char('0'));
}

}  // namespace

QString clockId(const QDateTime& now) {
    std::int64_t tick = now.toMSecsSinceEpoch();
    std::int64_t last = attemptLastTick().load();
    while (true) {
        const std::int64_t next = tick > last ? tick : last + 1;
        if (attemptLastTick().compare_exchange_weak(last, next)) {
            tick = next;
            break;
        }
    }
    return QString::number(tick) + attemptDigits(QRandomGenerator::system()->bounded(10000u));
}

QString stampedId(const QString& prefix, const QDateTime& now, const QString& format) {
    return prefix + QLatin1Char('_') + now.toString(format) + attemptDigits(attemptSequence().fetch_add(1));
}

}  // namespace GatewayAttemptIds
