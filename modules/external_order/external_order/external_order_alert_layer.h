#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class ExternalOrderNotificationBloc;
class QLabel;
class QPushButton;
struct ExternalOrderNotification;

// The layer of the online-order alert: a child of the window of its own, above the pages, apart
// from the toast stack, so that clearing the toasts never takes the alert with them. It lets
// every input through except on the alert's panel.
class ExternalOrderAlertLayer : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const ExternalOrderNotification&)> accept;
        std::function<void(const ExternalOrderNotification&)> reject;
        std::function<void(const ExternalOrderNotification&)> ignore;
        std::function<void(const ExternalOrderNotification&)> openDetail;
        std::function<void(const ExternalOrderNotification&)> printKitchen;
        std::function<void(const ExternalOrderNotification&)> pay;
        // What decides the button row (none: a plain alert with close, reject and accept).
        std::function<bool(const ExternalOrderNotification&)> isCandidate;
        std::function<bool(const ExternalOrderNotification&)> actsOnSomething;
    };

    // The window's layer, made on first use.
    static ExternalOrderAlertLayer* of(QWidget* window);

    void showPopup(ExternalOrderNotificationBloc* bloc, Actions actions);
    void removePopup();
    QWidget* panel() const { return panel_; }
    // Folds the panel to its side tab, or opens it again.
    void setHidden(bool hidden);
    bool isFolded() const { return folded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ExternalOrderAlertLayer(QWidget* window);
    void rebuild();
    void place();

    QPointer<ExternalOrderNotificationBloc> bloc_;
    Actions actions_;
    QWidget* panel_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* kind_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* reject_ = nullptr;
    QPushButton* ignore_ = nullptr;
    QPushButton* detail_ = nullptr;
    QPushButton* printKitchen_ = nullptr;
    QPushButton* pay_ = nullptr;
    QPushButton* fold_ = nullptr;
    bool folded_ = false;
};
