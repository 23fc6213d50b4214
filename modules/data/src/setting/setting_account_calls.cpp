// The account page's and the shop-data wipe's server calls. Nothing here is stored: the wipe
// form clears the local orders itself once the server has agreed.
#include "data/entities/staff/staff.h"
#include "data/setting/account_answers.h"
#include "data/setting/setting_remote.h"
#include "data/setting/setting_repository.h"
#include "data/staff/staff_repository.h"
#include "network/api_response.h"
#include "network/api_type.h"
#include "network/models/account_response.h"
#include "network/request_type.h"

#include <QCoro/QCoroTask>

QCoro::Task<ApiResponse> SettingRemoteImpl::getAccountDetail(Json body) {
    return send(QStringLiteral("/api/getAccountDetail"), RequestType::post, ApiType::system, Json(),
                std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getAccountByPasswordOrPincode(Json body) {
    return send(QStringLiteral("/api/getAccountByPasswordOrPincode"), RequestType::post,
                ApiType::system, Json(), std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::deleteOrderDataServer(Json body) {
    return send(QStringLiteral("/api/orders/purge"), RequestType::post, ApiType::system, Json(),
                std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::softDeleteAllShopData(Json body) {
    return send(QStringLiteral("/api/softDeleteAllShopData"), RequestType::post, ApiType::system,
                Json(), std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::sendMailOTP(Json body) {
    return send(QStringLiteral("/api/sendMailOTP"), RequestType::post, ApiType::system, Json(),
                std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::sendOTP(Json body) {
    return send(QStringLiteral("/api/sendOTP"), RequestType::post, ApiType::system, Json(),
                std::move(body));
}

QCoro::Task<Staff> SettingRepositoryImpl::getAccountDetail(Json body) {
    const ApiResponse answer = co_await remote_->getAccountDetail(std::move(body));
    if (!answer.data.is_object()) throw SettingAnswerError("The account answer holds no object");
    co_return AccountStaffMapper().mapToEntity(AccountResponse::fromJson(answer.data));
}

QCoro::Task<bool> SettingRepositoryImpl::getAccountByPasswordOrPincode(Json body) {
    co_return isAcceptedAnswer(co_await remote_->getAccountByPasswordOrPincode(std::move(body)));
}

QCoro::Task<bool> SettingRepositoryImpl::deleteOrderDataServer(Json body) {
    co_return isAcceptedAnswer(co_await remote_->deleteOrderDataServer(std::move(body)));
}

QCoro::Task<std::optional<ReportFileResultDto>> SettingRepositoryImpl::softDeleteAllShopData(
    Json body) {
    const ApiResponse answer = co_await remote_->softDeleteAllShopData(std::move(body));
    if (answer.errorCode != 0) co_return std::nullopt;
    co_return ReportFileResultDto::fromData(answer.data);
}

QCoro::Task<bool> SettingRepositoryImpl::sendMailOTP(Json body) {
    co_return isAcceptedAnswer(co_await remote_->sendMailOTP(std::move(body)));
}

QCoro::Task<bool> SettingRepositoryImpl::sendOTP(Json body) {
    co_return isAcceptedAnswer(co_await remote_->sendOTP(std::move(body)));
}
