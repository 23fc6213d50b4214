#pragma once

#include <QList>
#include <cstdint>
#include <memory>
#include <optional>

struct PrintTemplateConfig;
class BaseParam;
class PrintTemplateConfigRepository;

namespace QCoro {
template <typename T>
class Task;
}

// The print template layouts: the local copy printing selects from, its sync, and the template
// editor's server edits mirrored into the box. Every operation that calls the server calls it
// first, so a failed call changes nothing locally. No other device is told of an edit.
class PrintTemplateConfigUseCase {
public:
    explicit PrintTemplateConfigUseCase(std::shared_ptr<PrintTemplateConfigRepository> repository);

    // The default Vietnamese template of the kind (service kind 1), or none.
    std::optional<PrintTemplateConfig> getConfig(std::int64_t type);
    QList<PrintTemplateConfig> getConfigs(std::int64_t type);
    // Replaces the box with the server's list (for `param`'s shop; the current shop's by
    // default) in one transaction. An answer whose data is no list throws ServerListFormatError
    // and keeps the box; a template without a readable id is skipped.
    QCoro::Task<void> syncPrintTemplateConfig(const BaseParam* param = nullptr);
    // The server's list; empty when the answer holds none. The box is not touched.
    QCoro::Task<QList<PrintTemplateConfig>> getAllPrintTemplateConfigs(const BaseParam* param = nullptr);
    QCoro::Task<PrintTemplateConfig> createNewTemplateConfig(PrintTemplateConfig config);
    QCoro::Task<PrintTemplateConfig> updateTemplate(PrintTemplateConfig config);
    // The server only.
    QCoro::Task<bool> deleteTemplate(std::int64_t templateConfigId);
    // The box only.
    std::int64_t deleteTemplateLocal(std::int64_t templateConfigId);

private:
    PrintTemplateConfig mirror(PrintTemplateConfig config);
    std::shared_ptr<PrintTemplateConfigRepository> repository_;
};
