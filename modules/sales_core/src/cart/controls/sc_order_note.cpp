#include "sales_core/cart/controls/sc_order_note.h"

#include <QHBoxLayout>
#include <QLabel>

#include "resources/s.h"
#include "sales_core/cart/controls/cart_colors.h"
#include "sales_core/cart/controls/sc_delete_button.h"

SCOrderNote::SCOrderNote(Settings settings, QWidget* parent) : QWidget(parent) {
    empty_ = !settings.note || settings.note->isEmpty();
    auto* layout = new QHBoxLayout(this);
    if (empty_) {
        layout->setContentsMargins(0, 0, 0, 0);
        setFixedHeight(0);
        hide();
        return;
    }
    layout->setContentsMargins(settings.contentInsets.value_or(QMargins(12, 12, 12, 12)));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, settings.backgroundColor.value_or(QColor(0xFF, 0xF3, 0xE0)));
    setPalette(pal);
    auto* text = new QLabel(S::current().note() + QStringLiteral(": ") + *settings.note, this);
    text->setObjectName(QStringLiteral("noteText"));
    text->setTextFormat(Qt::PlainText);
    QFont font = text->font();
    font.setPointSize(16);
    text->setFont(font);
    text->setMinimumWidth(0);
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(text, 1);
    if (settings.onDelete)
        layout->addWidget(new SCDeleteButton(CartColors::kRed, std::move(settings.onDelete), this));
}
