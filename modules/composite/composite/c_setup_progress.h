#pragma once

#include "data/entities/shop/onboarding_status_dto.h"

#include <QWidget>

#include <functional>

class QLabel;

// The home screen's first-run card: how far the shop's setup has come, with a pill inviting to
// start or go on. A tap anywhere on it calls onTap; its close mark calls onClose.
class CSetupProgress : public QWidget {
    Q_OBJECT
public:
    CSetupProgress(const OnboardingStatusDto& status, std::function<void()> onClose,
                   std::function<void()> onTap, QWidget* parent = nullptr);

    double progress() const { return progress_; }
    QString pillText() const;
    QString messageText() const;
    void tap();
    void close();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onClose_;
    std::function<void()> onTap_;
    double progress_ = 0;
    QLabel* message_;
    QLabel* pill_;
};
