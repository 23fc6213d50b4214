#include "data/shop_branch/shop_branch_local.h"

#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/entities/shop/agency_setting.h"
#include "data/entities/shop/shop_branch.h"
#include "data/store/replace_all.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShopBranchLocal, "zentil.data.shopbranch")

ShopBranchLocalImpl::ShopBranchLocalImpl(std::shared_ptr<AppDatabase> database,
                                         std::shared_ptr<SecretStore> secrets)
    : database_(std::move(database)), secrets_(std::move(secrets)) {}

ShopBranchLocalImpl::~ShopBranchLocalImpl() = default;

QString ShopBranchLocalImpl::tokenContext() {
    return QStringLiteral("ShopBranch.token");
}

ShopBranch ShopBranchLocalImpl::revealed(ShopBranch branch) const {
    if (branch.token.isEmpty() || !SecretStore::isProtected(branch.token)) return branch;
    const std::optional<QString> plain = secrets_->unprotect(branch.token, tokenContext());
    if (!plain) {
        // Made with another key or changed on disk: never hand out the protected text.
        qCWarning(lcShopBranchLocal, "The stored token of shop %lld cannot be opened",
                  static_cast<long long>(branch.shopId));
    }
    branch.token = plain.value_or(QString());
    return branch;
}

std::vector<int64_t> ShopBranchLocalImpl::replaceShopBranches(const std::vector<ShopBranch>& branches) {
    std::vector<ShopBranch> stored;
    stored.reserve(branches.size());
    for (const ShopBranch& branch : branches) {
        ShopBranch row = branch;
        if (!row.token.isEmpty()) row.token = secrets_->protect(branch.token, tokenContext());
        stored.push_back(std::move(row));
    }
    return store::replaceAll(database_->box<ShopBranch>(), stored);
}

void ShopBranchLocalImpl::deleteAll() {
    database_->box<ShopBranch>().removeAll();
}

std::optional<ShopBranch> ShopBranchLocalImpl::getShopBranchByShopId(int64_t shopId) {
    std::optional<ShopBranch> found = database_->box<ShopBranch>()
                                          .query(store::Property<&ShopBranch::shopId>().equals(shopId))
                                          .findFirst();
    if (!found) return std::nullopt;
    return revealed(std::move(*found));
}

std::vector<ShopBranch> ShopBranchLocalImpl::getAllShopBranches() {
    std::vector<ShopBranch> rows = database_->box<ShopBranch>().getAll();
    for (ShopBranch& row : rows) row = revealed(std::move(row));
    return rows;
}

void ShopBranchLocalImpl::replaceAgencySetting(const AgencySetting& record) {
    AgencySetting row = record;
    row.id.reset();
    store::replaceAll(database_->box<AgencySetting>(), row);
}

void ShopBranchLocalImpl::removeAllAgencySetting() {
    database_->box<AgencySetting>().removeAll();
}

void ShopBranchLocalImpl::insertAgencySetting(const AgencySetting& record) {
    AgencySetting row = record;
    database_->box<AgencySetting>().put(row);
}

std::vector<AgencySetting> ShopBranchLocalImpl::getAllAgencySettings() {
    return database_->box<AgencySetting>().getAll();
}
