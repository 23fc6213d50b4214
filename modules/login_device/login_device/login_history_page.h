#pragma once

#include <QWidget>

class LoginHistoryCubit;
class QVBoxLayout;

// "/login_history": the device codes this computer signed in with; a row closes the page with
// its code. Rows carry the codes on screen only: taps are recorded without them.
class LoginHistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginHistoryPage(LoginHistoryCubit* cubit = nullptr, QWidget* parent = nullptr);

    LoginHistoryCubit* cubit() const { return cubit_; }
    int rowCount() const;
    // The row's tap: closes the page with its code.
    void choose(int row);

private:
    void render();

    LoginHistoryCubit* cubit_;
    QVBoxLayout* list_ = nullptr;
};
