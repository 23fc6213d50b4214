#include "data/preferences_store.h"

#include "preferences_json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Parses the file into an object; nullopt when it is missing, blank, broken, beyond the bounds
// of a preferences document or not an object.
std::optional<Json> prefsReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > PreferencesJson::kMaxBytes) {
        return std::nullopt;
    }
    std::optional<Json> parsed = PreferencesJson::parse(file.read(PreferencesJson::kMaxBytes + 1));
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

// The rename of a replaced file is durable only once its folder is synced.
void prefsSyncFolder(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string prefsKey(const QString& key) {
    return key.toStdString();
}

}  // namespace

PreferencesStore::PreferencesStore(QString filePath) : filePath_(std::move(filePath)) {}

QString PreferencesStore::fileName() {
    return QStringLiteral("shared_preferences.json");
}

QString PreferencesStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') +
           fileName();
}

void PreferencesStore::load() {
    values_ = prefsReadFile(filePath_).value_or(Json::object());
}

bool PreferencesStore::contains(const QString& key) const {
    return find(key) != nullptr;
}

const Json* PreferencesStore::find(const QString& key) const {
    auto it = values_.find(prefsKey(key));
    return it == values_.end() ? nullptr : &*it;
}

std::optional<int64_t> PreferencesStore::getInt(const QString& key) const {
    const Json* value = find(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_number_integer()) throw PreferencesTypeError("not an integer");
    return value->get<int64_t>();
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
    const Json* value = find(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_boolean()) throw PreferencesTypeError("not a boolean");
    return value->get<bool>();
}

std::optional<QString> PreferencesStore::getString(const QString& key) const {
    const Json* value = find(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) throw PreferencesTypeError("not a text");
    return QString::fromStdString(value->get<std::string>());
}

std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const {
    const Json* value = find(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_array()) throw PreferencesTypeError("not a list");
    QStringList list;
    for (const auto& item : *value) {
        if (!item.is_string()) throw PreferencesTypeError("not a list of texts");
        list.push_back(QString::fromStdString(item.get<std::string>()));
    }
    return list;
}

template <class Change>
bool PreferencesStore::update(Change&& change) {
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    QLockFile lock(filePath_ + QStringLiteral(".lock"));
    if (!lock.tryLock(10000)) {
        if (lock.error() == QLockFile::LockFailedError) {
            throw PreferencesWriteError("The preferences file is locked by another process: " +
                                        filePath_.toStdString());
        }
        throw PreferencesWriteError("The preferences file cannot be written: its folder " +
                                    QFileInfo(filePath_).absolutePath().toStdString() +
                                    " does not let us create files");
    }
    // Another process may have written since we loaded: start from the file as it is now (or
    // from memory when the file cannot be read).
    Json next = prefsReadFile(filePath_).value_or(values_);
    change(next);
    const std::string text = next.dump(-1, ' ', false, Json::error_handler_t::strict);
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        throw PreferencesWriteError("Cannot write the preferences file " + filePath_.toStdString() +
                                    ": " + file.errorString().toStdString());
    }
    prefsSyncFolder(filePath_);
    values_ = std::move(next);
    return true;
}

bool PreferencesStore::setValue(const QString& key, const Json& value) {
    // Refuse what cannot be written before touching the file.
    (void)value.dump(-1, ' ', false, Json::error_handler_t::strict);
    return update([&](Json& values) { values[prefsKey(key)] = value; });
}

bool PreferencesStore::remove(const QString& key) {
    return update([&](Json& values) { values.erase(prefsKey(key)); });
}

bool PreferencesStore::removeKeys(const QStringList& keys) {
    return update([&](Json& values) {
        for (const QString& key : keys) values.erase(prefsKey(key));
    });
}
