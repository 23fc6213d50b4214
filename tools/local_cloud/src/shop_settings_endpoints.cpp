#include "local_cloud/local_cloud.h"

#include <QDir>
#include <QFile>

#include <algorithm>

// The small per-shop settings: the accounts' options (per shop and account, a value set to the
// empty text removes the option), the currency list of the sign-in host (bearer token of this
// run required), the e-invoice setting and balance, the payment-provider (wallet) settings and
// the working hours.
namespace local_cloud {
namespace {

Json& shopSettingsFixture(LocalCloud& cloud, const char* name, const QString& file, Json empty) {
    Json& state = cloud.state(name);
    if (state.is_null()) {
        QFile source(QDir(cloud.fixturesDir()).filePath(file));
        if (source.open(QIODevice::ReadOnly)) {
            state = Json::parse(source.readAll().toStdString(), nullptr, false);
        }
        if (state.type() != empty.type()) state = std::move(empty);
    }
    return state;
}

std::optional<std::int64_t> shopSettingsNumber(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) {
        bool ok = false;
        const qint64 number = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        if (ok) return number;
    }
    return std::nullopt;
}

std::optional<std::int64_t> shopSettingsQueryNumber(const CloudRequest& request, const char* key) {
    bool ok = false;
    const qint64 number = request.query.queryItemValue(QString::fromLatin1(key)).toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(number) : std::nullopt;
}

CloudAnswer shopSettingsMissing(const char* key) {
    return CloudAnswer::error(400, 400, QStringLiteral("%1 is required").arg(QLatin1String(key)));
}

// --- account options: {"<shop id>": {"<account id>": {name: value}}}

CloudAnswer getAccountOptions(LocalCloud& cloud, const CloudRequest& request) {
    const std::optional<std::int64_t> shopId = shopSettingsQueryNumber(request, "shop_id");
    const std::optional<std::int64_t> accountId = shopSettingsQueryNumber(request, "account_id");
    if (!shopId) return shopSettingsMissing("shop_id");
    if (!accountId) return shopSettingsMissing("account_id");
    const Json& all = shopSettingsFixture(cloud, "accountOptions", QStringLiteral("account_options.json"),
                                          Json::object());
    const std::string shop = std::to_string(*shopId);
    const std::string account = std::to_string(*accountId);
    if (all.contains(shop) && all[shop].contains(account)) return CloudAnswer::ok(all[shop][account]);
    return CloudAnswer::ok(Json::object());
}

CloudAnswer updateAccountOptions(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    const std::optional<std::int64_t> shopId = shopSettingsNumber(body.value("shop_id", Json()));
    const std::optional<std::int64_t> accountId = shopSettingsNumber(body.value("account_id", Json()));
    if (!shopId) return shopSettingsMissing("shop_id");
    if (!accountId) return shopSettingsMissing("account_id");
    const Json name = body.value("name", Json());
    const Json value = body.value("value", Json());
    if (!name.is_string() || !value.is_string()) {
        return CloudAnswer::error(400, 400, QStringLiteral("name and value must be texts"));
    }
    Json& options = shopSettingsFixture(cloud, "accountOptions", QStringLiteral("account_options.json"),
                                        Json::object())[std::to_string(*shopId)][std::to_string(*accountId)];
    if (value.get_ref<const std::string&>().empty()) {
        if (options.is_object()) options.erase(name.get<std::string>());
    } else {
        options[name.get<std::string>()] = value;
    }
    return CloudAnswer::ok(true);
}

// --- currency units, on the sign-in host

CloudAnswer getCurrencyUnits(LocalCloud& cloud, const CloudRequest& request) {
    const QByteArray header = request.header("Authorization");
    const QString token = QString::fromUtf8(header.mid(7));
    if (!header.startsWith("Bearer ") || token.isEmpty() || !cloud.issuedTokens().contains(token)) {
        return CloudAnswer::error(401, 401, QStringLiteral("Unauthenticated"));
    }
    if (!shopSettingsQueryNumber(request, "shop_id")) return shopSettingsMissing("shop_id");
    return CloudAnswer::ok(
        shopSettingsFixture(cloud, "currencyUnits", QStringLiteral("currency_units.json"), Json::array()));
}

// --- e-invoice: {"setting": {...}, "balances": {"<provider id>": balance}} of the demo shop

CloudAnswer getEInvoiceSetting(LocalCloud& cloud, const CloudRequest& request) {
    const std::optional<std::int64_t> shopId = shopSettingsQueryNumber(request, "shop_id");
    if (!shopId) return shopSettingsMissing("shop_id");
    const Json& eInvoice =
        shopSettingsFixture(cloud, "eInvoice", QStringLiteral("e_invoice.json"), Json::object());
    if (*shopId != cloud.demoShopId()) return CloudAnswer::ok(Json::object());
    return CloudAnswer::ok(eInvoice.value("setting", Json::object()));
}

CloudAnswer getEInvoiceBalance(LocalCloud& cloud, const CloudRequest& request) {
    const std::optional<std::int64_t> providerId = shopSettingsQueryNumber(request, "provider_id");
    const std::optional<std::int64_t> shopId = shopSettingsQueryNumber(request, "shop_id");
    if (!providerId) return shopSettingsMissing("provider_id");
    if (!shopId) return shopSettingsMissing("shop_id");
    if (shopSettingsQueryNumber(request, "provider_type") != 2) {
        return CloudAnswer::error(400, 400, QStringLiteral("provider_type must be 2"));
    }
    const Json& balances =
        shopSettingsFixture(cloud, "eInvoice", QStringLiteral("e_invoice.json"), Json::object())
            .value("balances", Json::object());
    const std::string key = std::to_string(*providerId);
    Json data = Json::object();
    if (*shopId == cloud.demoShopId() && balances.contains(key)) data["balance"] = balances[key];
    return CloudAnswer::ok(std::move(data));
}

// --- wallet settings

Json& shopSettingsWallets(LocalCloud& cloud) {
    return shopSettingsFixture(cloud, "walletSettings", QStringLiteral("wallet_settings.json"), Json::array());
}

Json* shopSettingsWallet(LocalCloud& cloud, const CloudRequest& request) {
    const std::optional<std::int64_t> id = request.pathId();
    for (Json& wallet : shopSettingsWallets(cloud)) {
        if (id && wallet.is_object() && wallet.value("id", std::int64_t(-1)) == *id) return &wallet;
    }
    return nullptr;
}

CloudAnswer listWalletSettings(LocalCloud& cloud, const CloudRequest& request) {
    // The list takes its filter from the body, even on GET.
    const Json body = request.json();
    const std::optional<std::int64_t> shopId =
        body.is_object() ? shopSettingsNumber(body.value("shop_id", Json())) : std::nullopt;
    if (!shopId) return shopSettingsMissing("shop_id");
    Json items = Json::array();
    for (const Json& wallet : shopSettingsWallets(cloud)) {
        if (wallet.is_object() && wallet.value("shop_id", std::int64_t(0)) == *shopId) items.push_back(wallet);
    }
    Json page = Json::object();
    page["current_page"] = 1;
    page["total_page"] = 1;
    page["total_item"] = items.size();
    page["item_per_page"] = std::max<std::size_t>(items.size(), 20);
    page["list_items"] = std::move(items);
    return CloudAnswer::ok(std::move(page));
}

CloudAnswer createWalletSetting(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("shop_id")) return shopSettingsMissing("shop_id");
    Json& wallets = shopSettingsWallets(cloud);
    std::int64_t next = 1;
    for (const Json& wallet : wallets) next = std::max(next, wallet.value("id", std::int64_t(0)) + 1);
    Json wallet = body;
    wallet["id"] = next;
    wallets.push_back(std::move(wallet));
    return CloudAnswer::ok(next);
}

