#include "domain/shop_branch_use_case.h"

#include "common/services/logo_manager.h"
#include "common/session/common_func.h"
#include "common/utils/collection_ext.h"
#include "data/entities/shop/agency_setting.h"
#include "data/entities/shop/shop_branch.h"
#include "data/shop_branch/shop_branch_repository.h"
#include "network/models/shop_branch_response.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

#include <unordered_map>

Q_LOGGING_CATEGORY(lcShopBranchUseCase, "zentil.domain.shopbranch")

namespace {

const QString kShopBranchLogoFile = QStringLiteral("shop_logo.png");

bool shopBranchIsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

QCoro::Task<std::optional<QByteArray>> shopBranchFetch(QUrl url) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [raw = reply.get()](qint64 received, qint64) {
                         if (received > ShopBranchUseCase::kMaxLogoBytes) raw->abort();
                     });
    co_await qCoro(reply.get()).waitForFinished();
    if (reply->error() != QNetworkReply::NoError) co_return std::nullopt;
    const QByteArray bytes = reply->readAll();
    if (bytes.isEmpty() || bytes.size() > ShopBranchUseCase::kMaxLogoBytes) co_return std::nullopt;
    co_return bytes;
}

}  // namespace

ShopBranchEnvironment ShopBranchEnvironment::standard() {
    ShopBranchEnvironment environment;
    environment.currentShopId = [] { return CommonFunc::getShopId(); };
    environment.accountId = [] { return CommonFunc::getAccountId().value_or(0); };
    environment.userShopId = [] { return CommonFunc::getShopId(); };
    environment.documentsDir = [] { return LogoManager::documentsDirectory(); };
    environment.fetch = &shopBranchFetch;
    environment.reloadLogo = [] { LogoManager::instance().reloadLogo(); };
    return environment;
}

ShopBranchUseCase::ShopBranchUseCase(std::shared_ptr<ShopBranchRepository> repository,
                                     ShopBranchEnvironment environment)
    : repository_(std::move(repository)), environment_(std::move(environment)) {}

ShopBranchUseCase::~ShopBranchUseCase() = default;

QCoro::Task<std::vector<int64_t>> ShopBranchUseCase::syncShopBranches() {
    const std::vector<ShopBranchResponse> entries = co_await repository_->getAllShopBranches();
    // An entry without a server id has no row id of its own (the store never picks one for a
    // branch); a repeated id keeps the later entry in the place of the first.
    std::vector<ShopBranch> branches;
    std::unordered_map<int64_t, std::size_t> positionOfId;
    for (const ShopBranchResponse& entry : entries) {
        if (entry.id <= 0) {
            qCWarning(lcShopBranchUseCase, "A branch without a server id was skipped");
            continue;
        }
        const auto [it, inserted] = positionOfId.emplace(entry.id, branches.size());
        if (inserted) {
            branches.push_back(ShopBranch::fromResponse(entry));
        } else {
            branches[it->second] = ShopBranch::fromResponse(entry);
        }
    }
    const std::optional<int64_t> current = environment_.currentShopId();
    if (current) {
        for (const ShopBranch& branch : branches) {
            if (branch.shopId == *current) {
                co_await syncShopLogo(branch);
                break;
            }
        }
    }
    co_return repository_->replaceShopBranchesLocal(branches);
}

std::optional<QUrl> ShopBranchUseCase::logoAddress(const ShopBranch& branch) {
    const QString logo = branch.shopLogoImage.value_or(QString()).trimmed();
    if (logo.isEmpty()) return std::nullopt;
    const QUrl absolute(logo, QUrl::StrictMode);
    if (absolute.isValid() && !absolute.scheme().isEmpty()) {
        if (shopBranchIsWebAddress(absolute)) return absolute;
        return std::nullopt;
    }
    const QString domain = branch.imageDomain.value_or(QString()).trimmed();
    if (domain.isEmpty()) return std::nullopt;
    QString joined = domain;
    if (joined.endsWith(QLatin1Char('/'))) joined.chop(1);
    joined += QLatin1Char('/');
    joined += logo.startsWith(QLatin1Char('/')) ? logo.mid(1) : logo;
    const QUrl url(joined, QUrl::StrictMode);
    if (!shopBranchIsWebAddress(url)) return std::nullopt;
    return url;
}

QCoro::Task<void> ShopBranchUseCase::syncShopLogo(const ShopBranch& branch) {
    const ShopBranch copy = branch;
    try {
        const QString dir = environment_.documentsDir();
        const std::optional<QUrl> address = logoAddress(copy);
        if (!dir.isEmpty() && address) {
            const std::optional<QByteArray> bytes = co_await environment_.fetch(*address);
            if (bytes) {
                // Written beside the old file and moved over it: a reader sees the old logo or
                // the new one, never a part.
                QSaveFile file(QDir(dir).filePath(kShopBranchLogoFile));
                if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() ||
                    !file.commit()) {
                    qCWarning(lcShopBranchUseCase, "The shop logo could not be written");
                }
            } else {
                qCInfo(lcShopBranchUseCase, "The shop logo download failed; the old logo stays");
            }
        } else if (!address && copy.shopLogoImage && !copy.shopLogoImage->trimmed().isEmpty()) {
            qCWarning(lcShopBranchUseCase, "The shop logo address is not an http(s) address");
        }
    } catch (const std::exception& error) {
        qCWarning(lcShopBranchUseCase, "The shop logo refresh failed: %s", error.what());
    }
    if (environment_.reloadLogo) environment_.reloadLogo();
}

std::optional<ShopBranch> ShopBranchUseCase::getShopBranchByShopId(int64_t shopId) {
    return repository_->getShopBranchByShopId(shopId);
}

std::vector<ShopBranch> ShopBranchUseCase::getAllShopBranchesLocal() {
    const std::vector<ShopBranch> rows = repository_->getAllShopBranchesLocal();
    QList<ShopBranch> list(rows.begin(), rows.end());
    naturalSort(list, [](const ShopBranch& branch) { return branch.shopName; });
    return std::vector<ShopBranch>(list.begin(), list.end());
}

QCoro::Task<AgencySetting> ShopBranchUseCase::getAgencyById(const GetAgencyParam& param) {
    co_return co_await repository_->getAgencyById(param.toMap());
}

QCoro::Task<AgencySetting> ShopBranchUseCase::updateAgency(Json body) {
    co_return co_await repository_->updateAgency(std::move(body));
}

QCoro::Task<void> ShopBranchUseCase::syncAgencySetting() {
    const int64_t accountId = environment_.accountId();
    if (accountId == 0) co_return;
    GetAgencyParam param;
    param.accountId = accountId;
    param.shopAgencyId = environment_.userShopId();
    const AgencySetting record = co_await repository_->getAgencyById(param.toMap());
    repository_->replaceAgencySetting(record);
}

void ShopBranchUseCase::removeAllAgencySetting() {
    repository_->removeAllAgencySetting();
}

void ShopBranchUseCase::insertAgencySetting(const AgencySetting& record) {
    repository_->insertAgencySetting(record);
}
