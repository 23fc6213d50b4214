#include "return_order/record_page_kit.h"

#include <QScrollArea>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/buttons/c_button.h"
#include "common/utils/number_format_utils.h"

namespace RecordPageKit {

QVBoxLayout* scaffold(QWidget* page, const QString& title, QVBoxLayout** body,
                      std::vector<QWidget*> actions) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CAppBarFields bar;
    bar.title = title;
    auto* appBar = new CAppBar(bar, page);
    column->addWidget(appBar);
    if (!actions.empty()) {
        auto* strip = new QWidget(page);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(12, 4, 12, 4);
        row->addStretch();
        for (QWidget* action : actions) row->addWidget(action);
        column->addWidget(strip);
    }
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    *body = new QVBoxLayout(holder);
    (*body)->setContentsMargins(16, 8, 16, 8);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    return column;
}

QWidget* labelRow(const QString& label, const QString& value, bool strong, const QString& valueColor) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* left = new QLabel(label);
    left->setWordWrap(true);
    auto* right = new QLabel(value);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setWordWrap(true);
    QString style = strong ? QStringLiteral("font-weight: 500;") : QString();
    left->setStyleSheet(style);
    if (!valueColor.isEmpty()) style += QStringLiteral("color: %1;").arg(valueColor);
    right->setStyleSheet(style);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: 700; padding: 10px 0 4px 0;"));
    return label;
}

CButton* button(const QString& label, std::function<void()> onTap, bool filled) {
    CButtonArgs args;
    args.label = label;
    if (!filled) {
        args.backgroundColor = QColor(Qt::white);
        args.borderColor = QColor(0xFF, 0x8A, 0x00);
        args.labelColor = QColor(0xFF, 0x8A, 0x00);
    }
    return CButton::custom(std::move(onTap), args);
}

void clear(QLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        if (item->layout()) clear(item->layout());
        delete item;
    }
}

QString money(double value) {
    return NumberFormatUtils::format(value);
}

}  // namespace RecordPageKit
