#pragma once

#include "common/controls/layout/edge_insets.h"
#include "common/models/service_subject_info.h"

#include <QWidget>

#include <optional>

class CText;

// The grey line under a service order line naming whom or what it is for ("Title: A - a, b").
// Takes no room at all when no subject field is filled in.
class CServiceSubjectInfo : public QWidget {
    Q_OBJECT
public:
    CServiceSubjectInfo(const ServiceSubjectInfo& info, double fontSize = 14,
                        std::optional<EdgeInsets> padding = std::nullopt, QWidget* parent = nullptr);
    static CServiceSubjectInfo* compact(const ServiceSubjectInfo& info, QWidget* parent = nullptr);

    // The shown line; empty when nothing is filled in.
    static QString text(const ServiceSubjectInfo& info);
    CText* label() const { return label_; }

private:
    CText* label_ = nullptr;
};
