#include "login_device/login_device_page.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_text_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "initializer/app_bloc.h"
#include "initializer/start_up_route_args.h"
#include "login_device/language_selector.h"
#include "resources/s.h"

// Twelve cells in two rows of six, one character each, underlined (the primary colour under the
// next free cell).
class LoginDeviceCells : public QWidget {
public:
    explicit LoginDeviceCells(QWidget* parent = nullptr) : QWidget(parent) { setMinimumHeight(110); }
    void setText(const QString& text) {
        text_ = text;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int perRow = 6;
        const double gap = 10;
        const double cell = std::max(10.0, (width() - gap * (perRow - 1)) / perRow);
        const double height = 50;
        QFont font = p.font();
        font.setPixelSize(22);
        font.setBold(true);
        p.setFont(font);
        for (int i = 0; i < LoginDeviceBloc::kMaxCodeLength; ++i) {
            const QRectF box((i % perRow) * (cell + gap), (i / perRow) * (height + gap), cell, height);
            const bool active = i == text_.size();
            p.setPen(QPen(active ? AppColors::current().primary : QColor(0xBD, 0xBD, 0xBD), 2));
            p.drawLine(box.bottomLeft(), box.bottomRight());
            if (i < text_.size()) {
                p.setPen(AppColors::current().text);
                p.drawText(box, Qt::AlignCenter, QString(text_[i]));
            }
        }
    }

private:
    QString text_;
};

namespace {

CTextButton* loginDeviceLink(const QString& label, const char* identifier, std::function<void()> onTap) {
    auto* button = new CTextButton({.onTap = std::move(onTap),
                                    .labelText = label,
                                    .textColor = AppColors::current().primary,
                                    .identifier = QString::fromLatin1(identifier)});
    button->setObjectName(QString::fromLatin1(identifier));
    return button;
}

}  // namespace

namespace login_device_page_detail {

QCoro::Task<std::optional<QString>> openHistory(QWidget* context) {
    Navigator* navigator = Navigator::maybeOf(context);
    if (!navigator) co_return std::nullopt;
    const QVariant result = co_await navigator->pushNamed(QStringLiteral("/login_history"));
    if (result.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return result.toString();
}

QCoro::Task<std::optional<QString>> noScanner(QWidget*) {
    // The QR scan page is not built on this desktop yet.
    co_return std::nullopt;
}

QCoro::Task<bool> confirmPaste(QWidget* context, QString code) {
    ViewUtils::ConfirmDialogArgs args;
    args.title = S::current().pasteDeviceCode();
    args.message = S::current().confirmPasteDeviceCode().replace(QStringLiteral("[value]"), code);
    args.maxLines = 3;
    args.canDismiss = false;
    const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(context, args);
    co_return answer.value_or(false);
}

}  // namespace login_device_page_detail

LoginDeviceFormSources LoginDeviceFormSources::standard() {
    LoginDeviceFormSources s;
    s.clipboardText = [] { return QGuiApplication::clipboard()->text(); };
    s.scan = &login_device_page_detail::noScanner;
    s.history = &login_device_page_detail::openHistory;
    s.confirmPaste = &login_device_page_detail::confirmPaste;
    s.toastError = [](const QString& message) { ViewUtils::showToastError(message); };
    return s;
}

LoginDeviceForm::LoginDeviceForm(std::optional<QString> prefill, std::function<void()> onLogin,
                                 TextController& controller, LoginDeviceFormSources sources,
                                 QWidget* parent)
    : QWidget(parent),
      prefill_(std::move(prefill)),
      onLogin_(std::move(onLogin)),
      controller_(controller),
      sources_(std::move(sources)) {
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    cells_ = new LoginDeviceCells;
    column->addWidget(cells_);
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("loginDeviceCodeInput"));
    input_->setMaxLength(LoginDeviceBloc::kMaxCodeLength);
    // Whitespace is refused as it is typed.
    input_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\S*")), input_));
    input_->setFixedSize(4, 4);
    input_->setStyleSheet(QStringLiteral("background: transparent; color: transparent; border: none;"));
    column->addWidget(input_);
    connect(input_, &QLineEdit::textChanged, this, [this](const QString& text) {
        controller_.setText(text);
    });
    connect(&controller_, &TextController::textChanged, this, [this](const QString& text) {
        if (input_->text() != text) {
            const QSignalBlocker blocker(input_);
            input_->setText(text);
        }
        cells_->setText(text);
        if (text.size() == LoginDeviceBloc::kMaxCodeLength && !prefilling_ && onLogin_) onLogin_();
    });
    auto* links = new QHBoxLayout;
    auto* scan = loginDeviceLink(s.scanDeviceCode(), "scan_device_code",
                                 [this] { runGuarded(handleScan(), "scan device code"); });
    auto* history = loginDeviceLink(s.loginHistory() + QStringLiteral("  ›"), "history_login",
                                    [this] { runGuarded(openHistory(), "login history"); });
    links->addWidget(scan);
    links->addStretch(1);
    links->addWidget(history);
    column->addLayout(links);
    longPress_ = new QTimer(this);
    longPress_->setSingleShot(true);
    longPress_->setInterval(500);
    connect(longPress_, &QTimer::timeout, this, [this] { runGuarded(handlePaste(), "paste device code"); });
    cells_->installEventFilter(this);
}

