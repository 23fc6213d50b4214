#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/json.h"

struct AgencySetting;
struct ShopBranch;
struct ShopBranchResponse;
class ShopBranchLocal;
class ShopBranchRemote;

namespace QCoro {
template <typename T>
class Task;
}

// The answer's data was not of the shape asked for (a list of branches, an agency object).
// Thrown before anything stored changes: a damaged answer never empties a box.
class ShopBranchAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The branch and agency store and server calls, turning answers into records.
class ShopBranchRepository {
public:
    virtual ~ShopBranchRepository() = default;

    // The answer's entries in order, non-object entries skipped; a data that is no list throws
    // ShopBranchAnswerError.
    virtual QCoro::Task<std::vector<ShopBranchResponse>> getAllShopBranches() = 0;
    virtual std::vector<int64_t> replaceShopBranchesLocal(const std::vector<ShopBranch>& branches) = 0;
    virtual void deleteAllShopBranchesLocal() = 0;
    virtual std::optional<ShopBranch> getShopBranchByShopId(int64_t shopId) = 0;
    virtual std::vector<ShopBranch> getAllShopBranchesLocal() = 0;

    // The answer's data as a record; data that is no object throws ShopBranchAnswerError.
    virtual QCoro::Task<AgencySetting> getAgencyById(Json map) = 0;
    virtual QCoro::Task<AgencySetting> updateAgency(Json body) = 0;
    virtual void replaceAgencySetting(const AgencySetting& record) = 0;
    virtual void removeAllAgencySetting() = 0;
    virtual void insertAgencySetting(const AgencySetting& record) = 0;
};

class ShopBranchRepositoryImpl : public ShopBranchRepository {
public:
    ShopBranchRepositoryImpl(std::shared_ptr<ShopBranchRemote> remote,
                             std::shared_ptr<ShopBranchLocal> local);

    QCoro::Task<std::vector<ShopBranchResponse>> getAllShopBranches() override;
    std::vector<int64_t> replaceShopBranchesLocal(const std::vector<ShopBranch>& branches) override;
    void deleteAllShopBranchesLocal() override;
    std::optional<ShopBranch> getShopBranchByShopId(int64_t shopId) override;
    std::vector<ShopBranch> getAllShopBranchesLocal() override;

    QCoro::Task<AgencySetting> getAgencyById(Json map) override;
    QCoro::Task<AgencySetting> updateAgency(Json body) override;
    void replaceAgencySetting(const AgencySetting& record) override;
    void removeAllAgencySetting() override;
    void insertAgencySetting(const AgencySetting& record) override;

private:
    std::shared_ptr<ShopBranchRemote> remote_;
    std::shared_ptr<ShopBranchLocal> local_;
};
