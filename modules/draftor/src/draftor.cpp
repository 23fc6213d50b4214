#include "draftor/draftor.h"

#include <QStandardPaths>

#include "draftor/draftor_config.h"

Draftor& Draftor::instance() {
    static Draftor draftor;
    return draftor;
}

void Draftor::init(const QString& directory) {
    if (box_.isOpen()) return;
    box_.open(directory.isEmpty()
                  ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                  : directory);
}

void Draftor::clearDraft(const QString& prefix) {
    if (!box_.isOpen()) throw DraftorError();
    QStringList mine;
    for (const QString& key : box_.keys()) {
        if (DraftorConfig::checkDraftKey(prefix, key)) mine.push_back(key);
    }
    box_.removeMany(mine);
}

bool Draftor::checkDraftExists(const QString& prefix, const Validator& validator) {
    if (!box_.isOpen()) throw DraftorError();
    bool any = false;
    for (const QString& key : box_.keys()) {
        if (DraftorConfig::checkDraftKey(prefix, key)) {
            any = true;
            break;
        }
    }
    if (!any) return false;
    if (!validator) return true;
    return validator([this, prefix](const QString& key) {
        return box_.get(DraftorConfig::getFullKey(prefix, key));
    });
}

std::map<QString, Json> Draftor::readDrafts(const QString& prefix) {
    std::map<QString, Json> out;
    if (!box_.isOpen()) return out;
    for (const QString& key : box_.keys()) {
        if (!DraftorConfig::checkDraftKey(prefix, key)) continue;
        if (auto value = box_.get(key)) out.emplace(key.mid(prefix.size() + 1), std::move(*value));
    }
    return out;
}
