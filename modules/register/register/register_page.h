#pragma once

#include <QWidget>

#include <memory>

class CButton;
class CForm;
class CTextButton;
class CTextFormField;
class QStackedLayout;
class RegisterBloc;
class RegisterView;

// The page of "/register": one view per registration step over RegisterBloc, which it creates
// when it opens (and sends OnInitRegisterPage) and closes when it goes.
class RegisterPage : public QWidget {
    Q_OBJECT
public:
    explicit RegisterPage(QWidget* parent = nullptr);
    RegisterPage(std::unique_ptr<RegisterBloc> bloc, QWidget* parent = nullptr);
    ~RegisterPage() override;

    RegisterBloc& bloc() const { return *bloc_; }
    std::weak_ptr<RegisterView> view() const { return view_; }
    // The form of the shown step; null on the completion step.
    CForm* form() const { return form_; }
    QWidget* stepView() const { return step_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showStep();
    QWidget* enterPhoneNumber();
    QWidget* verifyPhoneNumber();
    QWidget* registerInfo();
    QWidget* registerCompleted();
    QWidget* topRow(QWidget* parent, bool languageMenu);
    QWidget* column(QWidget* scrolling, QWidget* bottom);

    RegisterBloc* bloc_ = nullptr;
    std::shared_ptr<RegisterView> view_;
    QWidget* step_ = nullptr;
    CForm* form_ = nullptr;
    int shownStep_ = -1;
};
