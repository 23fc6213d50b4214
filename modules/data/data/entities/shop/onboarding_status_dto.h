#pragma once

#include <QList>
#include <QString>

#include <utility>

#include "common/json.h"

// The shop's progress through the first-run setup steps: step key -> done, in the order the
// server lists them. Every listed step is required.
struct OnboardingStatusDto {
    using Steps = QList<std::pair<QString, bool>>;
    Steps steps;

    // "product_category", "payment_method", "linking_einvoice", none done.
    static OnboardingStatusDto initial();
    // Steps from "steps"; empty when it is no object of text keys and bool values.
    static OnboardingStatusDto fromJson(const Json& map);
    Json toJson() const;
    OnboardingStatusDto copyWith(Steps newSteps) const { return {std::move(newSteps)}; }

    int stepsLength() const { return int(steps.size()); }
    int currentStep() const;
    // True when every listed step is done (also when none is listed).
    bool isCompleted() const { return currentStep() == stepsLength(); }

    bool operator==(const OnboardingStatusDto&) const = default;
};
