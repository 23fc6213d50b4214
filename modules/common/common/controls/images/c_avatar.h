#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class CImage;

struct CAvatarFields {
    std::optional<QString> url;  // absolute, or relative to the shop's picture host
    double size = 40;
    std::optional<QString> defaultImage;  // "assets/svg/person_circle.svg"
};

// The circular user picture. A relative address is joined to the preference "imageDomain" by one
// "/"; without that preference, without an address, or when the picture fails, the default
// picture shows.
class CAvatar : public QWidget {
    Q_OBJECT

public:
    using Fields = CAvatarFields;
    explicit CAvatar(Fields fields, QWidget* parent = nullptr);

    // The address the picture loads from; nothing when the default picture shows.
    static std::optional<QString> resolveUrl(const std::optional<QString>& url,
                                             const std::optional<QString>& imageDomain);
    std::optional<QString> address() const { return address_; }
    CImage* image() const { return image_; }
    QString defaultAsset() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Fields f_;
    std::optional<QString> address_;
    CImage* image_ = nullptr;
};
