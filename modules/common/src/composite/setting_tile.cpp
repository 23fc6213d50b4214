#include "common/composite/setting_tile.h"

#include "common/controls/text/c_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QWidget* settingDivider(double indent, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* box = new QHBoxLayout(holder);
    box->setContentsMargins(int(indent), 0, int(indent), 0);
    auto* line = new QWidget(holder);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#EBEBEB;"));
    box->addWidget(line);
    return holder;
}
}  // namespace

SettingTile::SettingTile(Fields fields, QWidget* parent) : QWidget(parent), tile_(std::move(fields)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (tile_.topDivider) {
        topLine_ = settingDivider(tile_.padding.left, this);
        column->addWidget(topLine_);
    }
    auto* body = new QWidget(this);
    row_ = new QHBoxLayout(body);
    const EdgeInsets& p = tile_.padding;
    row_->setContentsMargins(int(p.left), int(p.top), int(p.right), int(p.bottom));
    row_->setSpacing(0);
    auto* titleBox = new QWidget(body);
    auto* tb = new QVBoxLayout(titleBox);
    const EdgeInsets& tp = tile_.titlePadding;
    tb->setContentsMargins(int(tp.left), int(tp.top), int(tp.right), int(tp.bottom));
    if (tile_.title) {
        CTextOptions o;
        o.color = tile_.titleColor;
        o.maxLines = CText::kNoLimit;
        titlePlace_ = CText::body(*tile_.title, o);
    } else if (tile_.titleWidget) {
        titlePlace_ = tile_.titleWidget;
    }
    if (titlePlace_) tb->addWidget(titlePlace_);
    row_->addWidget(titleBox, 1, tile_.crossAxisAlignment);
    if (tile_.trailing) row_->addWidget(tile_.trailing, 0, tile_.crossAxisAlignment);
    column->addWidget(body);
    if (tile_.bottomDivider) {
        bottomLine_ = settingDivider(tile_.padding.left, this);
        column->addWidget(bottomLine_);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QString SettingTile::activityTarget(const char* className) const {
    return QString::fromLatin1(className) + u' ' +
           (tile_.title ? *tile_.title : QStringLiteral("null"));
}
