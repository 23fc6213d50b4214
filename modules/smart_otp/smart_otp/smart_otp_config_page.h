#pragma once

#include <QWidget>

#include <map>
#include <memory>

#include "data/entities/shop/smart_otp_setting_dto.h"

class CButton;
class CSwitch;
class QVBoxLayout;

namespace QCoro {
template <typename T>
class Task;
}

// "/smart_otp_config_page": the manager turns one-time codes on or off, picks the code period
// and the actions that take a code. Only users granted the basic-information permission may
// change them: the page checks it itself.
class SmartOtpConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit SmartOtpConfigPage(QWidget* parent = nullptr);
    ~SmartOtpConfigPage() override;

    bool refused() const { return refused_; }
    bool isLoading() const { return loading_; }
    bool isSaving() const { return saving_; }
    bool enabled() const { return enabled_; }
    int period() const { return period_; }
    bool actionSwitch(SmartOtpAction action) const;

    void setEnabledValue(bool enabled);
    void setPeriod(int period);
    void setActionSwitch(SmartOtpAction action, bool on);
    // The update button.
    void submit();
    // The settings the page would save now.
    SmartOtpSettingDto edited() const;

private:
    QCoro::Task<void> loadConfig();
    QCoro::Task<void> onSubmit();
    void rebuild();

    bool refused_ = false;
    bool loading_ = true;
    bool saving_ = false;
    bool enabled_ = true;
    int period_ = 60;
    std::map<SmartOtpAction, bool> switches_;
    QVBoxLayout* column_ = nullptr;
    QWidget* cards_ = nullptr;
    CButton* update_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
