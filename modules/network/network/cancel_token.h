#pragma once

#include <QObject>
#include <QString>

// The cancellation handle of a request: cancel() aborts the request that carries it (or refuses
// it before it is sent); the request then fails as cancelled with the given reason.
class CancelToken : public QObject {
    Q_OBJECT
public:
    explicit CancelToken(QObject* parent = nullptr) : QObject(parent) {}

    bool isCancelled() const { return cancelled_; }
    QString reason() const { return reason_; }
    void cancel(const QString& reason = {});

signals:
    void cancelled();

private:
    bool cancelled_ = false;
    QString reason_;
};
