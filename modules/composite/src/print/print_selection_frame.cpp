#include "print_selection_frame.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/text/c_text.h"
#include "common/services/log_utils.h"
#include "resources/s.h"

namespace print_selection_frame {

QVBoxLayout* build(QWidget* page, const QString& title, bool empty, const QString& emptyText,
                   CButton* button) {
    auto* body = new QWidget;
    auto* bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(0, 0, 0, 0);
    bodyCol->setSpacing(0);
    QWidget* bottom = nullptr;
    QVBoxLayout* list = nullptr;
    if (empty) {
        delete button;
        bodyCol->addStretch(1);
        bodyCol->addWidget(CText::title(emptyText), 0, Qt::AlignCenter);
        bodyCol->addStretch(1);
    } else {
        auto* inner = new QWidget;
        auto* innerCol = new QVBoxLayout(inner);
        innerCol->setContentsMargins(16, 0, 16, 0);
        innerCol->setSpacing(0);
        list = new QVBoxLayout;
        list->setSpacing(0);
        innerCol->addLayout(list);
        innerCol->addStretch(1);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(inner);
        bodyCol->addWidget(scroll, 1);
        bottom = new QWidget;
        auto* bottomRow = new QHBoxLayout(bottom);
        bottomRow->setContentsMargins(16, 8, 16, 16);
        bottomRow->addWidget(button);
    }
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold(
        {.body = body, .appBar = new CAppBar({.title = title}), .bottomNavigationBar = bottom}));
    return list;
}

void clear(QVBoxLayout* list) {
    while (QLayoutItem* item = list->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

void reportFailure(const char* where, std::exception_ptr error) {
    const QString text = LogUtils::getMessage(error);
    LogUtils::error(QStringLiteral("Error in ") + QString::fromLatin1(where) + QStringLiteral(": ") + text,
                    {}, {.pushSentry = true, .show = false});
    ViewUtils::showToastError(S::current().errorHasOccurred() + QStringLiteral(": ") + text);
}

}  // namespace print_selection_frame
