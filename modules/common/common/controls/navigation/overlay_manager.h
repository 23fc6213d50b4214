#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class WindowHost;

struct OverlayEntryOptions {
    QColor backgroundColor = Qt::transparent;  // over the whole window
    bool blockInput = false;  // the background takes every tap (the pages below do not react)
    Qt::Alignment alignment = Qt::AlignCenter;
    std::optional<std::chrono::milliseconds> duration;  // closes itself after this (on Clock)
    std::function<void()> onClose;                      // once, whichever way the entry goes
};

// Entries drawn above a window's pages, in groups. For each group it keeps the list of the
// functions that close the group's entries (an entry's function leaves the list when the entry
// goes). The loading layer, the centred notices and the overlay dialogs live here.
class OverlayManager : public QObject {
    Q_OBJECT

public:
    using CloseFunc = std::function<void()>;

    explicit OverlayManager(WindowHost* host);
    ~OverlayManager() override;

    // Shows `content` (the manager takes it) in `groupKey`; returns the entry's close function.
    CloseFunc show(const QString& groupKey, QWidget* content, OverlayEntryOptions options = {});
    // Closes every entry of the group.
    void removeAll(const QString& groupKey);
    // Closes every entry of every group.
    void removeAll();
    // The group's close functions, or nullptr when the table has no list for it.
    const std::vector<CloseFunc>* closeFunctions(const QString& groupKey) const;
    void removeCloseFunctions(const QString& groupKey);

    int entryCount() const { return int(entries_.size()); }
    int entryCount(const QString& groupKey) const;
    // The content widgets of a group's entries, oldest first.
    std::vector<QWidget*> contents(const QString& groupKey) const;

    // Lays the entries out again (the host calls it when it is resized).
    void relayout();

private:
    struct Entry;
    void close(quint64 id);
    void place(Entry& entry);

    WindowHost* host_;
    std::vector<std::unique_ptr<Entry>> entries_;
    QHash<QString, std::vector<std::pair<quint64, CloseFunc>>> table_;
    mutable std::vector<CloseFunc> tableView_;
    quint64 nextId_ = 1;
};
