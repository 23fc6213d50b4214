#include "fnb/fnb_home_bloc.h"

#include <QDateTime>

FnbHomeBloc::FnbHomeBloc(SaveOnboarding save, User user, OnboardingStatusDto status,
                         ShopBranch branch, QObject* parent)
    : Bloc<FnbHomeState>({std::move(user), std::move(status), false, std::move(branch)}, parent),
      save_(std::move(save)) {
    on<OnUpdateUser>(&FnbHomeBloc::onUpdateUser);
    on<OnUpdateOnboardingStep>(&FnbHomeBloc::onUpdateOnboardingStep);
    on<OnCloseSetupProgress>(&FnbHomeBloc::onCloseSetupProgress);
}

void FnbHomeBloc::onUpdateUser(const OnUpdateUser& e, Emitter<FnbHomeState>& emitter) {
    FnbHomeState next = state();
    next.user = e.user;
    next.rebuildSetupProgress = false;
    emitter(std::move(next));
}

void FnbHomeBloc::onUpdateOnboardingStep(const OnUpdateOnboardingStep& e,
                                         Emitter<FnbHomeState>& emitter) {
    OnboardingStatusDto::Steps steps = state().onboardingStatus.steps;
    const QString key = stepKey(e.step);
    bool found = false;
    for (auto& [k, done] : steps) {
        if (k == key) done = found = true;
    }
    if (!found) steps.append({key, true});
    emitSteps(std::move(steps), emitter);
}

void FnbHomeBloc::onCloseSetupProgress(const OnCloseSetupProgress&, Emitter<FnbHomeState>& emitter) {
    emitSteps({{stepKey(OnboardingStep::productCategory), true},
               {stepKey(OnboardingStep::paymentMethod), true},
               {stepKey(OnboardingStep::linkingEinvoice), true}},
              emitter);
}

void FnbHomeBloc::emitSteps(OnboardingStatusDto::Steps steps, Emitter<FnbHomeState>& emitter) {
    FnbHomeState next = state();
    next.onboardingStatus = next.onboardingStatus.copyWith(std::move(steps));
    next.rebuildSetupProgress = true;
    if (save_) save_(next.onboardingStatus);
    emitter(std::move(next));
}

QString FnbHomeBloc::stepKey(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::productCategory: return QStringLiteral("product_category");
    case OnboardingStep::paymentMethod: return QStringLiteral("payment_method");
    default: return QStringLiteral("linking_einvoice");
    }
}

bool FnbHomeBloc::showsSetupProgress(const OnboardingStatusDto& status, const ShopBranch& branch) {
    if (status.isCompleted() && !status.steps.isEmpty()) return false;
    const QDateTime registered =
        QDateTime::fromString(branch.regdate.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDate day = registered.isValid() ? registered.date()
                                           : QDate::fromString(branch.regdate.left(10), Qt::ISODate);
    return !(day.isValid() && day < QDate(2025, 12, 15));
}
