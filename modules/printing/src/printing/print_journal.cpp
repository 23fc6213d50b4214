#include "print_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/json.h"
#include "common/services/log_utils.h"

namespace {

QString printJournalText(const Json& value, const char* key) {
    return value.contains(key) && value[key].is_string()
               ? QString::fromStdString(value[key].get<std::string>())
               : QString();
}

}  // namespace

std::int64_t PrintJournal::add(Entry entry) {
    if (path_.isEmpty()) return 0;
    load();
    entry.id = nextId_++;
    entries_.append(entry);
    write();
    return entry.id;
}

void PrintJournal::remove(std::int64_t id) {
    if (path_.isEmpty() || id == 0) return;
    load();
    const auto before = entries_.size();
    entries_.removeIf([id](const Entry& e) { return e.id == id; });
    if (entries_.size() != before) write();
}

QList<PrintJournal::Entry> PrintJournal::takeLeftovers() {
    if (path_.isEmpty()) return {};
    load();
    QList<Entry> leftovers = std::move(leftovers_);
    leftovers_.clear();
    write();
    return leftovers;
}

void PrintJournal::load() {
    if (loaded_) return;
    loaded_ = true;
    QFile file(path_);
    if (!file.exists()) return;
    if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
        LogUtils::error(QStringLiteral("The print journal is unreadable or too large; ignored"));
        return;
    }
    const Json root = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!root.is_array()) return;
    for (const Json& item : root) {
        if (!item.is_object()) continue;
        Entry entry;
        entry.orderId = printJournalText(item, "orderId");
        entry.staff = printJournalText(item, "staff");
        entry.orderCode = printJournalText(item, "orderCode");
        if (item.contains("lineIds") && item["lineIds"].is_array()) {
            for (const Json& id : item["lineIds"]) {
                if (id.is_string()) entry.lineIds.append(QString::fromStdString(id.get<std::string>()));
            }
        }
        if (!entry.orderId.isEmpty() && !entry.lineIds.isEmpty()) leftovers_.append(entry);
    }
}

void PrintJournal::write() {
    Json root = Json::array();
    for (const Entry& e : leftovers_ + entries_) {
        Json ids = Json::array();
        for (const QString& id : e.lineIds) ids.push_back(id.toStdString());
        root.push_back(Json{{"orderId", e.orderId.toStdString()},
                            {"lineIds", ids},
                            {"staff", e.staff.toStdString()},
                            {"orderCode", e.orderCode.toStdString()}});
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(root.dump())) < 0 ||
        !file.commit()) {
        LogUtils::error(QStringLiteral("The print journal could not be written: ") + file.errorString());
    }
}
