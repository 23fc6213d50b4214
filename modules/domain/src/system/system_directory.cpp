#include "domain/system_use_case.h"

#include "data/system/system_repository.h"

#include <QCoro/QCoroTask>

QCoro::Task<Json> SystemUseCase::registerBidv(Json map) {
    co_return co_await repository_->registerBidv(std::move(map));
}

QCoro::Task<Json> SystemUseCase::confirmOTPBIDV(Json map) {
    co_return co_await repository_->confirmOTPBIDV(std::move(map));
}

QCoro::Task<QList<BankDto>> SystemUseCase::getListBank() {
    const QList<Json> rows = co_await repository_->getListBank();
    QList<BankDto> banks;
    banks.reserve(rows.size());
    for (const Json& row : rows) banks << BankDto::fromJson(row);
    co_return banks;
}

QCoro::Task<MarketplaceDto> SystemUseCase::marketplaceConnect() {
    co_return MarketplaceDto::fromJson(co_await repository_->marketplaceConnect());
}
