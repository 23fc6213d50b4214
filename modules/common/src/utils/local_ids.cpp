#include "common/utils/local_ids.h"

#include <QRandomGenerator>
#include <QUuid>

#include "common/clock.h"

namespace {

std::function<QString()>& localIdsShopIdSource() {
    static std::function<QString()> source;
    return source;
}

}  // namespace

namespace CommonFunc {

void setShopIdSource(std::function<QString()> source) {
    localIdsShopIdSource() = std::move(source);
}

QString randomId() {
    QString id = QString::number(Clock::instance().nowMs());
    if (const auto& source = localIdsShopIdSource()) id += source();
    QRandomGenerator* secure = QRandomGenerator::system();
    int added = 0;
    while (id.size() < 30 || added < kRandomIdMinRandomDigits) {
        id += QLatin1Char(char('0' + secure->bounded(10)));
        ++added;
    }
    return id;
}

QString generateRandomId(const QString& seed) {
    static constexpr char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const __int128 t = Clock::instance().nowMs();
    __int128 s = 0;
    for (const QChar c : seed) s += c.unicode();
    const __int128 r = QRandomGenerator::system()->bounded(quint32(0xFFFFFFFFu));
    __int128 n = t * 2654435761LL + s + r;
    QString out;
    out.reserve(8);
    for (int i = 0; i < 8; ++i) {
        int digit = int(n % 36);
        if (digit < 0) digit += 36;  // a time before 1970 still gives a valid character
        out += QLatin1Char(alphabet[digit]);
        n = (n - digit) / 36;
    }
    return out;
}

QString uuidv4() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString uuidv7() {
    QRandomGenerator* secure = QRandomGenerator::system();
    const quint64 ms = quint64(Clock::instance().nowMs()) & 0xFFFFFFFFFFFFull;
    quint8 bytes[16];
    for (int i = 0; i < 6; ++i) bytes[i] = quint8(ms >> (8 * (5 - i)));
    for (int i = 6; i < 16; ++i) bytes[i] = quint8(secure->bounded(256));
    bytes[6] = quint8(0x70 | (bytes[6] & 0x0F));  // version 7
    bytes[8] = quint8(0x80 | (bytes[8] & 0x3F));  // RFC 4122 variant
    return QUuid::fromRfc4122(QByteArray(reinterpret_cast<const char*>(bytes), 16))
        .toString(QUuid::WithoutBraces);
}

QString codeFormat(std::uint64_t number, const QString& prefix) {
    return prefix + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

}  // namespace CommonFunc
