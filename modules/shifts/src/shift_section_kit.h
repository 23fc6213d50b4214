#pragma once

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

#include "common/composite/section_header.h"
#include "shifts/fund_figures.h"

// The rows the shift report sections share: a caption, label/value rows on white, and the
// colour of a difference.
namespace ShiftSectionKit {

inline QWidget* caption(const QString& title) {
    SectionHeader::Fields fields;
    fields.title = title;
    return new SectionHeader(fields);
}

// A white body the section's rows go in.
inline QVBoxLayout* body(QVBoxLayout* section) {
    auto* white = new QWidget;
    white->setObjectName(QStringLiteral("sectionBody"));
    white->setAutoFillBackground(true);
    QPalette palette = white->palette();
    palette.setColor(QPalette::Window, Qt::white);
    white->setPalette(palette);
    auto* rows = new QVBoxLayout(white);
    rows->setContentsMargins(16, 4, 16, 4);
    section->addWidget(white);
    return rows;
}

inline QLabel* label(const QString& text, int weight = 400, std::optional<QColor> color = {}) {
    auto* out = new QLabel(text);
    QString style = QStringLiteral("font-weight: %1;").arg(weight);
    if (color) style += QStringLiteral(" color: %1;").arg(color->name(QColor::HexRgb));
    out->setStyleSheet(style);
    return out;
}

// A label on the left and its value right-aligned; `name` lets the owner find the value.
inline QLabel* valueRow(QVBoxLayout* rows, QWidget* left, const QString& value,
                        const QString& name = {}, int weight = 400,
                        std::optional<QColor> color = {}) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 6, 0, 6);
    line->addWidget(left, 1);
    QLabel* right = label(value, weight, color);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!name.isEmpty()) right->setObjectName(name);
    line->addWidget(right);
    rows->addLayout(line);
    return right;
}

inline QColor differenceColor(std::optional<double> difference, QColor none) {
    switch (FundFigures::tone(difference)) {
    case FundDifferenceTone::none: return none;
    case FundDifferenceTone::matched: return QColor(0xFF109A47);
    case FundDifferenceTone::surplus: return QColor(0xFF448EF6);
    case FundDifferenceTone::shortfall: return QColor(0xFFE02020);
    }
    return none;
}

}  // namespace ShiftSectionKit
