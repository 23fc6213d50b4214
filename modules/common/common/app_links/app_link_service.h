#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// The source of the links that open the application: the link the process was started with, and
// the links that arrive while it runs (linkReceived).
class AppLinkService : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~AppLinkService() override;

    virtual QCoro::Task<std::optional<QUrl>> getInitialLink() = 0;

signals:
    void linkReceived(const QUrl& link);
};

// The links this edition accepts from outside: well-formed, of the edition's URL scheme
// ("zentilfnb"), at most 4096 characters. Anything else a caller hands in is dropped.
class AppLinkFilter {
public:
    static constexpr int kMaxLength = 4096;
    static QString scheme() { return QStringLiteral("zentilfnb"); }
    static std::optional<QUrl> accept(const QString& text);
    // The first accepted link among program arguments.
    static std::optional<QUrl> fromArguments(const QStringList& arguments);
};

class SingleInstance;

// The links of a desktop start: the first accepted link among the program's arguments, then
// every link a later start hands over through the single-instance socket.
class LocalAppLinkService : public AppLinkService {
    Q_OBJECT

public:
    LocalAppLinkService(const QStringList& arguments, SingleInstance* instance,
                        QObject* parent = nullptr);
    QCoro::Task<std::optional<QUrl>> getInitialLink() override;

private:
    std::optional<QUrl> initial_;
};
