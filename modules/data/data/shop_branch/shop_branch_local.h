#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct AgencySetting;
struct ShopBranch;
class AppDatabase;
class SecretStore;

// The device's copies of the account's branches and of the current shop's agency record.
class ShopBranchLocal {
public:
    virtual ~ShopBranchLocal() = default;

    // Replaces every stored branch by `branches` in one transaction (a failure keeps the old
    // rows); rows with the same id collapse to the later one. Yields the ids in order.
    virtual std::vector<int64_t> replaceShopBranches(const std::vector<ShopBranch>& branches) = 0;
    virtual void deleteAll() = 0;
    virtual std::optional<ShopBranch> getShopBranchByShopId(int64_t shopId) = 0;
    // Every row, in ascending id.
    virtual std::vector<ShopBranch> getAllShopBranches() = 0;

    // Replaces whatever agency record is stored by `record` in one transaction.
    virtual void replaceAgencySetting(const AgencySetting& record) = 0;
    virtual void removeAllAgencySetting() = 0;
    virtual void insertAgencySetting(const AgencySetting& record) = 0;
    virtual std::vector<AgencySetting> getAllAgencySettings() = 0;
};

// Over the ShopBranch and AgencySetting boxes of the opened store. Each branch's access token
// is kept protected by the SecretStore (bound to this field), never in the clear; a row whose
// protected token cannot be opened reads with an empty token until the next download.
class ShopBranchLocalImpl : public ShopBranchLocal {
public:
    ShopBranchLocalImpl(std::shared_ptr<AppDatabase> database, std::shared_ptr<SecretStore> secrets);
    ~ShopBranchLocalImpl() override;

    std::vector<int64_t> replaceShopBranches(const std::vector<ShopBranch>& branches) override;
    void deleteAll() override;
    std::optional<ShopBranch> getShopBranchByShopId(int64_t shopId) override;
    std::vector<ShopBranch> getAllShopBranches() override;

    void replaceAgencySetting(const AgencySetting& record) override;
    void removeAllAgencySetting() override;
    void insertAgencySetting(const AgencySetting& record) override;
    std::vector<AgencySetting> getAllAgencySettings() override;

    // The context a protected token is bound to.
    static QString tokenContext();

private:
    ShopBranch revealed(ShopBranch branch) const;

    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<SecretStore> secrets_;
};
