#include "composite/qr_scan_page.h"

#include "common/composite/c_search_bar.h"
#include "common/composite/composite_texts.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "composite/qr_scan_view.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

QrScanPage::QrScanPage(std::function<void(const QString&)> onResult, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CAppBarFields bar;
    bar.title = CompositeTexts::scanCode();
    column->addWidget(new CAppBar(std::move(bar)));
    view_ = new QrScanView(std::move(onResult), true);
    column->addWidget(view_, 1);
}

QCoro::Task<std::optional<QString>> QrScanPage::navigate(
    QWidget* context, std::function<void(const QString&)> onResult) {
    Navigator* nav = Navigator::maybeOf(context);
    if (!nav) co_return std::nullopt;
    const QVariant result = co_await nav->push(new QrScanPage(std::move(onResult)));
    if (!result.isValid() || result.toString().isEmpty()) co_return std::nullopt;
    co_return result.toString();
}

namespace {
// Runs the page flow and hands the code on, unless the caller has gone meanwhile.
QCoro::Task<void> qrScanRun(QPointer<QWidget> context, std::function<void(const QString&)> onCode) {
    const std::optional<QString> code = co_await QrScanPage::navigate(context, {});
    if (code && context && onCode) onCode(*code);
}
}  // namespace

ScanCodeButton::ScanCodeButton(std::function<void(const QString&)> onScanned, QWidget* parent)
    : QWidget(parent), onScanned_(std::move(onScanned)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* button = new QToolButton(this);
    button->setText(CompositeTexts::scanCode());
    button->setObjectName(QStringLiteral("scan-code-button"));
    connect(button, &QToolButton::clicked, this, [this] { tap(); });
    box->addWidget(button);
}

void ScanCodeButton::tap() { runGuarded(qrScanRun(QPointer<QWidget>(this), onScanned_), "ScanCodeButton"); }

void installQrScanFlow() {
    CSearchBar::setScanFlow([](QWidget* context, std::function<void(const QString&)> onCode) {
        runGuarded(qrScanRun(QPointer<QWidget>(context), std::move(onCode)), "CSearchBar.scan");
    });
}
