#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/base_param.h"

struct ApiResponse;
struct Table;
class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// A create (no id: "id" 0) or a rename or move; "name" is sent even when absent.
class SaveTableParam : public BaseParam {
public:
    SaveTableParam(int64_t areaId, std::optional<int64_t> shopId = std::nullopt)
        : BaseParam(shopId), areaId(areaId) {}
    Json toMap() const override;
    std::optional<int64_t> id;
    int64_t areaId;
    std::optional<QString> name;
};

// Tables named namePrefix + n for n from startNumber to endNumber (none when start > end).
class CreateBatchTablesParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    int64_t areaId = 0;
    QString namePrefix;
    int64_t startNumber = 0;
    int64_t endNumber = 0;
};

class DeleteTableParam : public BaseParam {
public:
    explicit DeleteTableParam(int64_t tableId, std::optional<int64_t> shopId = std::nullopt)
        : BaseParam(shopId), id(tableId) {}
    Json toMap() const override;
    int64_t id;
};

// The link a table's ordering QR code encodes: "table_id", "table_name", "template_id", "type".
class GetTableQrCodeParam : public BaseParam {
public:
    GetTableQrCodeParam(int64_t tableId, int64_t templateId,
                        std::optional<int64_t> shopId = std::nullopt)
        : BaseParam(shopId), tableId(tableId), templateId(templateId) {}
    Json toMap() const override;
    int64_t tableId;
    std::optional<QString> tableName;
    int64_t templateId;
    std::optional<QString> type;
};

// The body of a lock or unlock: "table_id" and the current shop's "shop_id", nothing else.
Json tableLockBody(int64_t tableId);

class TableRemote {
public:
    virtual ~TableRemote() = default;
    virtual QCoro::Task<ApiResponse> getListTable(Json map) = 0;
    virtual QCoro::Task<ApiResponse> newTable(Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateTable(Json map) = 0;
    virtual QCoro::Task<ApiResponse> newListTable(Json map) = 0;
    virtual QCoro::Task<ApiResponse> deleteTable(Json map) = 0;
    // The map is the whole body (no general keys).
    virtual QCoro::Task<ApiResponse> lockTableForOnlineOrder(Json body) = 0;
    virtual QCoro::Task<ApiResponse> unlockTableForOnlineOrder(Json body) = 0;
    // GET with the map as URL query parameters (the current shop first).
    virtual QCoro::Task<ApiResponse> onlineStoreQrCode(Json query) = 0;
};

class TableRemoteImpl : public TableRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit TableRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> getListTable(Json map) override;
    QCoro::Task<ApiResponse> newTable(Json map) override;
    QCoro::Task<ApiResponse> updateTable(Json map) override;
    QCoro::Task<ApiResponse> newListTable(Json map) override;
    QCoro::Task<ApiResponse> deleteTable(Json map) override;
    QCoro::Task<ApiResponse> lockTableForOnlineOrder(Json body) override;
    QCoro::Task<ApiResponse> unlockTableForOnlineOrder(Json body) override;
    QCoro::Task<ApiResponse> onlineStoreQrCode(Json query) override;

private:
    QCoro::Task<ApiResponse> post(const QString& path, Json body);
    ClientSource client_;
};

// The table box.
class TableLocal {
public:
    virtual ~TableLocal() = default;
    // All tables, or those of the area; in store order.
    virtual QList<Table> loadTables(std::optional<int64_t> areaId) = 0;
    virtual std::optional<Table> loadById(int64_t tableId) = 0;
    // Replaces every stored table in one transaction (see store::replaceAll).
    virtual std::vector<int64_t> replaceTables(std::vector<Table> tables) = 0;
    virtual std::vector<int64_t> saveTables(std::vector<Table> tables) = 0;
    virtual int64_t saveTable(Table table) = 0;
    virtual int64_t removeTable(int64_t tableId) = 0;
};

class TableLocalImpl : public TableLocal {
public:
    explicit TableLocalImpl(std::shared_ptr<AppDatabase> database);
    QList<Table> loadTables(std::optional<int64_t> areaId) override;
    std::optional<Table> loadById(int64_t tableId) override;
    std::vector<int64_t> replaceTables(std::vector<Table> tables) override;
    std::vector<int64_t> saveTables(std::vector<Table> tables) override;
    int64_t saveTable(Table table) override;
    int64_t removeTable(int64_t tableId) override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class TableRepository {
public:
    virtual ~TableRepository() = default;
    // None when the answer's data is no array (items that are no object are skipped).
    virtual QCoro::Task<std::optional<QList<Table>>> getListTable(Json map) = 0;
    virtual QCoro::Task<std::optional<QList<Table>>> newListTable(Json map) = 0;
    // Throw ServerListFormatError when the answer's data is no object.
    virtual QCoro::Task<Table> newTable(Json map) = 0;
    virtual QCoro::Task<Table> updateTable(Json map) = 0;
    virtual QCoro::Task<void> deleteTable(Json map) = 0;
    virtual QCoro::Task<void> lockTableForOnlineOrder(Json body) = 0;
    virtual QCoro::Task<void> unlockTableForOnlineOrder(Json body) = 0;
    // The answer's "url"; none when missing, null or the text "null".
    virtual QCoro::Task<std::optional<QString>> getTableQrCode(Json query) = 0;
    virtual std::shared_ptr<TableLocal> local() = 0;
};

class TableRepositoryImpl : public TableRepository {
public:
    TableRepositoryImpl(std::shared_ptr<TableRemote> remote, std::shared_ptr<TableLocal> local);
    QCoro::Task<std::optional<QList<Table>>> getListTable(Json map) override;
    QCoro::Task<std::optional<QList<Table>>> newListTable(Json map) override;
    QCoro::Task<Table> newTable(Json map) override;
    QCoro::Task<Table> updateTable(Json map) override;
    QCoro::Task<void> deleteTable(Json map) override;
    QCoro::Task<void> lockTableForOnlineOrder(Json body) override;
    QCoro::Task<void> unlockTableForOnlineOrder(Json body) override;
    QCoro::Task<std::optional<QString>> getTableQrCode(Json query) override;
    std::shared_ptr<TableLocal> local() override { return local_; }

private:
    std::shared_ptr<TableRemote> remote_;
    std::shared_ptr<TableLocal> local_;
};
