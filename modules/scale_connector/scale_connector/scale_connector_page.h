#pragma once

#include <QDialog>
#include <QWidget>

#include <memory>
#include <optional>

#include "initializer/route_description.h"
#include "scale_connector/scale_connector.h"
#include "scale_connector/scale_connector_bloc.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedLayout;

// The test weighing: connects its own connector to the saved scale and shows the latest weight
// until closed. A tap outside does not close it; its button disconnects and closes.
class ScaleTestDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScaleTestDialog(ScaleConnectorEnvironment environment = ScaleConnectorEnvironment::standard(),
                             QWidget* parent = nullptr);
    ~ScaleTestDialog() override;

    QCoro::Task<void> start();
    QString weightText() const;
    ScaleConnector* connector() const { return connector_; }
    void closeTest();

private:
    void showWeight(double weight);
    ScaleConnector* connector_ = nullptr;
    QLabel* weight_ = nullptr;
};

// The page of "/scale-connector": the attached device and the serial speed of the shop's scale,
// saved as the shop option, and the test weighing over what was saved.
class ScaleConnectorPage : public QWidget {
    Q_OBJECT
public:
    explicit ScaleConnectorPage(QWidget* parent = nullptr);
    ScaleConnectorPage(ScaleSettingsEnvironment environment, std::function<ScaleConnectorEnvironment()> testEnvironment,
                       QWidget* parent = nullptr);
    ~ScaleConnectorPage() override;

    ScaleConnectorBloc* bloc() const { return bloc_; }
    QComboBox* deviceBox() const { return devices_; }
    QPushButton* testButton() const { return test_; }
    QPushButton* speedButton() const { return speed_; }
    // Opens the test weighing over the saved setting; the dialog is returned for the caller's view.
    ScaleTestDialog* openTest();

private:
    void render(const ScaleConnectorState& state);
    void editSpeed();

    ScaleConnectorBloc* bloc_ = nullptr;
    std::function<ScaleConnectorEnvironment()> testEnvironment_;
    QStackedLayout* stack_ = nullptr;
    QComboBox* devices_ = nullptr;
    QPushButton* speed_ = nullptr;
    QPushButton* test_ = nullptr;
};

class ScaleConnectorRoutes {
public:
    static constexpr const char* kScaleConnector = "/scale-connector";
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
