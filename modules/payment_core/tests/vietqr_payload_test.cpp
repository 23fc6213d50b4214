#include <QCoro/QCoroTask>
#include <QImage>
#include <QPainter>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include <gtest/gtest.h>

#include "data/entities/fund/asset.h"
#include "payment_core/payment_core_utils.h"
#include "payment_core/payment_provider_factory.h"
#include "payment_core/string_helper.h"
#include "payment_core/vietqr_payment.h"
#include "payment_core_test_support.h"

namespace {

const QString kVietqrWorkedExample = QStringLiteral(
    "00020101021138540010A00000072701240006970436011001234567890208QRIBFTTA5303704540615000058"
    "02VN5908MERCHANT62150811TT HD DH001630424AC");

QString vietqrDecoded(const QString& payload) {
    const ZXing::BitMatrix matrix =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(payload.toStdWString(), 0, 0);
    const int scale = 4;
    QImage image(matrix.width() * scale, matrix.height() * scale, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (matrix.get(x / scale, y / scale)) line[x] = 0;
        }
    }
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                int(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(ZXing::TextUtfEncoding::ToUtf8(result.text())) : QString();
}

}  // namespace

TEST(VietQrPayload, TheWorkedExampleIsByteExactAndDecodesBackFromAQrCode) {
    const QString payload = PaymentCoreUtils::generateVietQr(
        QStringLiteral("0123456789"), QStringLiteral("970436"), QStringLiteral("TT HD DH001"), 150000);
    EXPECT_EQ(payload, kVietqrWorkedExample);
    EXPECT_EQ(vietqrDecoded(payload), kVietqrWorkedExample);
}

TEST(VietQrPayload, TheCheckValueIsCcittFalseInFourUpperCaseDigits) {
    EXPECT_EQ(StringHelper::crc16ccitt(QStringLiteral("123456789")), 0x29B1);
    EXPECT_EQ(StringHelper::genCRCCode(QStringLiteral("123456789")), QStringLiteral("29B1"));
    // A check value below 0x1000 keeps its leading zero.
    for (int i = 0; i < 2000; ++i) {
        const QString text = QString::number(i);
        const QString code = StringHelper::genCRCCode(text);
        ASSERT_EQ(code.size(), 4) << text.toStdString();
        ASSERT_EQ(code, code.toUpper());
    }
}

TEST(VietQrPayload, PurposeAndAmountFollowTheBanksRules) {
    struct Case {
        const char* name;
        QString purpose;
        QString expectedPurpose;
    };
    const Case cases[] = {
        {"diacritics and punctuation", QStringLiteral("Thanh toán đơn #A-12"), QStringLiteral("Thanh toan don A 12")},
        {"only punctuation", QStringLiteral("#-!?"), QString()},
        {"blank", QStringLiteral("   "), QString()},
        {"40 letters are cut to 25", QString(40, QLatin1Char('a')), QString(25, QLatin1Char('a'))},
        {"a cut on a space loses it", QStringLiteral("abcdefghijklmnopqrstuvwx yz"),
         QStringLiteral("abcdefghijklmnopqrstuvwx")},
        {"Đ becomes D", QStringLiteral("Đặt bàn"), QStringLiteral("Dat ban")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaymentCoreUtils::normalizeVietQrPurpose(c.purpose), c.expectedPurpose);
    }
    const QString noPurpose = PaymentCoreUtils::generateVietQr(QStringLiteral("1"), QStringLiteral("2"),
                                                               QStringLiteral("#-!"), 12.5);
    EXPECT_TRUE(noPurpose.contains(QStringLiteral("540412.5")));
    EXPECT_FALSE(noPurpose.contains(QStringLiteral("5908MERCHANT62")));
    EXPECT_TRUE(PaymentCoreUtils::generateVietQr(QStringLiteral("1"), QStringLiteral("2"), QString(), 150000.0)
                    .contains(QStringLiteral("5406150000")));
    EXPECT_EQ(StringHelper::genFieldData(QStringLiteral("062"), QStringLiteral("x")), QString());
    EXPECT_EQ(StringHelper::genFieldData(QStringLiteral("62"), QString()), QString());
}

TEST(VietQrPayload, CaptureCutsTheFirstFlatObject) {
    EXPECT_EQ(PaymentCoreUtils::capture(QStringLiteral("\x01\x02{\"a\":1}\x03")), QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(PaymentCoreUtils::capture(QStringLiteral("x{\"a\":{\"b\":1},\"c\":2}")),
              QStringLiteral("{\"a\":{\"b\":1}"));
    for (const QString& bad : {QStringLiteral("no braces"), QStringLiteral("}{"), QStringLiteral("{open")}) {
        EXPECT_THROW(PaymentCoreUtils::capture(bad), std::invalid_argument) << bad.toStdString();
    }
}

TEST(VietqrProvider, BuildsItsRequestFromTheFundAndTheOrderCode) {
    PaymentCoreTestLocale locale;
    Asset fund = paymentTestFund(AssetType::bank);
    fund.vietQrParam = QStringLiteral(
        R"({"accountNo":"0123456789","accountName":"NGUYEN VAN A","acqId":"970436","acqName":"VCB"})");
    const std::unique_ptr<PaymentProvider> provider = PaymentProviderFactory::create(fund);
    ASSERT_TRUE(dynamic_cast<VietqrPayment*>(provider.get()));

    Order order;
    order.codeLocal = QStringLiteral("DH001");
    const std::optional<PaymentParam> param = provider->getParam(order, 150000);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->text("addInfor"), QStringLiteral("TT HD DH001"));
    const PaymentResult result = paymentTestRun(provider->processPayment(*param));
    EXPECT_TRUE(result.isSuccess);
    EXPECT_EQ(result.qrData, kVietqrWorkedExample);
    EXPECT_EQ(result.eWalletType, -1);
    EXPECT_FALSE(paymentTestRun(provider->checkPaymentStatus(*param)).isSuccess);

    const std::optional<PaymentView> view = provider->build(QStringLiteral("c"), result.qrData, 150000);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->useCountdown);
    ASSERT_EQ(view->info.size(), 3);
    EXPECT_TRUE(view->info[1].bold);

    for (const char* broken : {"", "not json", "{}", "[1]"}) {
        fund.vietQrParam = QString::fromLatin1(broken);
        EXPECT_FALSE(PaymentProviderFactory::create(fund)->getParam(order, 1)) << broken;
    }
}

TEST(PaymentProviderFactoryTest, ChoosesByKindAndRefusesFundsWithoutAProvider) {
    EXPECT_TRUE(PaymentProviderFactory::create(paymentTestFund(AssetType::treatment))->quickPayMode());
    try {
        PaymentProviderFactory::create(paymentTestFund(AssetType::cash));
        FAIL() << "a cash fund has no provider";
    } catch (const PaymentProviderUnimplemented& e) {
        EXPECT_STREQ(e.what(), "Not implemented for AssetType.cash");
    }
    const std::optional<ServiceModel> vaqr = PaymentProviderFactory::defaultService(AssetType::mposPushPayment);
    ASSERT_TRUE(vaqr);
    EXPECT_EQ(vaqr->key, QStringLiteral("VAQR"));
    EXPECT_EQ(vaqr->serviceName, QStringLiteral("CREATE_QR"));
    const PaymentResult failed = PaymentResult::failure(QStringLiteral("x"));
    EXPECT_EQ(failed.eWalletType, -1);
    EXPECT_TRUE(failed.qrData.isEmpty() && failed.appTransId.isEmpty());
    EXPECT_FALSE(PaymentResult::success().paymentRequestId);
}
