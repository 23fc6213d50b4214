#include "local_cloud/local_cloud.h"

#include <QCryptographicHash>
#include <QFile>

// The staff, staff-group and partner endpoints of the demo shop, seeded from fixtures/staff.json.
// The fixture holds the test accounts' PINs and passwords as the peer's own test data; the staff
// list sends their SHA-1 digests ("password", "pin_code") only when asked "with_auth_data" 1,
// and the owner only with "with_owner" 1. Every call needs a token issued this run. Edits change
// the run's state; deletes of an unknown id succeed.
namespace local_cloud {
namespace {

constexpr std::int64_t kStaffFirstNewAccountId = 2101;
constexpr std::int64_t kStaffFirstNewGroupId = 81;

std::optional<std::int64_t> staffInt(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key)) return std::nullopt;
    const Json& value = body[key];
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) {
        bool ok = false;
        const qint64 parsed = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        if (ok) return parsed;
    }
    return std::nullopt;
}

bool staffAuthorized(LocalCloud& cloud, const CloudRequest& request) {
    const QByteArray header = request.header("Authorization");
    return header.startsWith("Bearer ") &&
           cloud.issuedTokens().contains(QString::fromUtf8(header.mid(7)));
}

std::string staffSha1(const Json& row, const char* key) {
    if (!row.contains(key) || !row[key].is_string()) return {};
    const QByteArray text = QByteArray::fromStdString(row[key].get<std::string>());
    if (text.isEmpty()) return {};
    return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().toStdString();
}

Json& staffState(LocalCloud& cloud) {
    Json& state = cloud.state("staff");
    if (!state.is_null()) return state;
    QFile file(cloud.fixturesDir() + QStringLiteral("/staff.json"));
    Json seeded = Json::object();
    if (file.open(QIODevice::ReadOnly)) seeded = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!seeded.is_object()) seeded = Json::object();
    for (const char* list : {"staff", "groups", "partners"}) {
        if (!seeded.contains(list) || !seeded[list].is_array()) seeded[list] = Json::array();
        for (Json& row : seeded[list]) row["shop_id"] = cloud.demoShopId();
    }
    state = std::move(seeded);
    return state;
}

// One staff row as the list sends it.
Json staffListed(const Json& row, bool withAuthData) {
    Json out = Json::object();
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key() == "owner" || it.key() == "password" || it.key() == "pin_code") continue;
        out[it.key()] = it.value();
    }
    if (withAuthData) {
        out["password"] = staffSha1(row, "password");
        out["pin_code"] = staffSha1(row, "pin_code");
    }
    out["branch_role"] = Json::array(
        {{{"shop_branch_id", row.value("shop_id", std::int64_t(0))},
          {"shop_branch_name", row.value("shop_branch_name", std::string("Zentil Demo Café"))},
          {"role_permission_id", row.value("role_permission_id", std::int64_t(0))},
          {"role_permission_name", row.value("role_permission_name", std::string())}}});
    return out;
}

CloudAnswer staffUnauthorized() {
    return CloudAnswer::error(401, 401, QStringLiteral("Unauthenticated"));
}

CloudAnswer getListStaff(LocalCloud& cloud, const CloudRequest& request) {
    if (!staffAuthorized(cloud, request)) return staffUnauthorized();
    const Json body = request.json();
    const std::int64_t shop = staffInt(body, "shop_id").value_or(0);
    const bool withAuthData = staffInt(body, "with_auth_data") == 1;
    const bool withOwner = staffInt(body, "with_owner") == 1;
    Json list = Json::array();
    for (const Json& row : staffState(cloud)["staff"]) {
        if (row.value("shop_id", std::int64_t(0)) != shop) continue;
        if (row.value("owner", false) && !withOwner) continue;
        list.push_back(staffListed(row, withAuthData));
    }
    return CloudAnswer::ok(list);
}

CloudAnswer staffListOf(LocalCloud& cloud, const CloudRequest& request, const char* key) {
    if (!staffAuthorized(cloud, request)) return staffUnauthorized();
    const std::int64_t shop = staffInt(request.json(), "shop_id").value_or(0);
    Json list = Json::array();
    for (const Json& row : staffState(cloud)[key]) {
        if (row.value("shop_id", std::int64_t(0)) == shop) list.push_back(row);
    }
    return CloudAnswer::ok(list);
}

