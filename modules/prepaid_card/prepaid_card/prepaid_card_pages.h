#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/customer/customer_points.h"
#include "prepaid_card/prepaid_card_routes.h"

namespace QCoro {
template <typename T>
class Task;
}

class QGridLayout;
class QLabel;
class QPushButton;
class QComboBox;
class QLineEdit;
class QHBoxLayout;
class QVBoxLayout;
class TopUpBloc;
class RefundBloc;
struct TopUpEnvironment;
struct RefundEnvironment;

// The prepaid-card menu: one tile per PrepaidCardTile, each checking its permission first.
class PrepaidCardPage : public QWidget {
    Q_OBJECT
public:
    explicit PrepaidCardPage(QWidget* parent = nullptr);
    // The tile's action: refused with the permission toast, otherwise its route is pushed.
    void openTile(int index);
};

// The card summary shown by the top-up and refund pages.
class PrepaidCardInfoView : public QWidget {
    Q_OBJECT
public:
    explicit PrepaidCardInfoView(QWidget* parent = nullptr);
    void setCard(const std::optional<PrepaidCard>& card);

private:
    std::optional<PrepaidCard> card_;
    QLabel* balance_ = nullptr;
    QLabel* rows_ = nullptr;
    QPushButton* history_ = nullptr;
};

// The top-up page, or the balance view with a way to refund the card shown.
class TopUpPage : public QWidget {
    Q_OBJECT
public:
    explicit TopUpPage(TopUpPageArgs args, QWidget* parent = nullptr);
    TopUpPage(TopUpPageArgs args, TopUpEnvironment env, QWidget* parent = nullptr);
    ~TopUpPage() override;

    TopUpBloc* bloc() const;
    QPushButton* mainButton() const { return button_; }

private:
    void build();
    void render();
    void onMainButton();
    void searchCustomer();

    TopUpPageArgs args_;
    QPointer<TopUpBloc> bloc_;
    PrepaidCardInfoView* card_ = nullptr;
    QWidget* products_ = nullptr;
    QHBoxLayout* productRow_ = nullptr;
    QWidget* funds_ = nullptr;
    QHBoxLayout* fundRow_ = nullptr;
    QLabel* amounts_ = nullptr;
    QLabel* pendingNotice_ = nullptr;
    QPushButton* button_ = nullptr;
    QLineEdit* scan_ = nullptr;
};

// The refund of a card's whole balance.
class RefundPage : public QWidget {
    Q_OBJECT
public:
    explicit RefundPage(RefundPageArgs args, QWidget* parent = nullptr);
    RefundPage(RefundPageArgs args, RefundEnvironment env, QWidget* parent = nullptr);
    ~RefundPage() override;

    RefundBloc* bloc() const;
    QPushButton* refundButton() const { return button_; }

private:
    void build();
    void render();

    RefundPageArgs args_;
    QPointer<RefundBloc> bloc_;
    PrepaidCardInfoView* card_ = nullptr;
    QComboBox* funds_ = nullptr;
    QComboBox* generation_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* note_ = nullptr;
    QLineEdit* scan_ = nullptr;
    QPushButton* button_ = nullptr;
};

class QListWidget;
class QCheckBox;
class IssueCardBloc;

// A customer's cards, found by a scan or the customer search, grouped by kind.
class PrepaidCardInfoPage : public QWidget {
    Q_OBJECT
public:
    using Lookup = std::function<QCoro::Task<std::optional<CustomerPrepaidCards>>(QString code, QString userName)>;
    explicit PrepaidCardInfoPage(QWidget* parent = nullptr);
    PrepaidCardInfoPage(Lookup lookup, QWidget* parent = nullptr);

    // Loads the cards of the customer of a card code or user name; refused when both are empty.
    QCoro::Task<void> load(QString code, QString customerUserName);
    const std::optional<CustomerPrepaidCards>& cards() const { return cards_; }
    // The cards shown: a family wallet's all, else money and meal cards, else all.
    static QList<PrepaidCard> shownCards(const CustomerPrepaidCards& wallet);
    // Columns of the card grid on a tablet for a content width: 2 to 3.
    static int columnsFor(int contentWidth);

private:
    void render();

    Lookup lookup_;
    std::optional<CustomerPrepaidCards> cards_;
    QLabel* body_ = nullptr;
    QLineEdit* scan_ = nullptr;
};

// The money movements of one card, customer or family wallet, with receipt reprints.
class PrepaidCardHistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit PrepaidCardHistoryPage(PrepaidCardHistoryPageArgs args, QWidget* parent = nullptr);

private:
    QCoro::Task<void> loadPage(bool refresh);
    void open(int row);

    PrepaidCardHistoryPageArgs args_;
    QList<CustomerHistoryUsedDto> entries_;
    int page_ = 0;
    bool full_ = false;
    bool loading_ = false;
    QListWidget* list_ = nullptr;
    QPushButton* more_ = nullptr;
};

// The card issuing form.
class IssueCardPage : public QWidget {
    Q_OBJECT
public:
    explicit IssueCardPage(QWidget* parent = nullptr);
    ~IssueCardPage() override;
    IssueCardBloc* bloc() const;

private:
    void render();
    QPointer<IssueCardBloc> bloc_;
    QComboBox* products_ = nullptr;
    QComboBox* method_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QCheckBox* autoLogin_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* random_ = nullptr;
    QCheckBox* autoCard_ = nullptr;
    QCheckBox* revenue_ = nullptr;
    QComboBox* funds_ = nullptr;
    QListWidget* customers_ = nullptr;
    QPushButton* addCustomers_ = nullptr;
};
