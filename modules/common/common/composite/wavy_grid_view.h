#pragma once

#include "common/composite/wavy_column_layout.h"

#include <QScrollArea>

#include <memory>

// The serving board's columns of paper-ticket cards, scrolling sideways. Columns are laid out
// only as they come into view, each from where the previous one ended; a wheel turned over the
// board scrolls it sideways.
class WavyGridView : public QScrollArea {
    Q_OBJECT
public:
    struct Fields {
        int itemCount = 0;
        WavyColumnLayout::ItemBuilder itemBuilder;
        double columnWidth = 320;
        double itemSpacing = 15;
        double columnSpacing = 15;
        int minSegments = 1;
    };

    explicit WavyGridView(Fields fields, QWidget* parent = nullptr);
    ~WavyGridView() override;

    // New board data: the columns are laid out again.
    void setFields(Fields fields);
    // Columns built into widgets so far.
    int builtColumnCount() const { return int(columnWidgets_.size()); }
    QWidget* columnWidget(int k) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void relayout();
    void fillViewport();

    Fields f_;
    std::unique_ptr<WavyColumnLayout> layout_;
    QWidget* content_;
    std::vector<QWidget*> columnWidgets_;
    bool ended_ = false;
};
