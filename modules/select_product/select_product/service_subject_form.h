#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

#include "common/controls/layout/edge_insets.h"

class CTextFormField;
class ServiceSubjectFormController;
struct Product;

enum class ServiceSubjectFormLayout { card, section };

struct ServiceSubjectFormArgs {
    std::optional<EdgeInsets> margin;
    EdgeInsets cardInset = EdgeInsets::all(10);
    // Around the field column of the section layout; 16 left and right, 10 on top when absent.
    std::optional<EdgeInsets> fieldInset;
    std::optional<QColor> borderColor;
    ServiceSubjectFormLayout layout = ServiceSubjectFormLayout::card;
};

// The service-subject form of a product: its title and one text field per configured field,
// bound to the controller's texts. Draws nothing when the product has no configuration or no
// field. The controller's validate() makes every field show its message.
class ServiceSubjectForm : public QWidget {
    Q_OBJECT
public:
    using Args = ServiceSubjectFormArgs;
    ServiceSubjectForm(const Product& product, ServiceSubjectFormController* controller,
                       Args args = {}, QWidget* parent = nullptr);

    QString title() const { return title_; }
    const std::vector<CTextFormField*>& fieldViews() const { return fieldViews_; }

private:
    void showErrors();

    QPointer<ServiceSubjectFormController> controller_;
    QString title_;
    std::vector<CTextFormField*> fieldViews_;
};
