#include "domain/table_use_case.h"

#include "data/entities/table/table.h"
#include "data/table/server_list.h"
#include "data/table/table_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

#include <algorithm>

namespace {

// The runs of a key: maximal digit runs and maximal runs of anything else.
QList<QStringView> tableNameRuns(const QString& key) {
    QList<QStringView> runs;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= key.size(); ++i) {
        const bool boundary = i == key.size() ||
                              (key[i].isDigit() && key[i].unicode() < 128) !=
                                  (key[i - 1].isDigit() && key[i - 1].unicode() < 128);
        if (boundary) {
            runs.push_back(QStringView(key).mid(start, i - start));
            start = i;
        }
    }
    return runs;
}

std::optional<qlonglong> tableRunNumber(QStringView run) {
    if (run.isEmpty()) return std::nullopt;
    for (QChar c : run) {
        if (c.unicode() < '0' || c.unicode() > '9') return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = run.toLongLong(&ok);
    return ok ? std::optional<qlonglong>(value) : std::nullopt;
}

}  // namespace

TableUseCase::TableUseCase(std::shared_ptr<TableRepository> repository, ChangeSignal changed)
    : repository_(std::move(repository)), changed_(std::move(changed)) {}

void TableUseCase::signalChange() {
    if (changed_) changed_();
}

int TableUseCase::naturalCompare(const QString& a, const QString& b) {
    const QList<QStringView> left = tableNameRuns(a);
    const QList<QStringView> right = tableNameRuns(b);
    const qsizetype shared = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < shared; ++i) {
        const std::optional<qlonglong> l = tableRunNumber(left[i]);
        const std::optional<qlonglong> r = tableRunNumber(right[i]);
        if (l && r) {
            if (*l != *r) return *l < *r ? -1 : 1;
            continue;
        }
        const int byUnits = left[i].compare(right[i], Qt::CaseSensitive);
        if (byUnits != 0) return byUnits < 0 ? -1 : 1;
    }
    if (left.size() == right.size()) return 0;
    return left.size() < right.size() ? -1 : 1;
}

QList<Table> TableUseCase::loadTables(std::optional<int64_t> areaId) {
    QList<Table> tables = repository_->local()->loadTables(areaId);
    std::stable_sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) {
        return naturalCompare(a.name.value_or(QString()), b.name.value_or(QString())) < 0;
    });
    return tables;
}

std::optional<Table> TableUseCase::loadById(int64_t tableId) {
    return repository_->local()->loadById(tableId);
}

QCoro::Task<void> TableUseCase::syncTables() {
    std::optional<QList<Table>> tables = co_await repository_->getListTable(Json::object());
    if (!tables) throw ServerListFormatError("The table list answer holds no list");
    repository_->local()->replaceTables(std::vector<Table>(tables->begin(), tables->end()));
}

QCoro::Task<QList<Table>> TableUseCase::getAllTables(const BaseParam* param) {
    const Json map = param ? param->toMap() : Json::object();
    co_return (co_await repository_->getListTable(map)).value_or(QList<Table>{});
}

QCoro::Task<Table> TableUseCase::createTable(const SaveTableParam& param) {
    SaveTableParam create = param;
    create.id.reset();
    Table table = co_await repository_->newTable(create.toMap());
    signalChange();
    repository_->local()->saveTable(table);
    co_return table;
}

QCoro::Task<Table> TableUseCase::updateTable(const SaveTableParam& param) {
    Table table = co_await repository_->updateTable(param.toMap());
    signalChange();
    repository_->local()->saveTable(table);
    co_return table;
}

QCoro::Task<QList<Table>> TableUseCase::createBatchTables(const CreateBatchTablesParam& param) {
    const QList<Table> created =
        (co_await repository_->newListTable(param.toMap())).value_or(QList<Table>{});
    signalChange();
    repository_->local()->saveTables(std::vector<Table>(created.begin(), created.end()));
    co_return created;
}

QCoro::Task<void> TableUseCase::deleteTable(const DeleteTableParam& param) {
    co_await repository_->deleteTable(param.toMap());
    signalChange();
    repository_->local()->removeTable(param.id);
}

QCoro::Task<void> TableUseCase::lockTableForOnlineOrder(int64_t tableId) {
    co_await repository_->lockTableForOnlineOrder(tableLockBody(tableId));
}

QCoro::Task<void> TableUseCase::unlockTableForOnlineOrder(int64_t tableId) {
    co_await repository_->unlockTableForOnlineOrder(tableLockBody(tableId));
}

QCoro::Task<std::optional<QString>> TableUseCase::getTableQrCode(const GetTableQrCodeParam& param) {
    co_return co_await repository_->getTableQrCode(param.toMap());
}
