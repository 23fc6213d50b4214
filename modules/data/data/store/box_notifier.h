#pragma once

#include <QObject>

#include <cstdint>

namespace store {

class Store;

// Change notifications of one box. changed() is emitted after each commit that touched the box,
// in this process right after the commit and for other processes' commits when the store's poll
// notices them (the store polls only while some box has a listener).
class BoxNotifier : public QObject {
    Q_OBJECT
public:
    BoxNotifier(Store& store, uint32_t entityId);
    ~BoxNotifier() override;

    uint32_t entityId() const { return entityId_; }
    int listenerCount() const;
    // The store is going away: stop reporting listener changes to it.
    void detach() { store_ = nullptr; }

signals:
    void changed();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    Store* store_;
    uint32_t entityId_;
};

}  // namespace store
