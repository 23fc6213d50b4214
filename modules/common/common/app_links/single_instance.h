#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <memory>

class QLocalServer;
class QLockFile;
namespace QCoro {
template <typename T>
class Task;
}

// One running program per user and key. The first start takes a lock file and listens on a local
// socket that only this user can open (both in the user's runtime folder); a later start finds
// the lock held and hands its links (and a request to come forward) to the running one, then
// exits. The running one checks what it receives as outside input: frames of at most 64 KiB,
// at most 16 links, each accepted by AppLinkFilter.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role { undecided, primary, secondary, failed };

    static constexpr qint64 kMaxFrameBytes = 64 * 1024;
    static constexpr int kMaxLinks = 16;

    // `key` names the instance ("zentilfnb"); `directory` overrides the runtime folder (tests).
    explicit SingleInstance(const QString& key, const QString& directory = {},
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides the role: primary (lock taken, listening), secondary (another one runs) or failed
    // (the socket could not be opened: run alone, without links from later starts).
    Role start();
    Role role() const { return role_; }
    QString socketPath() const { return socketPath_; }

    // Secondary: hands `links` to the running program, retrying the connection until `timeout`
    // (it may be starting). True when the running program acknowledged them.
    QCoro::Task<bool> forward(QStringList links,
                              std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // The frame a secondary sends: 4-byte big-endian length, then UTF-8 JSON {"links": [...]}.
    static QByteArray encodeFrame(const QStringList& links);

signals:
    void linkReceived(const QUrl& link);
    // A later start asked the running program to come forward.
    void activationRequested();

private:
    void acceptConnection();

    QString key_;
    QString directory_;
    QString socketPath_;
    Role role_ = Role::undecided;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
