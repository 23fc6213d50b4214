#include "domain/print_template_config_use_case.h"

#include "data/base_param.h"
#include "data/entities/printing/print_template_config.h"
#include "data/printing/print_template_config_repository.h"
#include "data/request_payload_extensions.h"
#include "data/table/server_list.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace {

// The list's query: the parameter's map, or the current shop when none is given (no shop: none).
Json printTemplateQuery(const BaseParam* param) {
    if (param) return param->toMap();
    Json query = RequestPayloadExtensions::withGeneralParams(Json::object());
    if (query.contains("shop_id") && query["shop_id"].is_null()) query.erase("shop_id");
    return query;
}

}  // namespace

PrintTemplateConfigUseCase::PrintTemplateConfigUseCase(
    std::shared_ptr<PrintTemplateConfigRepository> repository)
    : repository_(std::move(repository)) {}

std::optional<PrintTemplateConfig> PrintTemplateConfigUseCase::getConfig(std::int64_t type) {
    return repository_->local()->getConfig(type);
}

QList<PrintTemplateConfig> PrintTemplateConfigUseCase::getConfigs(std::int64_t type) {
    return repository_->local()->getConfigs(type);
}

QCoro::Task<void> PrintTemplateConfigUseCase::syncPrintTemplateConfig(const BaseParam* param) {
    std::optional<QList<PrintTemplateConfig>> configs =
        co_await repository_->getAllPrintTemplateConfigs(printTemplateQuery(param));
    if (!configs) throw ServerListFormatError("The template list answer holds no list");
    repository_->local()->replaceAll(std::vector<PrintTemplateConfig>(configs->begin(), configs->end()));
}

QCoro::Task<QList<PrintTemplateConfig>> PrintTemplateConfigUseCase::getAllPrintTemplateConfigs(
    const BaseParam* param) {
    co_return (co_await repository_->getAllPrintTemplateConfigs(printTemplateQuery(param)))
        .value_or(QList<PrintTemplateConfig>{});
}

PrintTemplateConfig PrintTemplateConfigUseCase::mirror(PrintTemplateConfig config) {
    const std::int64_t id = repository_->local()->savePrintTemplateConfig(config);
    return repository_->local()->getConfigById(id).value_or(config);
}

QCoro::Task<PrintTemplateConfig> PrintTemplateConfigUseCase::createNewTemplateConfig(
    PrintTemplateConfig config) {
    co_return mirror(co_await repository_->createNewTemplate(config));
}

QCoro::Task<PrintTemplateConfig> PrintTemplateConfigUseCase::updateTemplate(
    PrintTemplateConfig config) {
    co_return mirror(co_await repository_->updateTemplate(config));
}

QCoro::Task<bool> PrintTemplateConfigUseCase::deleteTemplate(std::int64_t templateConfigId) {
    co_return co_await repository_->deleteTemplate(templateConfigId);
}

std::int64_t PrintTemplateConfigUseCase::deleteTemplateLocal(std::int64_t templateConfigId) {
    return repository_->local()->deleteTemplate(templateConfigId);
}
