#include "common/controls/fields/suggestion_tile.h"

#include "common/controls/images/c_icon.h"
#include "common/controls/text/c_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace {
constexpr char32_t kSuggestionPinGlyph = 0xe55f;  // the location pin
}  // namespace

SuggestionTile::SuggestionTile(const QString& text, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), text_(text), onTap_(std::move(onTap)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    row->addWidget(
        new CIcon(CIconSpec::glyph(kSuggestionPinGlyph, 24, QColor::fromRgba(0xFF979797))), 0,
        Qt::AlignTop);
    row->addWidget(CText::body(text, {.maxLines = CText::kNoLimit}), 1);
}

void SuggestionTile::mouseReleaseEvent(QMouseEvent* event) {
    if (!onTap_ || !rect().contains(event->position().toPoint())) return;
    const auto cb = onTap_;
    cb();
}
