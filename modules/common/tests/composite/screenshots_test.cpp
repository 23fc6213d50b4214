#include "common/composite/c_search_bar.h"
#include "common/composite/c_service_subject_info.h"
#include "common/composite/c_table.h"
#include "common/composite/checkbox_group.h"
#include "common/composite/dropdown_tile.h"
#include "common/composite/logout_button.h"
#include "common/composite/navigation_tile.h"
#include "common/composite/no_permission_page.h"
#include "common/composite/section_header.h"
#include "common/composite/switch_tile.h"
#include "common/composite/wavy_grid_view.h"
#include "common/composite/zigzag_edge.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Pictures for docs/screenshots/composite, made only when ZENTIL_SCREENSHOT_DIR names a folder.
void grabTo(QWidget* w, QSize size, const char* name) {
    w->resize(size);
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("ZENTIL_SCREENSHOT_DIR");
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/%1.png").arg(name)));
}
}  // namespace

TEST(CompositeScreenshots, SettingsTableSearchWavyGridAndNoPermission) {
    if (qEnvironmentVariableIsEmpty("ZENTIL_SCREENSHOT_DIR")) GTEST_SKIP() << "no screenshot folder";
    {
        QWidget page;
        page.setStyleSheet("background:#F2F2F7;");
        auto* col = new QVBoxLayout(&page);
        auto* body = new QWidget;
        auto* b = new QVBoxLayout(body);
        b->setContentsMargins(0, 0, 0, 0);
        b->setSpacing(0);
        b->addWidget(new NavigationTile({.tile = {.title = QString::fromUtf8("Máy in hóa đơn")}, .value = "LAN 192.168.1.20"}));
        b->addWidget(new SwitchTile({.tile = {.title = QString::fromUtf8("In tự động")}, .value = true}));
        b->addWidget(new SwitchTile({.tile = {.title = QString::fromUtf8("Âm thanh")}, .value = false, .enabled = false}));
        b->addWidget(new DropdownTile<int>({.tile = {.title = QString::fromUtf8("Khổ giấy")}, .items = {58, 80},
                                            .itemLabel = [](const int& i) { return QString("%1 mm").arg(i); }}));
        col->addWidget(new SectionCard(QString::fromUtf8("Cài đặt in"), body));
        col->addWidget(new CheckboxGroup<QString>({.title = QString::fromUtf8("Ngày trong tuần"),
                                                    .items = {"T2", "T3", "T4", "T5", "T6", "T7", "CN"},
                                                    .selectedValues = {"T2", "T5"},
                                                    .itemLabel = [](const QString& s) { return s; },
                                                    .onMultiChanged = [](auto&, auto&) {}}));
        col->addWidget(new LogoutButton({}));
        col->addStretch(1);
        grabTo(&page, {420, 560}, "settings_rows");
    }
    {
        QWidget page;
        page.setStyleSheet("background:white;");
        auto* col = new QVBoxLayout(&page);
        col->addWidget(new CTable({{{"Loại", 700}, {"SL", 700}, {"Tiền", 700}},
                                   {{"Tại quán"}, {"12"}, {"1.250.000"}},
                                   {{"Mang về"}, {"4"}, {"320.000"}}},
                                  {{0, 25}, {1, 10}, {2, 15}}));
        ServiceSubjectInfo info;
        info.title = QString::fromUtf8("Khách");
        info.values = {{QString::fromUtf8("Tên"), "An"}, {"", "0901 234 567"}};
        col->addWidget(new CServiceSubjectInfo(info));
        CSearchBar::Fields f;
        f.hintText = QString::fromUtf8("Tìm món");
        f.actionConfig.showScan = true;
        f.initialText = QString::fromUtf8("cà phê");
        f.decoration.borderRadius = 8;
        auto* bar = new CSearchBar(f);
        auto* holder = new QWidget;
        holder->setStyleSheet("background:#FC732B;");
        auto* h = new QVBoxLayout(holder);
        h->addWidget(bar);
        col->addWidget(holder);
        auto* z = new QWidget;
        z->setStyleSheet("background:#DDDDDD;");
        auto* zl = new QVBoxLayout(z);
        zl->addWidget(new ZigzagEdge(true, true));
        zl->addWidget(new ZigzagEdge(false, true));
        col->addWidget(z);
        col->addStretch(1);
        grabTo(&page, {420, 360}, "table_subject_search_zigzag");
    }
    {
        NoPermissionPage page(QString::fromUtf8("Báo cáo"));
        grabTo(&page, {420, 480}, "no_permission_page");
    }
    {
        auto builder = [](int i) -> std::optional<WavyGridItem> {
            WavyGridItem item;
            const int n = 2 + (i * 5) % 9;
            for (int s = 0; s < n; ++s) {
                item.segments.push_back({36, [i, s] {
                                             auto* l = new QLabel(s == 0 ? QString("#%1  Bàn %2").arg(100 + i).arg(i + 1)
                                                                         : QString("  %1 x Món %2").arg(1 + s % 3).arg(s));
                                             return l;
                                         }});
            }
            item.headerBuilder = [i](int start, int) -> std::optional<WavyItemSegment> {
                if (start == 0) return std::nullopt;
                return WavyItemSegment{40, [i] {
                                           auto* w = new QWidget;
                                           auto* v = new QVBoxLayout(w);
                                           v->setContentsMargins(0, 0, 0, 0);
                                           v->setSpacing(0);
                                           v->addWidget(new ZigzagEdge(true));
                                           auto* l = new QLabel(QString("#%1").arg(100 + i));
                                           l->setAlignment(Qt::AlignRight);
                                           l->setStyleSheet("background:white;");
                                           v->addWidget(l);
                                           return w;
                                       }};
            };
            item.footerBuilder = [](int, int remaining) -> std::optional<WavyItemSegment> {
                if (remaining == 0) return std::nullopt;
                return WavyItemSegment{46, [remaining] {
                                           auto* w = new QWidget;
                                           auto* v = new QVBoxLayout(w);
                                           v->setContentsMargins(0, 0, 0, 0);
                                           v->setSpacing(0);
                                           auto* l = new QLabel(QString::fromUtf8("Còn tiếp %1 đơn >").arg(remaining));
                                           l->setAlignment(Qt::AlignRight);
                                           l->setStyleSheet("background:white;");
                                           v->addWidget(l);
                                           v->addWidget(new ZigzagEdge(false, true));
                                           return w;
                                       }};
            };
            return item;
        };
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette pal = page.palette();
        pal.setColor(QPalette::Window, QColor(0xFFE5E5EA));
        page.setPalette(pal);
        auto* l = new QVBoxLayout(&page);
        l->addWidget(new WavyGridView({.itemCount = 12, .itemBuilder = builder, .columnWidth = 220, .minSegments = 2}));
        grabTo(&page, {720, 420}, "wavy_grid");
    }
}
