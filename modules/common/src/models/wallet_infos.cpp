#include "common/models/wallet_infos.h"

#include "common/utils/parse_utils.h"

namespace {

const Json& walletField(const Json& json, const char* key) {
    static const Json missing;
    if (!json.is_object()) return missing;
    const auto it = json.find(key);
    return it == json.end() ? missing : *it;
}

QString walletText(const Json& json, const char* key, const QString& fallback = QString()) {
    return ParseUtils::getString(walletField(json, key)).value_or(fallback);
}

std::int64_t walletInt(const Json& json, const char* key) {
    return ParseUtils::getInt(walletField(json, key)).value_or(0);
}

QList<ServiceModel> walletServices(const Json& json, const char* key) {
    return ParseUtils::getList(walletField(json, key),
                               [](const Json& j) { return ServiceModel::fromJson(j); })
        .value_or(QList<ServiceModel>{});
}

}  // namespace

ServiceModel ServiceModel::fromJson(const Json& json, QList<ServiceModel> subServices) {
    ServiceModel m;
    m.key = walletText(json, "key");
    m.name = walletText(json, "name");
    m.image = walletText(json, "image");
    m.serviceName = m.key;
    m.subServices = std::move(subServices);
    return m;
}

AcbWalletInfo AcbWalletInfo::fromJson(const Json& j) {
    AcbWalletInfo w;
    w.providerId = walletText(j, "provider_id");
    w.ownerNumber = walletText(j, "owner_number");
    w.ownerType = walletText(j, "owner_type");
    w.virtualAccountPrefix = walletText(j, "virtual_account_prefix");
    w.beneficiaryNumber = walletText(j, "beneficiary_number");
    w.beneficiaryName = walletText(j, "beneficiary_name");
    w.beneficiaryBranch = walletInt(j, "beneficiary_branch");
    w.acbClientId = walletText(j, "acb_client_id");
    w.acbClientSecret = walletText(j, "acb_client_secret");
    return w;
}

BidvWalletInfo BidvWalletInfo::fromJson(const Json& j) {
    return {walletText(j, "account_name"), walletText(j, "account_no"), walletText(j, "identity"),
            walletText(j, "mobile")};
}

EximbankInfo EximbankInfo::fromJson(const Json& j) {
    return {walletText(j, "merchant_site_code"), walletText(j, "merchant_passcode")};
}

MomoWalletInfo MomoWalletInfo::fromJson(const Json& j) {
    MomoWalletInfo w;
    w.partnerCode = walletText(j, "partner_code");
    w.storeId = walletText(j, "store_id");
    w.serviceNames = walletText(j, "service_names", QStringLiteral("MOMO_QR4"));
    return w;
}

MposWalletInfo MposWalletInfo::fromJson(const Json& j) {
    return {walletText(j, "mobileUser"), walletText(j, "hotline"), walletText(j, "contactEmail")};
}

MposPushPaymentInfo MposPushPaymentInfo::fromJson(const Json& j) {
    MposPushPaymentInfo w;
    w.merchantIdMpos = walletInt(j, "merchantIdMpos");
    w.keyAES = walletText(j, "keyAES");
    w.posId = walletText(j, "posId");
    w.serviceNames = ParseUtils::getList(walletField(j, "serviceNames"), [&](const Json& e) {
                         if (walletText(e, "key") != QLatin1String("CREATE_QR")) {
                             return ServiceModel::fromJson(e);
                         }
                         QList<ServiceModel> kinds = walletServices(j, "QRTypes");
                         for (ServiceModel& kind : kinds)
                             kind.serviceName = QStringLiteral("CREATE_QR");
                         return ServiceModel::fromJson(e, kinds);
                     }).value_or(QList<ServiceModel>{});
    w.muid = walletText(j, "muid");
    w.email = walletText(j, "email");
    w.mobileUser = walletText(j, "mobileUser");
    return w;
}

NinePayWalletInfo NinePayWalletInfo::fromJson(const Json& j) {
    NinePayWalletInfo w;
    w.merchantKey = walletText(j, "merchant_key");
    w.secretKey = walletText(j, "secret_key");
    w.keyChecksum = walletText(j, "key_checksum");
    w.methodCodes = walletServices(j, "methodCodes");
    w.paymentType = walletText(j, "payment_type", QStringLiteral("QR"));
    w.soundboxSerialNumber = walletText(j, "soundbox_serial_number");
    w.posSerialNumber = walletText(j, "pos_serial_number");
    w.soundboxLinked = ParseUtils::getBool(walletField(j, "soundbox_linked")).value_or(false);
    return w;
}

PayonWalletInfo PayonWalletInfo::fromJson(const Json& j) {
    return {walletText(j, "merchantId"), walletText(j, "appId"), walletText(j, "mcAuthUser"),
            walletText(j, "mcAuthPass"), walletText(j, "mcSecretKey")};
}

Json PayonWalletInfo::toJson() const {
    return Json{{"merchantId", merchantId.toStdString()},
                {"appId", appId.toStdString()},
                {"mcAuthUser", mcAuthUser.toStdString()},
                {"mcAuthPass", mcAuthPass.toStdString()},
                {"mcSecretKey", mcSecretKey.toStdString()}};
}

PayooWalletInfo PayooWalletInfo::fromJson(const Json& j) {
    return {walletText(j, "merchantName"), walletText(j, "credential"),
            walletText(j, "accountName"), walletText(j, "createShopCode")};
}

VnpayWalletInfo VnpayWalletInfo::fromJson(const Json& j) {
    VnpayWalletInfo w;
    w.merchantCode = walletText(j, "merchantCode");
    w.merchantName = walletText(j, "merchantName");
    w.merchantType = walletText(j, "merchantType");
    w.terminalName = walletText(j, "terminalName");
    w.terminalID = walletText(j, "terminalID");
    w.appID = walletText(j, "appID");
    w.secretKeyCreatQRCode = walletText(j, "secretKeyCreatQRCode");
    w.secretKeyCheckTrans = walletText(j, "secretKeyCheckTrans");
    w.secretKeyRefund = walletText(j, "secretKeyRefund");
    return w;
}

VnpayPosInfo VnpayPosInfo::fromJson(const Json& j) {
    VnpayPosInfo w;
    w.merchantCode = walletText(j, "merchantCode");
    w.terminalCode = walletText(j, "terminalCode");
    w.initSecretKey = walletText(j, "initSecretKey");
    w.querySecretKey = walletText(j, "querySecretKey");
    w.merchantMethodCodeQR = walletText(j, "merchantMethodCodeQR");
    w.merchantMethodCodeCard = walletText(j, "merchantMethodCodeCard");
    w.methodCodes = walletServices(j, "methodCodes");
    return w;
}

ZaloWalletInfo ZaloWalletInfo::fromJson(const Json& j) {
    ZaloWalletInfo w;
    w.appId = walletInt(j, "appId");
    w.macKey = walletText(j, "macKey");
    w.callBackKey = walletText(j, "callBackKey");
    w.RSApublicKey = walletText(j, "RSApublicKey");
    w.zlpPaymentId = walletText(j, "zlpPaymentId");
    return w;
}
