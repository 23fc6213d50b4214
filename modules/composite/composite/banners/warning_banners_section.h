#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "common/controls/layout/edge_insets.h"

class QVBoxLayout;

// The last low e-invoice balance notice the server pushed; in memory only. A notice whose title
// and body are both blank is not kept.
class SemInvoiceWarningLowBalanceBannerManager : public QObject {
    Q_OBJECT
public:
    struct Notice {
        QString title;
        QString message;
    };
    static SemInvoiceWarningLowBalanceBannerManager& instance();
    const std::optional<Notice>& notice() const { return notice_; }
    void show(const QString& title, const QString& body);
    void dismiss();

signals:
    void changed();

private:
    std::optional<Notice> notice_;
};

// Which banners the strip shows, in this order.
enum class WarningBannerKind { sync, serverClock, lowBalance };

// The app-wide warnings at the top of the main screens: data waiting to be synced, a device
// clock out of step with the server, a low e-invoice balance. Recomputed from its sources on
// every change of any of them; with nothing to show it takes no space at all.
class WarningBannersSection : public QWidget {
    Q_OBJECT
public:
    // The server-clock service sits after this module in the build order: the application
    // hands in its state and its change signal.
    struct ClockSource {
        // True when the clock is out of step; none until first evaluated.
        std::function<std::optional<bool>()> outOfSync;
        std::function<bool()> enabled;
        std::function<void()> refresh;  // evaluates now; not awaited
        QObject* notifier = nullptr;    // emits `changedSignal`
        const char* changedSignal = nullptr;
    };
    struct Sources {
        std::function<int()> pendingSyncCount;  // SyncReminderManager's unless given
        ClockSource clock;
        std::function<void()> openSyncDialog;
    };

    WarningBannersSection(EdgeInsets padding, double spacing, Sources sources,
                          double syncBannerRadius = 10, QWidget* parent = nullptr);

    static std::vector<WarningBannerKind> visibleBanners(int pendingSyncCount,
                                                         std::optional<bool> clockOutOfSync,
                                                         bool clockEnabled,
                                                         const std::optional<
                                                             SemInvoiceWarningLowBalanceBannerManager::Notice>& notice);
    const std::vector<WarningBannerKind>& shown() const { return shown_; }

public slots:
    void rebuild();

private:
    EdgeInsets padding_;
    double spacing_;
    double radius_;
    Sources sources_;
    QVBoxLayout* column_ = nullptr;
    std::vector<WarningBannerKind> shown_;
};
