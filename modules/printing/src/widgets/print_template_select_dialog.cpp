#include "printing/widgets/print_template_select_dialog.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "printing/enum/type_print.h"

// ---------------------------------------------------------------------------------------------
// The choice

PrintTemplateChoice::PrintTemplateChoice(QList<PrintTemplateConfig> templates)
    : templates_(std::move(templates)) {
    for (int i = 0; i < templates_.size(); ++i) {
        if (templates_[i].isDefault == 1) {
            selected_ = i;
            break;
        }
    }
}

QString PrintTemplateChoice::title() const {
    QString typeName;
    if (!templates_.isEmpty()) {
        switch (type_print::fromId(templates_.first().type).value_or(TypePrint::ticket)) {
            case TypePrint::payment:
                typeName = QStringLiteral("Thanh toán");
                break;
            case TypePrint::kitchen:
                typeName = QStringLiteral("Bếp");
                break;
            case TypePrint::provisional:
                typeName = QStringLiteral("Tạm tính");
                break;
            default:
                break;
        }
    }
    return QStringLiteral("Chọn mẫu in ") + typeName;
}

QString PrintTemplateChoice::rowLabel(int index) const {
    if (index < 0 || index >= templates_.size()) return {};
    const QString name = templates_[index].settingName;
    return name.isEmpty() ? QStringLiteral("Mẫu ") + QString::number(index + 1) : name;
}

void PrintTemplateChoice::select(int index) {
    if (index >= 0 && index < templates_.size()) selected_ = index;
}

std::optional<PrintTemplateConfig> PrintTemplateChoice::chosen() const {
    if (!selected_) return std::nullopt;
    return templates_[*selected_];
}

// ---------------------------------------------------------------------------------------------
// The dialog

namespace {

constexpr int kCardMaxWidth = 500;
constexpr int kSideMargin = 25;
constexpr int kListMaxHeight = 300;

// One template row; a tap selects it.
class TemplateRow : public QWidget {
public:
    TemplateRow(const QString& label, std::function<void()> onTap, QWidget*& tick)
        : onTap_(std::move(onTap)) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 12, 16, 12);
        layout->addWidget(CText::body(label, {.maxLines = 1}), 1);
        tick = CText::body(QStringLiteral("✓"), {.color = AppColors::current().primary});
        layout->addWidget(tick);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

PrintTemplateSelectDialog::PrintTemplateSelectDialog(
    QList<PrintTemplateConfig> templates, std::function<void(std::optional<PrintTemplateConfig>)> onClose,
    QWidget* parent)
    : QWidget(parent), choice_(templates), onClose_(std::move(onClose)) {
    setObjectName(QStringLiteral("printTemplateSelectDialog"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    outer->addStretch(1);

    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("printTemplateCard"));
    card->setMaximumWidth(kCardMaxWidth);
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#printTemplateCard { background: white; border-radius: 6px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);

    auto* titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(16, 12, 8, 12);
    titleBar->addWidget(CText::title(choice_.title(), {.maxLines = 1, .overflow = TextOverflow::ellipsis}), 1);
    auto* close = CButton::custom([this] { tapClose(); },
                                  {.backgroundColor = Qt::transparent,
                                   .label = QStringLiteral("✕"),
                                   .labelColor = AppColors::current().text,
                                   .shrink = true});
    close->setObjectName(QStringLiteral("printTemplateClose"));
    titleBar->addWidget(close);
    column->addLayout(titleBar);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < choice_.count(); ++i) {
        if (i > 0) {
            auto* divider = new QWidget;
            divider->setFixedHeight(1);
            divider->setAttribute(Qt::WA_StyledBackground, true);
            divider->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::current().divider.name()));
            rows->addWidget(divider);
        }
        QWidget* tick = nullptr;
        rows->addWidget(new TemplateRow(choice_.rowLabel(i), [this, i] { tapRow(i); }, tick));
        ticks_ << tick;
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(kListMaxHeight);
    column->addWidget(scroll);

    confirm_ = CButton::custom([this] { tapConfirm(); }, {.label = QStringLiteral("Xác nhận")});
    confirm_->setObjectName(QStringLiteral("printTemplateConfirm"));
    auto* confirmRow = new QHBoxLayout;
    confirmRow->setContentsMargins(16, 12, 16, 0);
    confirmRow->addWidget(confirm_);
    column->addLayout(confirmRow);

    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(card, 100);
    centre->addStretch(1);
    outer->addLayout(centre);
    outer->addStretch(1);
    refreshRows();
}

void PrintTemplateSelectDialog::refreshRows() {
    const std::optional<int> selected = choice_.selectedIndex();
    for (int i = 0; i < ticks_.size(); ++i) ticks_[i]->setVisible(selected == i);
    confirm_->setEnabled(choice_.canConfirm());
}

void PrintTemplateSelectDialog::tapRow(int index) {
    if (finished_) return;
    choice_.select(index);
    refreshRows();
}

void PrintTemplateSelectDialog::tapClose() { finish(std::nullopt); }

void PrintTemplateSelectDialog::tapConfirm() {
    if (!choice_.canConfirm()) return;
    finish(choice_.chosen());
}

void PrintTemplateSelectDialog::finish(std::optional<PrintTemplateConfig> result) {
    // Only one ending counts: a second tap while the dialog goes away answers nothing.
    if (finished_) return;
    finished_ = true;
    if (onClose_) onClose_(std::move(result));
}

void PrintTemplateSelectDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(255 * 0.54)));
}

QCoro::Task<std::optional<PrintTemplateConfig>> PrintTemplateSelectDialog::show(
    QWidget* context, QList<PrintTemplateConfig> templates) {
    if (templates.isEmpty()) co_return std::nullopt;
    auto result = std::make_shared<std::optional<PrintTemplateConfig>>();
    try {
        co_await ViewUtils::showOverlayDialog(
            [templates, result](std::function<void()> close) -> QWidget* {
                auto* dialog = new PrintTemplateSelectDialog(
                    templates, [result, close](std::optional<PrintTemplateConfig> chosen) {
                        *result = std::move(chosen);
                        close();
                    });
                return dialog;
            },
            context);
    } catch (const std::exception&) {
        // The callers take none as a cancelled printout; a dialog that could not be shown must
        // not become an error of the print.
        co_return std::nullopt;
    }
    co_return *result;
}
