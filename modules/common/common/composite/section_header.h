#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class CText;

// The upper-case caption above a group of settings rows.
class SectionHeader : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString title;
        QColor backgroundColor = Qt::transparent;
        QWidget* trailing = nullptr;
        double topPadding = 16;
        double bottomPadding = 10;
        std::function<void()> onTap;
    };

    explicit SectionHeader(Fields fields, QWidget* parent = nullptr);
    CText* caption() const { return caption_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    CText* caption_;
};

// A caption over a white body.
class SectionCard : public QWidget {
    Q_OBJECT
public:
    SectionCard(const QString& title, QWidget* child, QWidget* parent = nullptr);
};