// A create (no known "id") or an update of a row of the list; the stored row is answered.
CloudAnswer staffSave(LocalCloud& cloud, const CloudRequest& request, const char* key,
                      std::int64_t firstNewId, bool create) {
    if (!staffAuthorized(cloud, request)) return staffUnauthorized();
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    Json& rows = staffState(cloud)[key];
    const std::optional<std::int64_t> id = staffInt(body, "id");
    Json* row = nullptr;
    for (Json& existing : rows) {
        if (id && existing.value("id", std::int64_t(0)) == *id) row = &existing;
    }
    if (!create && row == nullptr) return CloudAnswer::error(200, 404, QStringLiteral("Not found"));
    if (create) {
        std::int64_t next = firstNewId;
        for (const Json& existing : rows) next = std::max(next, existing.value("id", std::int64_t(0)) + 1);
        rows.push_back(Json{{"id", next}});
        row = &rows.back();
    }
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() != "id" && !it.value().is_null()) (*row)[it.key()] = it.value();
    }
    return CloudAnswer::ok(std::string(key) == "staff" ? staffListed(*row, false) : *row);
}

CloudAnswer staffDelete(LocalCloud& cloud, const CloudRequest& request, const char* key) {
    if (!staffAuthorized(cloud, request)) return staffUnauthorized();
    const std::optional<std::int64_t> id = staffInt(request.json(), "id");
    Json& rows = staffState(cloud)[key];
    Json kept = Json::array();
    for (const Json& row : rows) {
        if (!id || row.value("id", std::int64_t(0)) != *id) kept.push_back(row);
    }
    rows = std::move(kept);
    return CloudAnswer::ok(nullptr);
}

CloudAnswer getListRolePermission(LocalCloud& cloud, const CloudRequest& request) {
    if (!staffAuthorized(cloud, request)) return staffUnauthorized();
    Json list = Json::array();
    const Json& data = cloud.signInData();
    if (data.is_object() && data.contains("roles") && data["roles"].is_array()) {
        for (const Json& role : data["roles"]) {
            list.push_back({{"id", role.value("id", std::int64_t(0))},
                            {"shop_id", cloud.demoShopId()},
                            {"role_name", role.value("role_name", std::string())}});
        }
    }
    return CloudAnswer::ok(list);
}

}  // namespace

void addStaffEndpoints(LocalCloud& cloud) {
    const QString post = QStringLiteral("POST");
    cloud.route(post, QStringLiteral("/api/getListStaff"), getListStaff);
    cloud.route(post, QStringLiteral("/api/getListAccountGroup"),
                [](LocalCloud& c, const CloudRequest& r) { return staffListOf(c, r, "groups"); });
    cloud.route(post, QStringLiteral("/api/getListStaffCollaboratorPartner"),
                [](LocalCloud& c, const CloudRequest& r) { return staffListOf(c, r, "partners"); });
    cloud.route(post, QStringLiteral("/api/newAccount"), [](LocalCloud& c, const CloudRequest& r) {
        return staffSave(c, r, "staff", kStaffFirstNewAccountId, true);
    });
    cloud.route(post, QStringLiteral("/api/updateAccount"), [](LocalCloud& c, const CloudRequest& r) {
        return staffSave(c, r, "staff", kStaffFirstNewAccountId, false);
    });
    cloud.route(post, QStringLiteral("/api/deleteAccount"),
                [](LocalCloud& c, const CloudRequest& r) { return staffDelete(c, r, "staff"); });
    cloud.route(post, QStringLiteral("/api/newAccountGroup"), [](LocalCloud& c, const CloudRequest& r) {
        return staffSave(c, r, "groups", kStaffFirstNewGroupId, true);
    });
    cloud.route(post, QStringLiteral("/api/updateAccountGroup"),
                [](LocalCloud& c, const CloudRequest& r) {
                    return staffSave(c, r, "groups", kStaffFirstNewGroupId, false);
                });
    cloud.route(post, QStringLiteral("/api/deleteAccountGroup"),
                [](LocalCloud& c, const CloudRequest& r) { return staffDelete(c, r, "groups"); });
    cloud.route(post, QStringLiteral("/api/getListRolePermission"), getListRolePermission);
    cloud.route(post, QStringLiteral("/api/updateStaffBusyFlg"),
                [](LocalCloud& c, const CloudRequest& r) {
                    if (!staffAuthorized(c, r)) return staffUnauthorized();
                    return CloudAnswer::ok(nullptr);
                });
}

}  // namespace local_cloud
