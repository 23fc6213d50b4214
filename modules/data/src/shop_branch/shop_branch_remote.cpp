#include "data/shop_branch/shop_branch_remote.h"

#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {
const QString kShopBranchAllPath = QStringLiteral("/api/getAllShopBranch");
const QString kShopBranchAgencyPath = QStringLiteral("/api/getAgencyById");
const QString kShopBranchUpdateAgencyPath = QStringLiteral("/api/updateAgency");
}  // namespace

ShopBranchRemoteImpl::ShopBranchRemoteImpl(ClientSource client) : client_(std::move(client)) {}

RestApiClient& ShopBranchRemoteImpl::client() const {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<ApiResponse> ShopBranchRemoteImpl::getAllShopBranch() {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(Json::object()));
    co_return co_await client().invoke(kShopBranchAllPath, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> ShopBranchRemoteImpl::getAgencyById(Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    co_return co_await client().invoke(kShopBranchAgencyPath, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> ShopBranchRemoteImpl::updateAgency(Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(std::move(body));
    co_return co_await client().invoke(kShopBranchUpdateAgencyPath, RequestType::post,
                                       std::move(args));
}
