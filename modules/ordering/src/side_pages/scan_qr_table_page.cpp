#include "ordering/side_pages/scan_qr_table_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "common/composite/c_search_bar.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/utils/text_helpers.h"
#include "domain/table_use_case.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/side_pages/table_tile_grid.h"
#include "resources/s.h"
#include "side_pages/side_page_rows.h"

namespace {

constexpr const char* kScanQrTableRoute = "/sales/ordering/scan_qr_table";

QString scanQrTableFold(const QString& text) {
    return CommonFunc::removeDiacritics(text).toLower();
}

// The word for a table in this page's texts: the lower-cased "Bàn".
QString scanQrTableName() { return S::current().table().toLower(); }

}  // namespace

namespace ScanQrTableSearch {

std::optional<std::int64_t> tableIdFromCode(const QString& code) {
    if (code.isEmpty() || code.size() > kMaxCodeLength) return std::nullopt;
    const QUrl url(code.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("tableId"))) return std::nullopt;
    bool ok = false;
    const double value =
        query.queryItemValue(QStringLiteral("tableId"), QUrl::FullyDecoded).trimmed().toDouble(&ok);
    // Only numbers a table id can hold: no NaN, no infinity, nothing beyond 64 bits.
    if (!ok || !std::isfinite(value) || std::fabs(value) >= 9.0e18) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(value));
}

QList<Table> search(const QList<Table>& tables, const QString& text) {
    const QString needle = scanQrTableFold(text);
    QList<Table> out;
    for (const Table& table : tables) {
        if (scanQrTableFold(table.name.value_or(QString())).contains(needle)) out << table;
    }
    return out;
}

std::vector<std::pair<QString, QList<Table>>> groupByArea(const QList<Table>& tables) {
    std::vector<std::pair<QString, QList<Table>>> out;
    for (const Table& table : tables) {
        const QString area = table.areaName.value_or(QString());
        auto at = std::find_if(out.begin(), out.end(), [&](const auto& group) { return group.first == area; });
        if (at == out.end()) {
            out.emplace_back(area, QList<Table>{});
            at = std::prev(out.end());
        }
        at->second << table;
    }
    return out;
}

}  // namespace ScanQrTableSearch

ScanQrTableEnvironment ScanQrTableEnvironment::standard() {
    ScanQrTableEnvironment env;
    env.ui = SidePageUi::standard();
    auto tables = ServiceLocator::instance().getOrNull<TableUseCase>();
    env.loadTables = [tables] { return tables ? tables->loadTables() : QList<Table>{}; };
    env.scan = [](QWidget* page, std::function<void(const QString&)> onCode) {
        if (const auto& flow = CSearchBar::scanFlow()) flow(page, std::move(onCode));
    };
    env.finish = [](QWidget* page, std::optional<Table> table) {
        Navigator* navigator = Navigator::maybeOf(page);
        Route* route = Route::of(page);
        if (!navigator || !route) return;
        navigator->removeRoute(route, table ? QVariant::fromValue(ScanQrTableResult{*table}) : QVariant());
    };
    env.askText = [](QWidget* page, QString title, QString hint) -> QCoro::Task<std::optional<QString>> {
        ViewUtils::InputDialogArgs args;
        args.hintText = std::move(hint);
        co_return co_await ViewUtils::showInputDialog(page, title, args);
    };
    return env;
}