bool LoginDeviceForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cells_) {
        if (event->type() == QEvent::MouseButtonPress) {
            input_->setFocus();
            longPress_->start();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            longPress_->stop();
        }
    }
    return QWidget::eventFilter(watched, event);
}

LoginDeviceForm::~LoginDeviceForm() { *alive_ = false; }

void LoginDeviceForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!prefilled_) {
        prefilled_ = true;
        QTimer::singleShot(0, this, [this] { applyPrefill(); });
    }
    input_->setFocus();
}

void LoginDeviceForm::applyPrefill() {
    if (!prefill_) return;
    const QString code = LoginDeviceBloc::withoutWhitespace(*prefill_);
    prefill_.reset();
    // A longer code is no device's: dropped without a word.
    if (code.size() > LoginDeviceBloc::kMaxCodeLength) return;
    prefilling_ = true;
    controller_.setText(code);
    prefilling_ = false;
}

std::optional<QString> LoginDeviceForm::acceptedCode(const QString& text) {
    const QString code = LoginDeviceBloc::withoutWhitespace(text);
    if (code.isEmpty()) return std::nullopt;
    if (code.size() > LoginDeviceBloc::kMaxCodeLength) {
        sources_.toastError(S::current().deviceCodeInvalid());
        return std::nullopt;
    }
    return code;
}

QCoro::Task<void> LoginDeviceForm::handlePaste() {
    const std::shared_ptr<bool> alive = alive_;
    const std::optional<QString> code = acceptedCode(sources_.clipboardText());
    if (!code) co_return;
    const auto confirm = sources_.confirmPaste;
    const bool paste = co_await confirm(this, *code);
    if (*alive && paste) controller_.setText(*code);
}

QCoro::Task<void> LoginDeviceForm::handleScan() {
    const std::shared_ptr<bool> alive = alive_;
    const auto scan = sources_.scan;
    const std::optional<QString> text = co_await scan(this);
    if (!*alive || !text) co_return;
    if (const std::optional<QString> code = acceptedCode(*text)) controller_.setText(*code);
}

QCoro::Task<void> LoginDeviceForm::openHistory() {
    const std::shared_ptr<bool> alive = alive_;
    const auto history = sources_.history;
    const std::optional<QString> code = co_await history(this);
    if (*alive && code && !code->isEmpty()) controller_.setText(*code);
}


LoginDevicePage::LoginDevicePage(std::optional<QString> deviceCode,
                                 LoginDeviceBloc::Environment environment,
                                 LoginDeviceFormSources sources, QWidget* parent)
    : QWidget(parent), bloc_(new LoginDeviceBloc(std::move(environment), this)) {
    const S s = S::current();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    const bool phone = AppDimen::current().screenType == ScreenType::mobile;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(new LanguageSelector());
    column->addLayout(top);
    auto* middle = new QWidget;
    if (!phone) middle->setFixedWidth(500);
    auto* middleColumn = new QVBoxLayout(middle);
    middleColumn->setContentsMargins(0, 0, 0, 0);
    auto* logo = CText::display(QStringLiteral("Zentil FnB"),
                                {.fontWeight = 700, .color = AppColors::current().primary,
                                 .textAlign = TextAlign::center});
    logo->setMinimumHeight(100);
    middleColumn->addWidget(logo);
    middleColumn->addWidget(CText::title(s.deviceCodeLogin(), {.fontWeight = 700}));
    form_ = new LoginDeviceForm(std::move(deviceCode), [this] { pressLogin(); }, bloc_->controller(),
                                std::move(sources));
    middleColumn->addWidget(form_);
    middleColumn->addSpacing(16);
    middleColumn->addWidget(CButton::custom([this] { pressLogin(); }, {.label = s.login()}));
    auto* link = loginDeviceLink(s.noDeviceCode() + QStringLiteral("  ") + s.loginAccount(), "login_admin", [this] {
        LoginPageArgs args;
        args.isLoginAdmin = true;
        args.isIntroPage = false;
        if (Navigator* navigator = Navigator::maybeOf(this)) {
            if (Route* route = Route::of(this)) {
                navigator->replaceNamed(route, QStringLiteral("/login"), QVariant::fromValue(args));
            }
        }
    });
    middleColumn->addWidget(link, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(middle, 0, Qt::AlignHCenter);
    column->addStretch(2);
}

void LoginDevicePage::pressLogin() {
    ViewUtils::hideKeyboard(this);
    bloc_->add(LoginDeviceButtonPressed{{}, QPointer<QWidget>(this)});
}