CloudAnswer updateWalletSetting(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    Json* wallet = shopSettingsWallet(cloud, request);
    if (!wallet) return CloudAnswer::error(404, 404, QStringLiteral("No such setting"));
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() != "id") (*wallet)[it.key()] = it.value();
    }
    return CloudAnswer::ok(*wallet);
}

CloudAnswer deleteWalletSetting(LocalCloud& cloud, const CloudRequest& request) {
    Json& wallets = shopSettingsWallets(cloud);
    const std::optional<std::int64_t> id = request.pathId();
    for (auto it = wallets.begin(); it != wallets.end(); ++it) {
        if (id && it->is_object() && it->value("id", std::int64_t(-1)) == *id) {
            wallets.erase(it);
            return CloudAnswer::ok(true);
        }
    }
    return CloudAnswer::error(404, 404, QStringLiteral("No such setting"));
}

// --- working hours

CloudAnswer getShopWorkingHours(LocalCloud& cloud, const CloudRequest& request) {
    const std::optional<std::int64_t> shopId = shopSettingsQueryNumber(request, "shop_id");
    if (!shopId) return shopSettingsMissing("shop_id");
    Json list = Json::array();
    for (const Json& entry : shopSettingsFixture(cloud, "shopWorkingHours",
                                                 QStringLiteral("shop_working_hours.json"), Json::array())) {
        if (!entry.is_object() || entry.value("shop_id", std::int64_t(0)) == *shopId) list.push_back(entry);
    }
    return CloudAnswer::ok(std::move(list));
}

}  // namespace

void addShopSettingsEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/account-options"), &getAccountOptions);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/account-options"), &updateAccountOptions);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/get-currency-units"), &getCurrencyUnits);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/e-invoice/setting"), &getEInvoiceSetting);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/sem/balance"), &getEInvoiceBalance);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/ewalletSettings"), &listWalletSettings);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/ewalletSettings"), &createWalletSetting);
    cloud.route(QStringLiteral("PUT"), QStringLiteral("/api/ewalletSettings/{id}"), &updateWalletSetting);
    cloud.route(QStringLiteral("DELETE"), QStringLiteral("/api/ewalletSettings/{id}"), &deleteWalletSetting);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/shopWorkingHours"), &getShopWorkingHours);
}

}  // namespace local_cloud
