#pragma once

#include <QWidget>

#include <optional>

#include "initializer/route_description.h"
#include "mpos_integration/mpos_integration_bloc.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

struct MPosIntegrationPageArgs {};
Q_DECLARE_METATYPE(MPosIntegrationPageArgs)

// The page of "/mpos_integration_page": the merchant registration form. A successful submit opens
// the code page; confirming the code closes both and returns to the page that opened this one.
class MPosIntegrationPage : public QWidget {
    Q_OBJECT
public:
    explicit MPosIntegrationPage(QWidget* parent = nullptr);
    MPosIntegrationPage(MPosIntegrationEnvironment environment, ShopBranch branch, QWidget* parent = nullptr);
    ~MPosIntegrationPage() override;

    MPosIntegrationBloc* bloc() const { return bloc_; }
    // The field with this object name ("accountHolder", "accountNumber", ...).
    QLineEdit* field(const QString& name) const;
    QComboBox* picker(const QString& name) const;
    QCheckBox* termsBox() const { return terms_; }
    QPushButton* submitButton() const { return submit_; }
    // Checks every shown field, marking the wrong ones; true when all pass.
    bool validateFields();
    void submit();
    // Opens the code page for a registered setting.
    void openOtp(std::int64_t settingId);

private:
    void render(const MPosIntegrationState& state);
    void syncForm();

    MPosIntegrationBloc* bloc_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QLabel* error_ = nullptr;
    QCheckBox* terms_ = nullptr;
    QPushButton* submit_ = nullptr;
    QFormLayout* formRows_ = nullptr;
    QWidget* bankBranchRow_ = nullptr;
    QWidget* businessRow_ = nullptr;
};

class MPosIntegrationRoutes {
public:
    static constexpr const char* kMposIntegration = "/mpos_integration_page";
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