ScanQrTablePage::ScanQrTablePage(std::optional<ScanQrTableEnvironment> env, QWidget* parent)
    : QWidget(parent), env_(env ? std::move(*env) : ScanQrTableEnvironment::standard()) {
    setObjectName(QStringLiteral("scanQrTablePage"));
    const S s = S::current();
    const QString name = scanQrTableName();
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    if (env_.ui.tablet) {
        auto* close = new QPushButton(QStringLiteral("✕"), this);
        close->setObjectName(QStringLiteral("close"));
        connect(close, &QPushButton::clicked, this, [this] {
            if (env_.finish) env_.finish(this, std::nullopt);
        });
        bar->addWidget(close);
        bar->addWidget(SidePageRows::title(s.list() + QStringLiteral(" ") + name, this), 1);
        CSearchBar::Fields fields;
        fields.hintText = s.inputCode() + QStringLiteral(" ") + name;
        fields.debounce = std::chrono::milliseconds(500);
        fields.onSearch = [this](const QString& text) { onSearch(text); };
        fields.actionConfig.showScan = true;
        fields.actionConfig.onScan = [this] {
            if (!env_.scan) return;
            QPointer<ScanQrTablePage> self(this);
            env_.scan(this, [self](const QString& code) {
                if (self && !code.isEmpty()) self->onScan(code);
            });
        };
        auto* search = new CSearchBar(std::move(fields), this);
        search->setObjectName(QStringLiteral("tableSearch"));
        bar->addWidget(search, 1);
    } else {
        bar->addWidget(SidePageRows::title(s.list() + QStringLiteral(" ") + name, this), 1);
        auto* searchAction = new QPushButton(s.search(), this);
        searchAction->setObjectName(QStringLiteral("searchAction"));
        connect(searchAction, &QPushButton::clicked, this, [this, name] {
            if (!env_.askText) return;
            QPointer<ScanQrTablePage> self(this);
            runGuarded(
                [](QPointer<ScanQrTablePage> page, ScanQrTableEnvironment env,
                   QString word) -> QCoro::Task<void> {
                    const S s = S::current();
                    const std::optional<QString> text = co_await env.askText(
                        page, s.search() + QStringLiteral(" ") + word, s.inputCode() + QStringLiteral(" ") + word);
                    if (page && text && !text->isEmpty()) page->onSearch(*text);
                }(self, env_, name),
                "ScanQrTablePage.search");
        });
        bar->addWidget(searchAction);
    }
    column->addLayout(bar);

    body_ = new QStackedWidget(this);
    prompt_ = new QLabel(s.enterOrScanCode(name), body_);
    prompt_->setObjectName(QStringLiteral("prompt"));
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setWordWrap(true);
    body_->addWidget(prompt_);
    auto* found = new QWidget(body_);
    auto* foundColumn = new QVBoxLayout(found);
    tabs_ = new QTabBar(found);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    foundColumn->addWidget(tabs_);
    auto* scroll = new QScrollArea(found);
    scroll->setWidgetResizable(true);
    grid_ = new TableTileGrid([this](const Table& table) { onTapTable(table); });
    scroll->setWidget(grid_);
    foundColumn->addWidget(scroll, 1);
    body_->addWidget(found);
    column->addWidget(body_, 1);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) selectArea(index);
    });

    allTables_ = env_.loadTables ? env_.loadTables() : QList<Table>{};
    showFound();
}

QCoro::Task<std::optional<Table>> ScanQrTablePage::show(QWidget* context) {
    const QVariant answer = co_await ViewUtils::openPage(
        context, QVariant::fromValue(ScanQrTableArgs{}), [] { return new ScanQrTablePage(); },
        QString::fromLatin1(kScanQrTableRoute));
    if (!answer.canConvert<ScanQrTableResult>()) co_return std::nullopt;
    co_return answer.value<ScanQrTableResult>().table;
}

void ScanQrTablePage::onSearch(const QString& text) {
    if (text.isEmpty()) {
        foundTables_.clear();
    } else {
        foundTables_ = ScanQrTableSearch::search(allTables_, text);
    }
    tablesByArea_ = ScanQrTableSearch::groupByArea(foundTables_);
    showFound();
}

void ScanQrTablePage::onScan(const QString& code) {
    const std::optional<std::int64_t> id = ScanQrTableSearch::tableIdFromCode(code);
    if (!id) return;
    for (const Table& table : allTables_) {
        if (table.tableId == id) {
            onTapTable(table);
            return;
        }
    }
}

void ScanQrTablePage::onTapTable(const Table& table) {
    // One answer: a second tap while the page closes chooses nothing more.
    if (chosen_) return;
    chosen_ = true;
    if (env_.finish) env_.finish(this, table);
}

void ScanQrTablePage::selectArea(int index) {
    currentAreaIndex_ = index;
    showFound();
}

void ScanQrTablePage::showFound() {
    if (foundTables_.isEmpty()) {
        body_->setCurrentIndex(0);
        return;
    }
    body_->setCurrentIndex(1);
    {
        QSignalBlocker block(tabs_);
        while (tabs_->count() > 0) tabs_->removeTab(0);
        for (const auto& [area, tables] : tablesByArea_) tabs_->addTab(area);
        if (currentAreaIndex_ < tabs_->count()) tabs_->setCurrentIndex(currentAreaIndex_);
    }
    // Tabs added while the bar sat on a hidden stack page leave its old height in the layout.
    tabs_->setMinimumHeight(tabs_->sizeHint().height());
    tabs_->updateGeometry();
    // An index beyond the areas (kept from an earlier search) shows no tables.
    const bool inRange = currentAreaIndex_ >= 0 &&
                         static_cast<std::size_t>(currentAreaIndex_) < tablesByArea_.size();
    const QList<Table> tables = inRange ? tablesByArea_[currentAreaIndex_].second : QList<Table>{};
    grid_->setTables(tables, std::vector<bool>(static_cast<std::size_t>(tables.size()), false));
}
