#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/entities/printing/print_template_config.h"

class CButton;
class QVBoxLayout;
namespace QCoro {
template <typename T>
class Task;
}

// What the template choice shows and which template it answers, apart from the widgets.
class PrintTemplateChoice {
public:
    explicit PrintTemplateChoice(QList<PrintTemplateConfig> templates);

    // "Chọn mẫu in " and the first template's print type ("Thanh toán", "Bếp", "Tạm tính" or
    // nothing for other types).
    QString title() const;
    // The template's name, or "Mẫu " and its position from 1 when it has none.
    QString rowLabel(int index) const;
    int count() const { return int(templates_.size()); }

    std::optional<int> selectedIndex() const { return selected_; }
    void select(int index);
    bool canConfirm() const { return selected_.has_value(); }
    std::optional<PrintTemplateConfig> chosen() const;

private:
    QList<PrintTemplateConfig> templates_;
    std::optional<int> selected_;
};

// The cashier's pick among a print type's stored templates: a card over a dimmed backdrop with a
// title and close button, one row per template (the chosen one ticked) and "Xác nhận".
class PrintTemplateSelectDialog : public QWidget {
    Q_OBJECT
public:
    PrintTemplateSelectDialog(QList<PrintTemplateConfig> templates,
                              std::function<void(std::optional<PrintTemplateConfig>)> onClose,
                              QWidget* parent = nullptr);

    // The chosen template, or none when the dialog was closed without one or could not be shown.
    static QCoro::Task<std::optional<PrintTemplateConfig>> show(QWidget* context,
                                                                QList<PrintTemplateConfig> templates);

    const PrintTemplateChoice& choice() const { return choice_; }
    // The same as a tap on the row, on the close button and on the confirm button.
    void tapRow(int index);
    void tapClose();
    void tapConfirm();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshRows();
    void finish(std::optional<PrintTemplateConfig> result);

    PrintTemplateChoice choice_;
    std::function<void(std::optional<PrintTemplateConfig>)> onClose_;
    QList<QWidget*> ticks_;
    CButton* confirm_ = nullptr;
    bool finished_ = false;
};
