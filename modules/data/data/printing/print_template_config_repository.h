#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"

struct ApiResponse;
struct PrintTemplateConfig;
class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The template calls of the cloud service (system family): the list and the delete send their
// map as URL query parameters; create and update send the body under the general body.
class PrintTemplateConfigRemote {
public:
    virtual ~PrintTemplateConfigRemote() = default;
    virtual QCoro::Task<ApiResponse> getAllPrintTemplateConfigs(Json query) = 0;
    virtual QCoro::Task<ApiResponse> createNewTemplate(Json body) = 0;
    virtual QCoro::Task<ApiResponse> updateTemplate(Json body, std::int64_t templateConfigId) = 0;
    virtual QCoro::Task<ApiResponse> deleteTemplate(std::int64_t templateConfigId) = 0;
};

class PrintTemplateConfigRemoteImpl : public PrintTemplateConfigRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit PrintTemplateConfigRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> getAllPrintTemplateConfigs(Json query) override;
    QCoro::Task<ApiResponse> createNewTemplate(Json body) override;
    QCoro::Task<ApiResponse> updateTemplate(Json body, std::int64_t templateConfigId) override;
    QCoro::Task<ApiResponse> deleteTemplate(std::int64_t templateConfigId) override;

private:
    RestApiClient& client() const;
    ClientSource client_;
};

// The template box. The selections take only service kind 1 in Vietnamese, in store order.
class PrintTemplateConfigLocal {
public:
    virtual ~PrintTemplateConfigLocal() = default;
    virtual std::optional<PrintTemplateConfig> getConfig(std::int64_t type) = 0;
    virtual QList<PrintTemplateConfig> getConfigs(std::int64_t type) = 0;
    // Replaces every stored template in one transaction.
    virtual void replaceAll(std::vector<PrintTemplateConfig> configs) = 0;
    virtual std::int64_t deleteAll() = 0;
    virtual std::optional<PrintTemplateConfig> getConfigById(std::int64_t id) = 0;
    virtual std::int64_t savePrintTemplateConfig(PrintTemplateConfig config) = 0;
    virtual std::int64_t deleteTemplate(std::int64_t templateConfigId) = 0;
};

class PrintTemplateConfigLocalImpl : public PrintTemplateConfigLocal {
public:
    explicit PrintTemplateConfigLocalImpl(std::shared_ptr<AppDatabase> database);
    std::optional<PrintTemplateConfig> getConfig(std::int64_t type) override;
    QList<PrintTemplateConfig> getConfigs(std::int64_t type) override;
    void replaceAll(std::vector<PrintTemplateConfig> configs) override;
    std::int64_t deleteAll() override;
    std::optional<PrintTemplateConfig> getConfigById(std::int64_t id) override;
    std::int64_t savePrintTemplateConfig(PrintTemplateConfig config) override;
    std::int64_t deleteTemplate(std::int64_t templateConfigId) override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class PrintTemplateConfigRepository {
public:
    virtual ~PrintTemplateConfigRepository() = default;
    // None when the answer's data is no list; an item without a readable id is skipped.
    virtual QCoro::Task<std::optional<QList<PrintTemplateConfig>>> getAllPrintTemplateConfigs(
        Json query) = 0;
    // The server's stored copy; throw ServerListFormatError when the data is no object and
    // EntityFormatError when it has no readable id.
    virtual QCoro::Task<PrintTemplateConfig> createNewTemplate(const PrintTemplateConfig& config) = 0;
    virtual QCoro::Task<PrintTemplateConfig> updateTemplate(const PrintTemplateConfig& config) = 0;
    virtual QCoro::Task<bool> deleteTemplate(std::int64_t templateConfigId) = 0;
    virtual std::shared_ptr<PrintTemplateConfigLocal> local() = 0;
};

class PrintTemplateConfigRepositoryImpl : public PrintTemplateConfigRepository {
public:
    // `appVersion` gives the version name sent with a template; AppInfo's by default.
    PrintTemplateConfigRepositoryImpl(std::shared_ptr<PrintTemplateConfigRemote> remote,
                                      std::shared_ptr<PrintTemplateConfigLocal> local,
                                      std::function<QString()> appVersion = {});
    QCoro::Task<std::optional<QList<PrintTemplateConfig>>> getAllPrintTemplateConfigs(
        Json query) override;
    QCoro::Task<PrintTemplateConfig> createNewTemplate(const PrintTemplateConfig& config) override;
    QCoro::Task<PrintTemplateConfig> updateTemplate(const PrintTemplateConfig& config) override;
    QCoro::Task<bool> deleteTemplate(std::int64_t templateConfigId) override;
    std::shared_ptr<PrintTemplateConfigLocal> local() override { return local_; }

private:
    QString appVersion() const;
    std::shared_ptr<PrintTemplateConfigRemote> remote_;
    std::shared_ptr<PrintTemplateConfigLocal> local_;
    std::function<QString()> appVersion_;
};
