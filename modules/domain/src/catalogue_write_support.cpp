#include "domain/catalogue_write_support.h"

#include "common/di/service_locator.h"
#include "common/session/common_func.h"
#include "data/entities/shop/shop_branch.h"
#include "domain/shop_branch_use_case.h"
#include "domain/sync_change_push.h"
#include "network/error_handler.h"
#include "network/failure.h"
#include "resources/s.h"

CatalogueAnnounce standardCatalogueAnnounce() {
    return [](SyncDataType type) { SyncChangePush::push(type); };
}

void throwCatalogueFailure(qint64 errorCode, const QString& message) {
    Failure failure;
    failure.errorCode = errorCode;
    failure.errorMessage = message;
    failure.isShow = true;
    throw ErrorHandler(std::move(failure));
}

QString invalidProductText() {
    try {
        return S::current().invalidProduct();
    } catch (const std::exception&) {
        return QStringLiteral("Sản phẩm không hợp lệ");
    }
}

QString productNotExistText() {
    try {
        return S::current().productNotExist();
    } catch (const std::exception&) {
        return QStringLiteral("Sản phẩm không tồn tại");
    }
}

void ensureOwnBranch(const OwnBranchCheck& check, const std::optional<std::int64_t>& shopId) {
    if (!check || !shopId || check(*shopId)) return;
    Failure failure;
    failure.errorCode = 403;
    failure.errorMessage = QStringLiteral("The shop %1 is no branch of this account").arg(*shopId);
    failure.isShow = false;
    throw ErrorHandler(std::move(failure));
}

OwnBranchCheck standardOwnBranchCheck() {
    return [](std::int64_t shopId) {
        if (CommonFunc::getShopId() == shopId) return true;
        const auto branches = ServiceLocator::instance().getOrNull<ShopBranchUseCase>();
        return branches && branches->getShopBranchByShopId(shopId).has_value();
    };
}
