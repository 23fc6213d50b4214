#include "common/services/logo_manager.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QStandardPaths>

LogoManager& LogoManager::instance() {
    static LogoManager manager;
    return manager;
}

LogoManager::LogoManager(QString documentsDir) : documentsDir_(std::move(documentsDir)) {}

QString LogoManager::documentsDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString LogoManager::logoPath() const {
    return (documentsDir_.isEmpty() ? documentsDirectory() : documentsDir_) +
           QStringLiteral("/shop_logo.png");
}

QCoro::Task<void> LogoManager::preloadLogo() {
    if (logoBytes_ || loading_) co_return;
    loading_ = true;
    try {
        ++loads_;
        QFile file(logoPath());
        if (file.exists() && file.open(QIODevice::ReadOnly)) logoBytes_ = file.readAll();
    } catch (...) {
    }
    loading_ = false;
}

QCoro::Task<void> LogoManager::reloadLogo() {
    logoBytes_.reset();
    co_await preloadLogo();
}
