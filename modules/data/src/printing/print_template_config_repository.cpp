#include "data/printing/print_template_config_repository.h"

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "data/app_database.h"
#include "data/entities/printing/print_template_config.h"
#include "data/request_payload_extensions.h"
#include "data/store/replace_all.h"
#include "data/table/server_list.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

const QString kPrintTemplatesPath = QStringLiteral("/api/print_template_app_configs");

QString printTemplatePath(std::int64_t templateConfigId) {
    return kPrintTemplatesPath + QLatin1Char('/') + QString::number(templateConfigId);
}

QCoro::Task<ApiResponse> printTemplateWithBody(RestApiClient& client, QString path,
                                               RequestType method, Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(body));
    co_return co_await client.invoke(path, method, std::move(args));
}

PrintTemplateConfig printTemplateFromObject(const Json& data) {
    if (!data.is_object()) throw ServerListFormatError("The template answer holds no object");
    return PrintTemplateConfig::fromMap(data);
}

}  // namespace

PrintTemplateConfigRemoteImpl::PrintTemplateConfigRemoteImpl(ClientSource client)
    : client_(std::move(client)) {}

RestApiClient& PrintTemplateConfigRemoteImpl::client() const {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<ApiResponse> PrintTemplateConfigRemoteImpl::getAllPrintTemplateConfigs(Json query) {
    InvokeArgs args;
    args.queryParameters = query.is_object() ? std::move(query) : Json::object();
    return client().invoke(kPrintTemplatesPath, RequestType::get, std::move(args));
}

QCoro::Task<ApiResponse> PrintTemplateConfigRemoteImpl::createNewTemplate(Json body) {
    return printTemplateWithBody(client(), kPrintTemplatesPath, RequestType::post, std::move(body));
}

QCoro::Task<ApiResponse> PrintTemplateConfigRemoteImpl::updateTemplate(
    Json body, std::int64_t templateConfigId) {
    return printTemplateWithBody(client(), printTemplatePath(templateConfigId), RequestType::patch,
                                 std::move(body));
}

QCoro::Task<ApiResponse> PrintTemplateConfigRemoteImpl::deleteTemplate(
    std::int64_t templateConfigId) {
    InvokeArgs args;
    args.queryParameters = RequestPayloadExtensions::withGeneralBody(Json::object());
    return client().invoke(printTemplatePath(templateConfigId), RequestType::delete_,
                           std::move(args));
}

PrintTemplateConfigLocalImpl::PrintTemplateConfigLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

std::optional<PrintTemplateConfig> PrintTemplateConfigLocalImpl::getConfig(std::int64_t type) {
    using store::P;
    return database_->box<PrintTemplateConfig>()
        .query(P<&PrintTemplateConfig::type>.equals(type) &&
               P<&PrintTemplateConfig::typeService>.equals(std::int64_t(1)) &&
               P<&PrintTemplateConfig::isDefault>.equals(std::int64_t(1)) &&
               P<&PrintTemplateConfig::langCode>.equals(QStringLiteral("vi")))
        .findFirst();
}

QList<PrintTemplateConfig> PrintTemplateConfigLocalImpl::getConfigs(std::int64_t type) {
    using store::P;
    std::vector<PrintTemplateConfig> found =
        database_->box<PrintTemplateConfig>()
            .query(P<&PrintTemplateConfig::type>.equals(type) &&
                   P<&PrintTemplateConfig::typeService>.equals(std::int64_t(1)) &&
                   P<&PrintTemplateConfig::langCode>.equals(QStringLiteral("vi")))
            .find();
    return QList<PrintTemplateConfig>(std::make_move_iterator(found.begin()),
                                      std::make_move_iterator(found.end()));
}

void PrintTemplateConfigLocalImpl::replaceAll(std::vector<PrintTemplateConfig> configs) {
    store::replaceAll(database_->box<PrintTemplateConfig>(), configs);
}

std::int64_t PrintTemplateConfigLocalImpl::deleteAll() {
    return database_->box<PrintTemplateConfig>().removeAll();
}

std::optional<PrintTemplateConfig> PrintTemplateConfigLocalImpl::getConfigById(std::int64_t id) {
    return database_->box<PrintTemplateConfig>().get(id);
}

std::int64_t PrintTemplateConfigLocalImpl::savePrintTemplateConfig(PrintTemplateConfig config) {
    return database_->box<PrintTemplateConfig>().put(config);
}

std::int64_t PrintTemplateConfigLocalImpl::deleteTemplate(std::int64_t templateConfigId) {
    return database_->box<PrintTemplateConfig>()
        .query(store::P<&PrintTemplateConfig::templateConfigId>.equals(templateConfigId))
        .remove();
}

PrintTemplateConfigRepositoryImpl::PrintTemplateConfigRepositoryImpl(
    std::shared_ptr<PrintTemplateConfigRemote> remote,
    std::shared_ptr<PrintTemplateConfigLocal> local, std::function<QString()> appVersion)
    : remote_(std::move(remote)), local_(std::move(local)), appVersion_(std::move(appVersion)) {}

QString PrintTemplateConfigRepositoryImpl::appVersion() const {
    if (appVersion_) return appVersion_();
    const auto info = ServiceLocator::instance().getOrNull<AppInfo>();
    return info && info->packageInfo ? info->packageInfo->version : QString();
}

QCoro::Task<std::optional<QList<PrintTemplateConfig>>>
PrintTemplateConfigRepositoryImpl::getAllPrintTemplateConfigs(Json query) {
    const ApiResponse answer = co_await remote_->getAllPrintTemplateConfigs(std::move(query));
    co_return serverList<PrintTemplateConfig>(answer.data, "print template",
                                              &PrintTemplateConfig::fromMap);
}

QCoro::Task<PrintTemplateConfig> PrintTemplateConfigRepositoryImpl::createNewTemplate(
    const PrintTemplateConfig& config) {
    const ApiResponse answer = co_await remote_->createNewTemplate(config.templateBody(appVersion()));
    co_return printTemplateFromObject(answer.data);
}

QCoro::Task<PrintTemplateConfig> PrintTemplateConfigRepositoryImpl::updateTemplate(
    const PrintTemplateConfig& config) {
    const ApiResponse answer = co_await remote_->updateTemplate(
        config.templateBody(appVersion()), config.templateConfigId);
    co_return printTemplateFromObject(answer.data);
}

QCoro::Task<bool> PrintTemplateConfigRepositoryImpl::deleteTemplate(std::int64_t templateConfigId) {
    co_await remote_->deleteTemplate(templateConfigId);
    co_return true;
}
