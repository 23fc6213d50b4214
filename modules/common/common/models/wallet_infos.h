#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "common/json.h"

// The provider settings ("e_wallet_info") of a payment fund, one record per provider. Texts
// are empty, numbers 0 and flags false when their key is absent or unreadable.

// One service or payment method that a provider offers.
struct ServiceModel {
    QString key;
    QString name;
    QString image;
    QString serviceName;  // "key" again unless set otherwise
    QList<ServiceModel> subServices;

    static ServiceModel fromJson(const Json& json, QList<ServiceModel> subServices = {});
    bool operator==(const ServiceModel&) const = default;
};

struct AcbWalletInfo {
    QString providerId, ownerNumber, ownerType, virtualAccountPrefix, beneficiaryNumber,
        beneficiaryName;
    std::int64_t beneficiaryBranch = 0;
    QString acbClientId, acbClientSecret;
    static AcbWalletInfo fromJson(const Json& json);
};

struct BidvWalletInfo {
    QString accountName, accountNo, identity, mobile;
    static BidvWalletInfo fromJson(const Json& json);
};

struct EximbankInfo {
    QString merchantSiteCode, merchantPasscode;
    static EximbankInfo fromJson(const Json& json);
};

struct MomoWalletInfo {
    QString partnerCode, storeId;
    QString serviceNames = QStringLiteral("MOMO_QR4");
    static MomoWalletInfo fromJson(const Json& json);
    // The service names may list several services; quick pay is one of them.
    bool isQuickPay() const { return serviceNames.contains(QLatin1String("MOMO_QUICKPAY")); }
};

struct MposWalletInfo {
    QString mobileUser, hotline, contactEmail;
    static MposWalletInfo fromJson(const Json& json);
};

struct MposPushPaymentInfo {
    std::int64_t merchantIdMpos = 0;
    QString keyAES, posId;
    // The "CREATE_QR" service carries the QR kinds of "QRTypes" as its sub-services, each
    // naming "CREATE_QR" as the service to request.
    QList<ServiceModel> serviceNames;
    QString muid, email, mobileUser;
    static MposPushPaymentInfo fromJson(const Json& json);
};

struct NinePayWalletInfo {
    QString merchantKey, secretKey, keyChecksum;
    QList<ServiceModel> methodCodes;
    QString paymentType = QStringLiteral("QR");
    QString soundboxSerialNumber, posSerialNumber;
    bool soundboxLinked = false;
    static NinePayWalletInfo fromJson(const Json& json);
};

struct PayonWalletInfo {
    QString merchantId, appId, mcAuthUser, mcAuthPass, mcSecretKey;
    static PayonWalletInfo fromJson(const Json& json);
    Json toJson() const;
};

struct PayooWalletInfo {
    QString merchantName, credential, accountName, createShopCode;
    static PayooWalletInfo fromJson(const Json& json);
};

struct VnpayWalletInfo {
    QString merchantCode, merchantName, merchantType, terminalName, terminalID, appID,
        secretKeyCreatQRCode, secretKeyCheckTrans, secretKeyRefund;
    static VnpayWalletInfo fromJson(const Json& json);
};

struct VnpayPosInfo {
    QString merchantCode, terminalCode, initSecretKey, querySecretKey, merchantMethodCodeQR,
        merchantMethodCodeCard;
    QList<ServiceModel> methodCodes;
    static VnpayPosInfo fromJson(const Json& json);
};

struct ZaloWalletInfo {
    std::int64_t appId = 0;
    QString macKey, callBackKey, RSApublicKey, zlpPaymentId;
    static ZaloWalletInfo fromJson(const Json& json);
};
