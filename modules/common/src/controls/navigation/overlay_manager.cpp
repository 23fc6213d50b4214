#include "common/controls/navigation/overlay_manager.h"

#include "common/clock.h"
#include "common/controls/navigation/window_host.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {
// The coloured layer behind an entry; it lets taps through unless the entry blocks input.
class OverlayBackground : public QWidget {
public:
    OverlayBackground(QColor color, bool block, QWidget* parent) : QWidget(parent), color_(color) {
        setAttribute(Qt::WA_TransparentForMouseEvents, !block);
        if (block) setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (color_.alpha() == 0) return;
        QPainter p(this);
        p.fillRect(rect(), color_);
    }

private:
    QColor color_;
};
}  // namespace

struct OverlayManager::Entry {
    quint64 id = 0;
    QString group;
    OverlayEntryOptions options;
    QPointer<QWidget> background;
    QPointer<QWidget> content;
    std::unique_ptr<ClockTimer> timer;
};

OverlayManager::OverlayManager(WindowHost* host) : QObject(host), host_(host) {}

OverlayManager::~OverlayManager() {
    // The host is going: the entries' owners still hear that they closed, once the teardown
    // is over.
    auto entries = std::move(entries_);
    for (auto& e : entries) {
        if (e->options.onClose) {
            QMetaObject::invokeMethod(qApp, std::move(e->options.onClose), Qt::QueuedConnection);
        }
    }
}

OverlayManager::CloseFunc OverlayManager::show(const QString& groupKey, QWidget* content,
                                               OverlayEntryOptions options) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->group = groupKey;
    entry->options = std::move(options);
    entry->background =
        new OverlayBackground(entry->options.backgroundColor, entry->options.blockInput, host_);
    if (content) {
        content->setParent(host_);
        entry->content = content;
    }
    const quint64 id = entry->id;
    QPointer<OverlayManager> self(this);
    CloseFunc closeFn = [self, id] {
        if (self) self->close(id);
    };
    if (entry->options.duration) {
        entry->timer = Clock::instance().createTimer();
        entry->timer->setSingleShot(true);
        QObject::connect(entry->timer.get(), &ClockTimer::timeout, this, [this, id] { close(id); });
        entry->timer->start(*entry->options.duration);
    }
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    table_[groupKey].push_back({id, closeFn});
    place(ref);
    ref.background->show();
    ref.background->raise();
    if (ref.content) {
        ref.content->show();
        ref.content->raise();
    }
    if (ref.options.blockInput) ref.background->setFocus(Qt::OtherFocusReason);
    host_->restack();
    return closeFn;
}

void OverlayManager::close(quint64 id) {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries_.end()) return;
    std::unique_ptr<Entry> entry = std::move(*it);
    entries_.erase(it);
    const auto t = table_.find(entry->group);
    if (t != table_.end()) {
        std::erase_if(t.value(), [id](const auto& p) { return p.first == id; });
    }
    if (entry->timer) entry->timer->stop();
    if (entry->background) {
        entry->background->hide();
        entry->background->deleteLater();
    }
    if (entry->content) {
        entry->content->hide();
        entry->content->deleteLater();
    }
    if (entry->options.onClose) {
        auto onClose = std::move(entry->options.onClose);
        onClose();
    }
}

void OverlayManager::removeAll(const QString& groupKey) {
    std::vector<quint64> ids;
    for (const auto& e : entries_) {
        if (e->group == groupKey) ids.push_back(e->id);
    }
    for (quint64 id : ids) close(id);
}

void OverlayManager::removeAll() {
    std::vector<quint64> ids;
    for (const auto& e : entries_) ids.push_back(e->id);
    for (quint64 id : ids) close(id);
}

const std::vector<OverlayManager::CloseFunc>* OverlayManager::closeFunctions(
    const QString& groupKey) const {
    const auto it = table_.constFind(groupKey);
    if (it == table_.constEnd()) return nullptr;
    tableView_.clear();
    for (const auto& p : it.value()) tableView_.push_back(p.second);
    return &tableView_;
}

void OverlayManager::removeCloseFunctions(const QString& groupKey) {
    table_.remove(groupKey);
}

int OverlayManager::entryCount(const QString& groupKey) const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [&](const auto& e) { return e->group == groupKey; }));
}

std::vector<QWidget*> OverlayManager::contents(const QString& groupKey) const {
    std::vector<QWidget*> out;
    for (const auto& e : entries_) {
        if (e->group == groupKey && e->content) out.push_back(e->content);
    }
    return out;
}

void OverlayManager::place(Entry& entry) {
    const QRect area = host_->rect();
    if (entry.background) entry.background->setGeometry(area);
    if (!entry.content) return;
    QWidget* c = entry.content;
    const QSize hint = c->sizeHint().expandedTo(c->minimumSizeHint());
    const QSize maxSize = c->maximumSize();
    int w = (c->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) ? area.width()
                                                                           : hint.width();
    w = std::clamp(w, 0, std::min(area.width(), maxSize.width()));
    int h = c->hasHeightForWidth() ? c->heightForWidth(w) : hint.height();
    if (c->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) h = area.height();
    h = std::clamp(h, 0, std::min(area.height(), maxSize.height()));
    const Qt::Alignment a = entry.options.alignment;
    int x = (area.width() - w) / 2;
    int y = (area.height() - h) / 2;
    if (a & Qt::AlignLeft) x = 0;
    if (a & Qt::AlignRight) x = area.width() - w;
    if (a & Qt::AlignTop) y = 0;
    if (a & Qt::AlignBottom) y = area.height() - h;
    c->setGeometry(x, y, w, h);
}

void OverlayManager::relayout() {
    for (auto& e : entries_) place(*e);
}
