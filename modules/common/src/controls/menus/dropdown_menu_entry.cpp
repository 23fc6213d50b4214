#include "common/controls/menus/dropdown_menu_entry.h"

#include "common/controls/layout/spacing_layout.h"
#include "common/controls/text/c_text.h"

#include <QHBoxLayout>

CDropdownMenuEntry::CDropdownMenuEntry(bool expanded, const QString& text,
                                       CDropdownMenuEntryArgs args, QWidget* parent)
    : QWidget(parent), expanded_(expanded), text_(text), args_(std::move(args)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    label_ =
        CText::body(text, {.color = QColor::fromRgba(args_.secondary ? 0xFF686868 : 0xFF0A0A0A),
                           .maxLines = 2,
                           .overflow = TextOverflow::ellipsis});
    row->addWidget(new ExpandedOrFlexible(label_, expanded_), expanded_ ? 1 : 0);
    if (!expanded_) row->addStretch(1);
}
