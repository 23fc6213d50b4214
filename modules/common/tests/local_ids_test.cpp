#include <gtest/gtest.h>

#include "values_test_print.h"

#include <QRegularExpression>
#include <QSet>

#include "common/clock.h"
#include "common/utils/local_ids.h"

TEST(LocalIds, RandomIdKeepsStrongRandomDigitsWhateverTheShopId) {
    CommonFunc::setShopIdSource({});
    const QString noShop = CommonFunc::randomId();
    EXPECT_EQ(noShop.size(), 30);
    EXPECT_TRUE(QRegularExpression("^[0-9]{30}$").match(noShop).hasMatch());
    const QString now = QString::number(Clock::instance().nowMs());
    EXPECT_TRUE(noShop.startsWith(now.left(8)));

    CommonFunc::setShopIdSource([] { return QStringLiteral("12345"); });
    const QString shortShop = CommonFunc::randomId();
    EXPECT_EQ(shortShop.size(), 30);
    EXPECT_EQ(shortShop.mid(13, 5), "12345");

    // A long shop id would leave no random digit: at least ten are kept.
    const QString longShopId = QStringLiteral("98765432109876543");
    CommonFunc::setShopIdSource([&] { return longShopId; });
    const QString longShop = CommonFunc::randomId();
    EXPECT_EQ(longShop.size(), 13 + longShopId.size() + CommonFunc::kRandomIdMinRandomDigits);
    EXPECT_EQ(longShop.mid(13, longShopId.size()), longShopId);
    CommonFunc::setShopIdSource({});

    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(CommonFunc::randomId());
    EXPECT_EQ(seen.size(), 1000);
}

TEST(LocalIds, GenerateRandomIdIsAlwaysEightCharactersOfItsAlphabet) {
    const QRegularExpression code("^[0-9A-Z]{8}$");
    QSet<QString> seen;
    for (const QString& seed : {QString(), QStringLiteral("POS01"), QString::fromUtf8("Máy 1")}) {
        for (int i = 0; i < 300; ++i) {
            const QString id = CommonFunc::generateRandomId(seed);
            ASSERT_TRUE(code.match(id).hasMatch()) << id.toStdString();
            seen.insert(id);
        }
    }
    // The secure part makes calls within one millisecond differ.
    EXPECT_GT(seen.size(), 890);
}

TEST(LocalIds, UuidsAndCodes) {
    const QRegularExpression v4(
        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const QRegularExpression v7(
        "^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(v4.match(CommonFunc::uuidv4()).hasMatch());
    const QString a = CommonFunc::uuidv7();
    EXPECT_TRUE(v7.match(a).hasMatch()) << a.toStdString();
    // Time-ordered: the leading 48 bits are the milliseconds.
    const QString hexMs = a.left(8) + a.mid(9, 4);
    EXPECT_NEAR(double(hexMs.toLongLong(nullptr, 16)), double(Clock::instance().nowMs()), 5000.0);
    EXPECT_EQ(CommonFunc::codeFormat(42, "CH"), "CH00042");
    EXPECT_EQ(CommonFunc::codeFormat(123456, "CH"), "CH123456");
    EXPECT_EQ(CommonFunc::codeFormat(0, ""), "00000");
}
