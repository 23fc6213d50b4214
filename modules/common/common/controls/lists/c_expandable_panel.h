#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CText;
class QVariantAnimation;

struct CExpandablePanelFields {
    QWidget* header = nullptr;            // always visible (the panel takes it)
    QWidget* body = nullptr;              // opens and closes (the panel takes it)
    std::optional<QString> expandText;    // "Mở rộng"
    std::optional<QString> collapseText;  // "Thu gọn"
    std::function<QWidget*(QWidget* indicator)> indicatorBuilder;  // centred, 4 above and below
    bool indicatorAfterBody = false;
    bool tapWholePanel = false;
    std::function<void(bool expanded)> onChanged;
};

// A header and a body that opens and closes (300 ms) under an indicator line: "Mở rộng" or
// "Thu gọn" in the primary colour with a chevron that turns while open. Each toggle is recorded
// ("CExpandablePanel", "expand" or "collapse") and reported. The panel starts closed.
class CExpandablePanel : public QWidget {
    Q_OBJECT

public:
    using Fields = CExpandablePanelFields;
    explicit CExpandablePanel(Fields fields, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    QString indicatorText() const;
    QWidget* indicator() const { return indicator_; }
    QWidget* bodyHolder() const { return bodyHolder_; }
    // What a tap on the indicator (or anywhere, with tapWholePanel) does.
    void toggle();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyBodyHeight(bool animate);

    Fields f_;
    bool expanded_ = false;
    QWidget* indicator_ = nullptr;
    CText* indicatorLabel_ = nullptr;
    QWidget* chevron_ = nullptr;
    QWidget* bodyHolder_ = nullptr;
    QVariantAnimation* anim_ = nullptr;
};
