#include "common/composite/c_service_subject_info.h"

#include "common/controls/text/c_text.h"

#include <QStringList>
#include <QVBoxLayout>

QString CServiceSubjectInfo::text(const ServiceSubjectInfo& info) {
    QStringList parts;
    for (const ServiceSubjectValue& v : info.values) {
        if (v.value.isEmpty()) continue;
        parts << (v.key.isEmpty() ? v.value : v.key + QStringLiteral(" - ") + v.value);
    }
    const QString joined = parts.join(QStringLiteral(", "));
    if (joined.isEmpty()) return {};
    const QString title = info.title.value_or(QString());
    return title.isEmpty() ? joined : title + QStringLiteral(": ") + joined;
}

CServiceSubjectInfo::CServiceSubjectInfo(const ServiceSubjectInfo& info, double fontSize,
                                         std::optional<EdgeInsets> padding, QWidget* parent)
    : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    const QString line = text(info);
    if (line.isEmpty()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    if (padding) {
        box->setContentsMargins(int(padding->left), int(padding->top), int(padding->right),
                                int(padding->bottom));
    }
    CTextOptions o;
    o.fontSize = fontSize;
    o.color = QColor(0xFF8E8E93);
    o.maxLines = 1;
    o.softWrap = false;
    o.overflow = TextOverflow::ellipsis;
    label_ = CText::body(line, o);
    box->addWidget(label_);
}

CServiceSubjectInfo* CServiceSubjectInfo::compact(const ServiceSubjectInfo& info, QWidget* parent) {
    return new CServiceSubjectInfo(info, 12, std::nullopt, parent);
}
