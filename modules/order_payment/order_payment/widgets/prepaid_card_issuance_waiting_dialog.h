#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"
#include "network/models/prepaid_card_issuance_status.h"

namespace QCoro {
template <typename T>
class Task;
}
class CButton;
class Route;

// The modal wait for the prepaid cards the server issues for a paid order, so that their service
// tickets can be printed. The cards come by push or by the "Kiểm tra" status check; there is no
// timer. Leaving without the cards takes two steps, and neither the back action nor a tap beside
// the box closes it at once.
class PrepaidCardIssuanceWaitingDialog : public QWidget {
    Q_OBJECT
public:
    // One answer about an order's issuance; the cards are kept as the server sent them.
    struct Issuance {
        QString orderId;
        PrepaidCardIssuanceStatus status = PrepaidCardIssuanceStatus::unknown;
        std::optional<std::int64_t> expectedCardCount;
        std::optional<std::int64_t> issuedCardCount;
        QList<Json> cards;

        bool isCompletedWithCards() const {
            return !orderId.isEmpty() && status == PrepaidCardIssuanceStatus::completed &&
                   !cards.isEmpty();
        }
    };

    // Where the issuances come from: the push broker and the status check.
    struct Source {
        // Hands every pushed issuance to `onIssuance`; the answer cancels the subscription.
        std::function<std::function<void()>(std::function<void(const Issuance&)> onIssuance)>
            subscribe;
        // The issuance the broker kept for the order, taken out of its cache.
        std::function<std::optional<Issuance>(const QString& orderId)> take;
        std::function<void(const Issuance&)> markConsumed;
        std::function<void(const QString& orderId)> suppress;
        // The status check; none when the answer reads as nothing.
        std::function<QCoro::Task<std::optional<Issuance>>(QString orderId)> check;
        std::function<void(const QString&)> showToastError;
        std::function<void(const QString&)> logError;
    };

    // Opens the dialog over `context`'s navigator: the issued cards, or none when the cashier
    // left without them.
    static QCoro::Task<std::optional<QList<Json>>> show(QWidget* context, QString orderId,
                                                        Source source);

    PrepaidCardIssuanceWaitingDialog(QString orderId, Source source, QWidget* parent = nullptr);
    ~PrepaidCardIssuanceWaitingDialog() override;

    bool isChecking() const { return checking_; }
    bool isConfirmingLeave() const { return confirmLeave_; }
    bool isCompleted() const { return completed_; }
    bool hasLeft() const { return left_; }
    QString title() const;
    // The progress line, none when it is not shown.
    std::optional<QString> progressLine() const;
    CButton* firstButton() const { return first_; }
    CButton* secondButton() const { return second_; }

    // Takes the issuance the broker kept (run after the first frame).
    void takeCached();
    void completeFromIssuance(const Issuance& issuance);
    QCoro::Task<void> checkStatus();
    void requestContinue();
    void returnToWaiting();
    void leaveIssuanceFlow();
    // The back action or a tap on the dimmed background.
    void handleDismissRequest();

    // The outcome once closed: the cards, or none after leaving.
    std::function<void(std::optional<QList<Json>>)> onClosed;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();
    void cancelSubscription();
    void finish(std::optional<QList<Json>> cards);

    QString orderId_;
    Source source_;
    bool checking_ = false;
    bool confirmLeave_ = false;
    bool completed_ = false;
    bool left_ = false;
    std::optional<Issuance> latest_;
    std::function<void()> unsubscribe_;
    QWidget* box_ = nullptr;
    CButton* first_ = nullptr;
    CButton* second_ = nullptr;
};
