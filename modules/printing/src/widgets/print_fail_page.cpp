#include "printing/widgets/print_fail_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/toggles/c_checkbox.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"

namespace {

const QColor kFailRed(0xE5, 0x39, 0x35);
constexpr char32_t kGlyphDoneAll = 0xe877;
constexpr char32_t kGlyphBell = 0xe7f4;
constexpr char32_t kGlyphPrintError = 0xe8ad;

QCoro::Task<void> printFailShowMessage(QPointer<QWidget> context, QString title, QString message) {
    if (!context) co_return;
    ViewUtils::ConfirmDialogArgs args;
    args.title = std::move(title);
    args.message = std::move(message);
    args.showNoButton = false;
    args.yesText = S::current().close();
    co_await ViewUtils::showConfirmDialog(context, std::move(args));
}

QWidget* printFailDivider() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground, true);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::current().divider.name()));
    return line;
}

// One failure of the list; a tap opens the order's lines still owed.
class PrintFailEntryCard : public QWidget {
public:
    PrintFailEntryCard(const KitchenPrintErrorLog& entry, std::function<void()> onTap)
        : onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("printFailEntry"));
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral("#printFailEntry { background: white; border-radius: 8px; }"));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        row->addWidget(new CIcon(CIconSpec::glyph(kGlyphPrintError, 22, kFailRed)), 0, Qt::AlignTop);

        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(CText::title(entry.orderCode,
                                       {.maxLines = 1, .overflow = TextOverflow::ellipsis}));
        column->addWidget(CText::body(entry.errorMessage,
                                      {.color = AppColors::current().grey, .maxLines = 2}));
        column->addWidget(CText::caption(S::current().staff() + QStringLiteral(": ") +
                                         entry.staff));
        row->addLayout(column, 1);

        auto* side = new QVBoxLayout;
        side->addWidget(CText::caption(entry.createdAt.toString(QStringLiteral("HH:mm"))),
                        0, Qt::AlignRight);
        if (!entry.isRead) {
            auto* dot = new QWidget;
            dot->setObjectName(QStringLiteral("printFailUnread"));
            dot->setFixedSize(8, 8);
            dot->setAttribute(Qt::WA_StyledBackground, true);
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(kFailRed.name()));
            side->addWidget(dot, 0, Qt::AlignRight);
        }
        side->addStretch(1);
        row->addLayout(side);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

PrintFailPage::PrintFailPage(PrintFailPresenter::Services services, QWidget* parent)
    : QWidget(parent), presenter_(*this, std::move(services)) {
    setObjectName(QStringLiteral("printFailPage"));
    CAppBarFields bar;
    bar.title = S::current().printKitchenFail();
    bar.actions = {CAppBarAction::icon(CIconSpec::glyph(kGlyphDoneAll), [this] { presenter_.markAllAsRead(); },
                                       {.identifier = QStringLiteral("printFailReadAll")})};

    auto* body = new QWidget;
    stack_ = new QStackedLayout(body);
    stateView_ = new QWidget;
    new QVBoxLayout(stateView_);
    stack_->addWidget(stateView_);

    auto* list = new QWidget;
    listColumn_ = new QVBoxLayout(list);
    listColumn_->setContentsMargins(16, 8, 16, 16);
    listColumn_->setSpacing(8);
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    stack_->addWidget(scroll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = body, .appBar = new CAppBar(std::move(bar))}));
    presenter_.start();
}

PrintFailPage::~PrintFailPage() = default;

QCoro::Task<void> PrintFailPage::show(QWidget* context) {
    co_await ViewUtils::openPageNoRoute(context, new PrintFailPage(PrintFailPresenter::Services::standard()));
}

