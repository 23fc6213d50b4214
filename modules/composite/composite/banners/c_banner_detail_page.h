#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class CButton;

// What the detail page shows of a marketing banner.
struct CBannerDetailPageArgs {
    QString title;
    QString description;  // HTML
    QString buttonName;
    QString secondaryUrl;
};

// The detail of one marketing banner: its HTML description and, with a button name, an action
// that leads into a setup flow. A banner's link comes from the server; it reaches the link
// handler only when it names one of the application's own link kinds, bare ("integration-bidv")
// or of the application's scheme. Anything else (a web address, another scheme) does nothing.
class CBannerDetailPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRouteName = "/banner/detail";
    using OpenLink = std::function<void(const QUrl& link)>;

    // `openLink` is AppLinkHelper's unless given.
    explicit CBannerDetailPage(CBannerDetailPageArgs args, OpenLink openLink = {},
                               QWidget* parent = nullptr);

    // The link for the button: the secondary link with "is_create" set to "true"; none when the
    // link is not one of the application's own.
    static std::optional<QUrl> registrationLink(const QString& secondaryUrl);
    // The link for the account line: the secondary link unchanged, on the same terms.
    static std::optional<QUrl> ownLink(const QString& secondaryUrl);
    // "MPos" or "Bidv" when the whole link is the word of that integration; else none.
    static std::optional<QString> accountLineName(const QString& secondaryUrl);

    CButton* actionButton() const { return button_; }
    QWidget* accountLine() const { return accountLine_; }
    void tapAction();
    void tapAccountLine();

private:
    CBannerDetailPageArgs args_;
    OpenLink openLink_;
    CButton* button_ = nullptr;
    QWidget* accountLine_ = nullptr;
};

Q_DECLARE_METATYPE(CBannerDetailPageArgs)
