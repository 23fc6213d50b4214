#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

// Server HTML (news, banner and notification bodies): the one place the kit reads markup. Links
// are never followed by the view itself: a tapped link goes to onTapUrl. Nothing is loaded from
// this machine or the program's resources (no "file:" or "qrc:" pictures or style sheets) and
// nothing from the network; only pictures written into the page ("data:") show.
class CHtmlText : public QTextBrowser {
    Q_OBJECT

public:
    explicit CHtmlText(const QString& content, std::function<void(const QUrl&)> onTapUrl = {},
                       QWidget* parent = nullptr);

    void setContent(const QString& content);
    QVariant loadResource(int type, const QUrl& name) override;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    std::function<void(const QUrl&)> onTapUrl_;
};
