#include "common/composite/c_search_bar.h"

#include "common/clock.h"
#include "common/composite/scanned_text.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_activity.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {
CSearchBar::ScanFlow& searchBarScanFlow() {
    static CSearchBar::ScanFlow flow;
    return flow;
}

QToolButton* searchBarButton(const QString& asset, const QString& name, const QColor& tint,
                             QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFixedSize(36, 36);
    b->setIcon(QIcon(QPixmap::fromImage(KitSvg::render(asset, QSizeF(20, 20), tint))));
    b->setIconSize(QSize(20, 20));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
}  // namespace

CSearchBarMode CSearchBarMode::copyWith(bool newStartAsButton,
                                        std::function<void(bool)> newOnToggle) const {
    CSearchBarMode m = *this;
    m.startAsButton = newStartAsButton;
    m.onToggle = std::move(newOnToggle);
    m.buttonColor = buttonColor.value_or(QColor(Qt::white));
    return m;
}

CSearchBarDecoration CSearchBarDecoration::copyWith(std::optional<double> newWidth) const {
    CSearchBarDecoration d;
    d.borderless = borderless;
    d.fillColor = fillColor;
    d.width = newWidth;
    return d;
}

void CSearchBar::setScanFlow(ScanFlow flow) { searchBarScanFlow() = std::move(flow); }

const CSearchBar::ScanFlow& CSearchBar::scanFlow() { return searchBarScanFlow(); }

CSearchBar::CSearchBar(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)), isButton_(f_.mode.startAsButton) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    button_ = searchBarButton(QStringLiteral("assets/svg/search.svg"),
                              QStringLiteral("search-button"),
                              f_.mode.buttonColor.value_or(QColor(Qt::white)), this);
    connect(button_, &QToolButton::clicked, this, [this] { expand(); });
    row->addWidget(button_);

    fieldBox_ = new QWidget(this);
    fieldBox_->setFixedHeight(46);
    auto* box = new QHBoxLayout(fieldBox_);
    const EdgeInsets prefix = f_.decoration.prefixPadding.value_or(EdgeInsets::only(16, 0, 16, 0));
    box->setContentsMargins(f_.hidePrefixIcon ? 12 : int(prefix.left), 0, 4, 0);
    box->setSpacing(0);
    fieldBox_->setObjectName(QStringLiteral("search-bar-box"));
    fieldBox_->setStyleSheet(
        QStringLiteral("#search-bar-box{background:%1;border-radius:%2px;%3}")
            .arg(f_.decoration.fillColor.name(QColor::HexArgb))
            .arg(f_.decoration.borderRadius.value_or(0))
            .arg(f_.decoration.borderless ? QString() : QStringLiteral("border:none;")));
    if (!f_.hidePrefixIcon) {
        auto* icon = new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/search.svg"), 20, 20,
                                              QColor(0xFF8E8E93)));
        box->addWidget(icon);
        box->addSpacing(int(prefix.right));
    }
    field_ = new QLineEdit(fieldBox_);
    field_->setObjectName(QStringLiteral("search-bar"));
    field_->setPlaceholderText(f_.hintText);
    field_->setFrame(false);
    field_->setReadOnly(f_.mode.readOnly);
    field_->setText(f_.initialText);
    field_->setStyleSheet(QStringLiteral("background:transparent;"));
    box->addWidget(field_, 1);
    if (f_.actionConfig.showScan) {
        scan_ = searchBarButton(QStringLiteral("assets/svg/qr_scan_line.svg"),
                                QStringLiteral("search-bar-scan"), QColor(0xFF8E8E93), fieldBox_);
        connect(scan_, &QToolButton::clicked, this, [this] { scan(); });
        box->addWidget(scan_);
    }
    for (QWidget* action : f_.actionConfig.actions) box->addWidget(action);
    clear_ = new QToolButton(fieldBox_);
    clear_->setObjectName(QStringLiteral("search-bar-clear"));
    clear_->setAutoRaise(true);
    clear_->setFixedSize(36, 36);
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->setText(QString(QChar(0x2715)));
    connect(clear_, &QToolButton::clicked, this, [this] { clear(); });
    box->addWidget(clear_);
    row->addWidget(fieldBox_, 1);
    if (f_.decoration.width && *f_.decoration.width > 0) {
        fieldBox_->setMaximumWidth(int(*f_.decoration.width));
    }

    hasText_ = !field_->text().isEmpty();
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty() != hasText_) {
            hasText_ = !t.isEmpty();
            refresh();
        }
    });
    connect(field_, &QLineEdit::textEdited, this, [this] { onEdited(); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { submit(); });
    if (f_.mode.onTap) {
        field_->installEventFilter(this);
    }
    refresh();
    if (f_.mode.autofocus && !isButton_) field_->setFocus();
}

