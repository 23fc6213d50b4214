#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"

struct AgencySetting;
struct GetAgencyParam;
struct ShopBranch;
class ShopBranchRepository;

namespace QCoro {
template <typename T>
class Task;
}

// What the branch use case needs from its surroundings; each test replaces what it checks.
struct ShopBranchEnvironment {
    // The current shop of general requests and of the logo.
    std::function<std::optional<int64_t>()> currentShopId;
    // The signed-in account (0 when nobody is signed in) and its shop.
    std::function<int64_t()> accountId;
    std::function<std::optional<int64_t>()> userShopId;
    // The folder of "shop_logo.png".
    std::function<QString()> documentsDir;
    // One plain GET of an http(s) address, without the API client's base address or headers;
    // the bytes, or nothing on any failure.
    std::function<QCoro::Task<std::optional<QByteArray>>(QUrl)> fetch;
    // Started after each logo refresh, not awaited.
    std::function<void()> reloadLogo;

    static ShopBranchEnvironment standard();
};

// The account's branches and the shop account's agency record: downloads, the device's copies
// and the current shop's logo file.
class ShopBranchUseCase {
public:
    explicit ShopBranchUseCase(std::shared_ptr<ShopBranchRepository> repository,
                               ShopBranchEnvironment environment = ShopBranchEnvironment::standard());
    ~ShopBranchUseCase();

    // Downloads the branches, refreshes the current shop's logo, then replaces every stored
    // branch in one transaction. A failed download or an answer without a list changes
    // nothing; a real empty list empties the store. Yields the stored ids.
    QCoro::Task<std::vector<int64_t>> syncShopBranches();
    // Downloads the branch's logo and puts it in place of "shop_logo.png" only once it has
    // arrived whole, so a failure keeps the old file. Only http and https addresses are
    // fetched. Never fails; the logo cache reload is started in every case.
    QCoro::Task<void> syncShopLogo(const ShopBranch& branch);
    std::optional<ShopBranch> getShopBranchByShopId(int64_t shopId);
    // Every stored branch in the natural order of its name.
    std::vector<ShopBranch> getAllShopBranchesLocal();

    QCoro::Task<AgencySetting> getAgencyById(const GetAgencyParam& param);
    QCoro::Task<AgencySetting> updateAgency(Json body);
    // Replaces the stored copy by the current shop's record; without a signed-in account,
    // nothing is sent and nothing changes.
    QCoro::Task<void> syncAgencySetting();
    void removeAllAgencySetting();
    void insertAgencySetting(const AgencySetting& record);

    // The address the logo is fetched from: an absolute http(s) address as it is, a relative
    // path under the image domain; nothing for any other scheme or when a part is missing.
    static std::optional<QUrl> logoAddress(const ShopBranch& branch);
    // Larger answers are refused: the file is read whole into memory by the print layouts.
    static constexpr qint64 kMaxLogoBytes = 2 * 1024 * 1024;

private:
    std::shared_ptr<ShopBranchRepository> repository_;
    ShopBranchEnvironment environment_;
};
