#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// The shop's logo in memory for the print layouts, read from "shop_logo.png" in the documents
// folder (the branch sync writes that file).
class LogoManager {
public:
    static LogoManager& instance();
    // `documentsDir` empty: the user's documents folder.
    explicit LogoManager(QString documentsDir = {});

    const std::optional<QByteArray>& logoBytes() const { return logoBytes_; }
    // Loads the file once: returns at once when loaded or loading; errors leave things as they were.
    QCoro::Task<void> preloadLogo();
    // Drops the logo and loads the file again (after the sync stored a new one).
    QCoro::Task<void> reloadLogo();

    QString logoPath() const;
    static QString documentsDirectory();
    int loadCount() const { return loads_; }

private:
    QString documentsDir_;
    std::optional<QByteArray> logoBytes_;
    bool loading_ = false;
    int loads_ = 0;
};
