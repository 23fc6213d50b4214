#include "common/controls/text/c_html_text.h"

#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/text_style.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>

#include <cmath>

CHtmlText::CHtmlText(const QString& content, std::function<void(const QUrl&)> onTapUrl,
                     QWidget* parent)
    : QTextBrowser(parent), onTapUrl_(std::move(onTapUrl)) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setSearchPaths({});
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    document()->setDocumentMargin(0);
    document()->setDefaultFont(CTextStyle::body().font());
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, AppColors::current().text);
    setPalette(pal);
    viewport()->setAutoFillBackground(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (onTapUrl_) {
            const auto cb = onTapUrl_;
            cb(url);
        }
    });
    setContent(content);
}

void CHtmlText::setContent(const QString& content) {
    setHtml(content);
    updateGeometry();
}

QVariant CHtmlText::loadResource(int type, const QUrl& name) {
    // Only what the page carries in itself.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0 ||
        type != QTextDocument::ImageResource) {
        return QVariant();
    }
    // "data:image/png;base64,…": a picture of at most 4 MB written into the page.
    const QString text = name.toString(QUrl::FullyEncoded);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) return QVariant();
    const QString head = text.mid(5, comma - 5).toLower();
    if (!head.startsWith(QLatin1String("image/")) || !head.endsWith(QLatin1String(";base64"))) {
        return QVariant();
    }
    const QByteArray payload = QByteArray::fromPercentEncoding(text.mid(comma + 1).toLatin1());
    if (payload.size() > 6 * 1024 * 1024) return QVariant();
    const QImage image = QImage::fromData(QByteArray::fromBase64(payload));
    if (image.isNull()) return QVariant();
    return image;
}

int CHtmlText::heightForWidth(int width) const {
    QTextDocument* doc = document();
    const qreal before = doc->textWidth();
    doc->setTextWidth(width);
    const int h = int(std::ceil(doc->size().height()));
    doc->setTextWidth(before);
    return h;
}

QSize CHtmlText::sizeHint() const {
    const int w = width() > 0 ? width() : 300;
    return QSize(w, heightForWidth(w));
}
