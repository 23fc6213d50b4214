#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct Table;
class BaseParam;
class TableRepository;
class SaveTableParam;
class CreateBatchTablesParam;
class DeleteTableParam;
class GetTableQrCodeParam;

namespace QCoro {
template <typename T>
class Task;
}

// The shop's tables: the local copy in natural name order, its sync, the server-side edits of
// the table settings mirrored into the box, and the online-ordering lock. Every operation calls
// the server first, so a failed call changes nothing locally and signals nothing.
class TableUseCase {
public:
    using ChangeSignal = std::function<void()>;

    explicit TableUseCase(std::shared_ptr<TableRepository> repository, ChangeSignal changed = {});

    // The box's tables, all or those of the area, in natural order of their names.
    QList<Table> loadTables(std::optional<int64_t> areaId = std::nullopt);
    std::optional<Table> loadById(int64_t tableId);
    // Replaces the box in one transaction; [] empties it, an answer that is no list throws
    // ServerListFormatError and keeps it.
    QCoro::Task<void> syncTables();
    QCoro::Task<QList<Table>> getAllTables(const BaseParam* param = nullptr);
    QCoro::Task<Table> createTable(const SaveTableParam& param);
    QCoro::Task<Table> updateTable(const SaveTableParam& param);
    QCoro::Task<QList<Table>> createBatchTables(const CreateBatchTablesParam& param);
    QCoro::Task<void> deleteTable(const DeleteTableParam& param);
    QCoro::Task<void> lockTableForOnlineOrder(int64_t tableId);
    QCoro::Task<void> unlockTableForOnlineOrder(int64_t tableId);
    // The link the table's ordering QR code encodes; none when the answer has no usable "url".
    QCoro::Task<std::optional<QString>> getTableQrCode(const GetTableQrCodeParam& param);

    // Digit runs compare by value, other runs code unit by code unit; negative, 0 or positive.
    static int naturalCompare(const QString& a, const QString& b);

private:
    void signalChange();
    std::shared_ptr<TableRepository> repository_;
    ChangeSignal changed_;
};
