#pragma once

#include "common/bloc/bloc.h"
#include "data/entities/shop/onboarding_status_dto.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/user/user.h"

#include <functional>


// The edition home page's own state: the signed-in user for the app bar and the shop's
// first-run set-up progress.
struct FnbHomeState {
    User user;
    OnboardingStatusDto onboardingStatus;
    // True only in a state made by a set-up progress event: the progress card redraws on it.
    bool rebuildSetupProgress = false;
    ShopBranch branch;

    bool operator==(const FnbHomeState& o) const {
        return user.sameValues(o.user) && onboardingStatus == o.onboardingStatus &&
               rebuildSetupProgress == o.rebuildSetupProgress && branch == o.branch;
    }
};

struct OnUpdateUser {
    User user;
};
enum class OnboardingStep { productCategory, paymentMethod, linkingEinvoice };
struct OnUpdateOnboardingStep {
    OnboardingStep step = OnboardingStep::productCategory;
};
struct OnCloseSetupProgress {};

class FnbHomeBloc : public Bloc<FnbHomeState> {
    Q_OBJECT
public:
    // Saves the shop option "onboarding_status"; not awaited, its outcome ignored.
    using SaveOnboarding = std::function<void(const OnboardingStatusDto& status)>;
    FnbHomeBloc(SaveOnboarding save, User user, OnboardingStatusDto status, ShopBranch branch,
                QObject* parent = nullptr);

    static QString stepKey(OnboardingStep step);
    // Hidden when complete, or for a shop registered before 15 December 2025.
    static bool showsSetupProgress(const OnboardingStatusDto& status, const ShopBranch& branch);

private:
    void onUpdateUser(const OnUpdateUser& event, Emitter<FnbHomeState>& emitter);
    void onUpdateOnboardingStep(const OnUpdateOnboardingStep& event, Emitter<FnbHomeState>& emitter);
    void onCloseSetupProgress(const OnCloseSetupProgress& event, Emitter<FnbHomeState>& emitter);
    void emitSteps(OnboardingStatusDto::Steps steps, Emitter<FnbHomeState>& emitter);

    SaveOnboarding save_;
};
