#pragma once

#include <QWidget>

#include "manage_device/add_device_bloc.h"

class QCheckBox;
class QFormLayout;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The page of "/add_device_page": registers a new shop device or edits a stored one. Closes with
// the saved device once the save went through; otherwise stays open with what was entered.
class AddDevicePage : public QWidget {
    Q_OBJECT
public:
    explicit AddDevicePage(AddDeviceArgs args, QWidget* parent = nullptr);
    AddDevicePage(AddDeviceArgs args, AddDeviceEnvironment environment, QWidget* parent = nullptr);
    ~AddDevicePage() override;

    AddDeviceBloc* bloc() const { return bloc_; }
    QString title() const { return title_; }
    QWidget* section(const QString& name) const;
    QComboBox* combo(const QString& name) const;
    QLineEdit* nameField() const { return name_; }
    QPushButton* saveButton() const { return save_; }

private:
    void render(const AddDeviceState& state);
    void rebuildAssets(const AddDeviceState& state);

    AddDeviceArgs args_;
    AddDeviceBloc* bloc_ = nullptr;
    QString title_;
    QLineEdit* name_ = nullptr;
    QPushButton* save_ = nullptr;
    QWidget* codeRow_ = nullptr;
    QFormLayout* infoRows_ = nullptr;
    QFormLayout* autoRows_ = nullptr;
    QWidget* periodRow_ = nullptr;
    QVBoxLayout* assetRows_ = nullptr;
    QVBoxLayout* areaRows_ = nullptr;
    QList<QCheckBox*> assetSwitches_;
    QList<QCheckBox*> areaChecks_;
    bool closing_ = false;
};