void PrintFailPage::showState(const QString& text, bool error) {
    stateText_ = text;
    rows_.clear();
    auto* column = static_cast<QVBoxLayout*>(stateView_->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    column->addStretch(1);
    if (text.isEmpty()) {
        column->addWidget(CText::body(QStringLiteral("…")), 0, Qt::AlignHCenter);
    } else if (error) {
        column->addWidget(CText::body(text, {.color = kFailRed}), 0, Qt::AlignHCenter);
    } else {
        column->addWidget(new CIcon(CIconSpec::glyph(kGlyphBell, 64, AppColors::current().grey)), 0,
                          Qt::AlignHCenter);
        column->addWidget(CText::body(text, {.color = AppColors::current().grey}), 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    stack_->setCurrentIndex(0);
}

void PrintFailPage::showLoading() { showState(QString(), false); }

void PrintFailPage::showError(const QString& message) { showState(message, true); }

void PrintFailPage::showEmpty(const QString& message) { showState(message, false); }

void PrintFailPage::showRows(const QList<Row>& rows) {
    rows_ = rows;
    stateText_.clear();
    while (QLayoutItem* item = listColumn_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    for (const Row& row : rows) {
        if (!row.entry) {
            listColumn_->addWidget(CText::callout(row.heading, {.color = AppColors::current().grey}));
            continue;
        }
        const KitchenPrintErrorLog entry = *row.entry;
        listColumn_->addWidget(new PrintFailEntryCard(entry, [this, entry] { presenter_.openEntry(entry); }));
    }
    listColumn_->addStretch(1);
    stack_->setCurrentIndex(1);
}

void PrintFailPage::showMessage(const QString& title, const QString& message) {
    printFailShowMessage(this, title, message);
}

void PrintFailPage::showReprint(const Order& order, const std::vector<OrderItem>& lines) {
    QPointer<PrintFailPage> self(this);
    ViewUtils::showOverlayDialog(
        [self, order, lines](std::function<void()> close) -> QWidget* {
            return new PrintFailReprintDialog(
                order, lines,
                [self](Order o, QStringList ids) {
                    if (self) self->presenter_.reprint(std::move(o), std::move(ids));
                },
                std::move(close));
        },
        this);
}

// ---------------------------------------------------------------------------------------------
// The reprint dialog

PrintFailReprintDialog::PrintFailReprintDialog(Order order, std::vector<OrderItem> lines,
                                               std::function<void(Order, QStringList)> onPrint,
                                               std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      order_(std::move(order)),
      lines_(std::move(lines)),
      onPrint_(std::move(onPrint)),
      onClose_(std::move(onClose)) {
    setObjectName(QStringLiteral("printFailReprint"));
    for (const OrderItem& line : lines_) selected_.insert(line.orderProductLocalId);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(25, 0, 25, 0);
    outer->addStretch(1);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("printFailReprintCard"));
    card->setMaximumWidth(500);
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#printFailReprintCard { background: white; border-radius: 6px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 12, 0, 16);
    column->setSpacing(0);

    auto* titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(16, 0, 8, 8);
    titleBar->addWidget(CText::title(S::current().detail()), 1);
    titleBar->addWidget(CButton::custom([this] { if (onClose_) onClose_(); },
                                        {.backgroundColor = Qt::transparent,
                                         .label = QStringLiteral("✕"),
                                         .labelColor = AppColors::current().text,
                                         .shrink = true}));
    column->addLayout(titleBar);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(8, 0, 8, 0);
    rows->setSpacing(0);
    selectAll_ = new CCheckboxListTile({.value = true,
                                        .onChanged = [this](bool) { tapSelectAll(); },
                                        .title = S::current().selectAll()});
    rows->addWidget(selectAll_);
    rows->addWidget(printFailDivider());
    for (int i = 0; i < int(lines_.size()); ++i) {
        const OrderItem& line = lines_[std::size_t(i)];
        auto* title = new QWidget;
        auto* titleRow = new QHBoxLayout(title);
        titleRow->setContentsMargins(0, 0, 0, 0);
        titleRow->addWidget(CText::body(line.productName, {.maxLines = 2}), 1);
        titleRow->addWidget(CText::body(
            QStringLiteral("x") + NumberFormatUtils::format(line.number, {.isCurrency = false, .isReduce = false})));
        auto* tile = new CCheckboxListTile(
            {.value = true, .onChanged = [this, i](bool) { tapLine(i); }, .titleWidget = title});
        rows_ << tile;
        rows->addWidget(tile);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(360);
    column->addWidget(scroll);

    print_ = CButton::custom([this] { tapPrint(); }, {.label = buttonLabel()});
    print_->setObjectName(QStringLiteral("printFailReprintButton"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(16, 12, 16, 0);
    buttonRow->addWidget(print_);
    column->addLayout(buttonRow);

    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(card, 100);
    centre->addStretch(1);
    outer->addLayout(centre);
    outer->addStretch(1);
    refresh();
}

QStringList PrintFailReprintDialog::selectedIds() const {
    QStringList ids;
    for (const OrderItem& line : lines_) {
        if (selected_.contains(line.orderProductLocalId)) ids << line.orderProductLocalId;
    }
    return ids;
}

bool PrintFailReprintDialog::canPrint() const { return !selected_.isEmpty() && !printing_; }

QString PrintFailReprintDialog::buttonLabel() const {
    return PrintFailPresenter::reprintLabel(int(selected_.size()));
}

void PrintFailReprintDialog::tapLine(int index) {
    if (index < 0 || index >= int(lines_.size())) return;
    const QString id = lines_[std::size_t(index)].orderProductLocalId;
    if (!selected_.remove(id)) selected_.insert(id);
    refresh();
}

void PrintFailReprintDialog::tapSelectAll() {
    if (selected_.size() == qsizetype(lines_.size())) {
        selected_.clear();
    } else {
        for (const OrderItem& line : lines_) selected_.insert(line.orderProductLocalId);
    }
    refresh();
}

void PrintFailReprintDialog::tapPrint() {
    if (!canPrint()) return;
    // One print per dialog: a second tap while it closes prints nothing more.
    printing_ = true;
    if (onPrint_) onPrint_(order_, selectedIds());
    if (onClose_) onClose_();
}

void PrintFailReprintDialog::refresh() {
    selectAll_->setValue(!lines_.empty() && selected_.size() == qsizetype(lines_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        rows_[i]->setValue(selected_.contains(lines_[std::size_t(i)].orderProductLocalId));
    }
    print_->setLabel(buttonLabel());
    print_->setOnTap(canPrint() ? CButton::Callback([this] { tapPrint(); }) : CButton::Callback());
}

void PrintFailReprintDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(255 * 0.54)));
}
