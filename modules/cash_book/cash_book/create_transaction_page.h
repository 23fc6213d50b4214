#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "cash_book/create_transaction_bloc.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The amount keypad: twenty keys in five rows; "OK" is the caller's to handle.
class CalculatorKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorKeyboard(std::function<void(cash_book::Button)> onKey, QWidget* parent = nullptr);
    QPushButton* key(cash_book::Button button) const;

private:
    QList<QPair<cash_book::Button, QPushButton*>> keys_;
};

// The receiver list of a recipient group with its search (300 ms after the last key, any case).
class SelectReceiverDialog : public QWidget {
    Q_OBJECT
public:
    SelectReceiverDialog(QList<SelectModel> receivers, std::function<void(const SelectModel&)> onSelect,
                         QWidget* parent = nullptr);
    QStringList shownTitles() const;
    void filter(const QString& text);
    void select(int row);

private:
    QList<SelectModel> receivers_;
    QList<SelectModel> shown_;
    std::function<void(const SelectModel&)> onSelect_;
    class QListWidget* list_ = nullptr;
};

// "/create_transaction": the voucher editor. Closes with the saved TransactionDto after a save,
// true after a cancel or a transfer confirmation, nothing on back.
class CreateTransactionPage : public QWidget {
    Q_OBJECT
public:
    explicit CreateTransactionPage(CreateTransactionArgs args,
                                   std::optional<CreateTransactionEnvironment> env = std::nullopt,
                                   QWidget* parent = nullptr);
    ~CreateTransactionPage() override;

    CreateTransactionBloc* bloc() const { return bloc_; }
    QString title() const;
    // The footer's actions as shown, left to right.
    QStringList footerLabels() const;
    bool printShown() const;
    bool editShown() const;
    bool keypadShown() const;
    void openKeypad();
    void pressKey(cash_book::Button button);
    // Taps a footer action by its label; false when it is not shown.
    bool tapFooter(const QString& label);
    void showAllFields();
    // Called when the page closes with a result; pops the navigator by default.
    std::function<void(const QVariant&)> onClose;

private:
    void render(const CreateTransactionState& state);
    void rebuildFooter(const CreateTransactionState& state);
    void close(const QVariant& result);
    void save(bool approve);
    void tapReceiver();
    void cancelVoucher();
    bool editable(const CreateTransactionState& state) const;

    CreateTransactionBloc* bloc_ = nullptr;
    CreateTransactionArgs args_;
    bool isCreated_ = false;
    bool isApprovedVoucher_ = false;
    bool showAllFields_ = false;
    bool closed_ = false;
    QLabel* title_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* amount_ = nullptr;
    QLabel* debt_ = nullptr;
    QLineEdit* code_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* fund_ = nullptr;
    QComboBox* receiveFund_ = nullptr;
    QLabel* receiveFundLabel_ = nullptr;
    QDateEdit* receiveDate_ = nullptr;
    QLabel* receiveDateLabel_ = nullptr;
    QComboBox* group_ = nullptr;
    QLabel* groupLabel_ = nullptr;
    QPushButton* receiver_ = nullptr;
    QLabel* receiverLabel_ = nullptr;
    QCheckBox* accounting_ = nullptr;
    QDateEdit* accountingDate_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QPushButton* attach_ = nullptr;
    QLabel* images_ = nullptr;
    QPushButton* more_ = nullptr;
    QWidget* details_ = nullptr;
    QWidget* categoryRow_ = nullptr;
    CalculatorKeyboard* keypad_ = nullptr;
    QHBoxLayout* footer_ = nullptr;
    QList<QPushButton*> footerButtons_;
    bool rendering_ = false;
};