CSearchBar::~CSearchBar() = default;

QString CSearchBar::text() const { return field_->text(); }

void CSearchBar::typeText(const QString& text) {
    field_->setText(text);
    onEdited();
}

bool CSearchBar::showsClear() const {
    return hasText_ || !f_.actionConfig.clearOnlyWithText || f_.mode.collapsible;
}

bool CSearchBar::hasPendingSearch() const { return debounceTimer_ && debounceTimer_->isActive(); }

void CSearchBar::refresh() {
    button_->setVisible(isButton_);
    fieldBox_->setVisible(!isButton_);
    clear_->setVisible(showsClear());
}

void CSearchBar::search(const QString& text) {
    if (f_.onSearch) f_.onSearch(text);
}

void CSearchBar::cancelPending() {
    if (debounceTimer_) debounceTimer_->stop();
}

void CSearchBar::onEdited() {
    if (!f_.debounce) return;
    if (!debounceTimer_) {
        debounceTimer_ = Clock::instance().createTimer();
        debounceTimer_->setSingleShot(true);
        connect(debounceTimer_.get(), &ClockTimer::timeout, this, [this] { search(text()); });
    }
    debounceTimer_->start(*f_.debounce);
}

void CSearchBar::submit() {
    KitActivity::track(ActivityType::submitted, QStringLiteral("CSearchBar"));
    cancelPending();
    const QString submitted = text();
    search(submitted);
    if (submitted.isEmpty() && f_.actionConfig.resetOnClear && f_.mode.collapsible) {
        hasText_ = false;
        collapse();
        field_->clearFocus();
    }
}

void CSearchBar::clear() {
    KitActivity::track(ActivityType::tap, QStringLiteral("CSearchBar.clear"));
    cancelPending();
    if (f_.actionConfig.resetOnClear) {
        if (!text().isEmpty() || !f_.actionConfig.clearOnlyWithText) {
            field_->clear();
            search(QString());
        }
        field_->clearFocus();
    }
    field_->clear();
    if (!f_.actionConfig.resetOnClear) field_->setFocus();
    refresh();
    if (f_.mode.collapsible) collapse();
}

void CSearchBar::scan() {
    if (f_.actionConfig.onScan) {
        f_.actionConfig.onScan();
        return;
    }
    KitActivity::track(ActivityType::tap, QStringLiteral("CSearchBar.scan"));
    const ScanFlow& flow = searchBarScanFlow();
    if (!flow) return;
    QPointer<CSearchBar> self(this);
    flow(this, [self](const QString& code) {
        if (!self) return;
        const QString clean = ScannedText::sanitize(code);
        self->cancelPending();
        self->field_->setText(clean);
        self->search(clean);
    });
}

void CSearchBar::expand() {
    isButton_ = false;
    refresh();
    field_->setFocus();
    if (f_.mode.onToggle) f_.mode.onToggle(false);
}

void CSearchBar::collapse() {
    isButton_ = true;
    refresh();
    if (f_.mode.onToggle) f_.mode.onToggle(true);
}

bool CSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::MouseButtonRelease && f_.mode.onTap) {
        f_.mode.onTap();
    }
    return QWidget::eventFilter(watched, event);
}
