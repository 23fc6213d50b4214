#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class CButton;
class QVBoxLayout;

// The first settings a new shop is guided through, with the keys of the shop option
// "onboarding_status".
enum class OnboardingStep { productCategory, paymentMethod, linkingEinvoice };

namespace OnboardingSteps {
QString statusKey(OnboardingStep step);
QString name(OnboardingStep step);
}  // namespace OnboardingSteps

struct COnboardingPageArgs {
    std::vector<OnboardingStep> steps;
    QMap<QString, bool> status;
    std::function<void(OnboardingStep)> onTap;
};

// The checklist of setup steps. A tapped step hands control to the caller at once and shows its
// check half a second later (when the setup screen has opened); the page changes only its own
// copy of the status. "Hoàn thành" works once every listed step is done.
class COnboardingPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCheckDelayMs = 500;

    explicit COnboardingPage(COnboardingPageArgs args, QWidget* parent = nullptr);
    ~COnboardingPage() override;

    static void open(QWidget* context, COnboardingPageArgs args);

    bool isDone(OnboardingStep step) const;
    bool canComplete() const;
    CButton* completeButton() const { return complete_; }
    void tapStep(OnboardingStep step);
    void tapComplete();

private:
    void rebuild();
    void closePage();

    COnboardingPageArgs args_;
    QMap<QString, bool> status_;
    QVBoxLayout* list_ = nullptr;
    QVBoxLayout* footer_ = nullptr;
    CButton* complete_ = nullptr;
};
