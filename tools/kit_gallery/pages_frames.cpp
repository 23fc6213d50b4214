// The gallery's pages of buttons, texts, toggles, toasts, decorations, bars, frames, dialogs and
// tooltips.
#include "common/clock.h"
#include "common/controls/bars/bottom_action_bar.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/bars/c_bottom_nav_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/bars/c_tab_bar.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_floating_action_button.h"
#include "common/controls/buttons/c_text_button.h"
#include "common/controls/decoration/badge_decoration.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/dialogs/c_modal_bottom_sheet.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/feedback/c_toast.h"
#include "common/controls/feedback/toast_manager.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_preferences.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/layout/fixed_grid_view.h"
#include "common/controls/layout/lazy_indexed_stack.h"
#include "common/controls/layout/spacing_layout.h"
#include "common/controls/menus/c_menu_item.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/text/c_rich_text.h"
#include "common/controls/text/c_text.h"
#include "common/controls/text/c_text_scroll.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_theme.h"
#include "common/controls/theme/kit_fonts.h"
#include "common/controls/theme/kit_timings.h"
#include "common/controls/toggles/c_checkbox.h"
#include "common/controls/toggles/c_radio.h"
#include "common/controls/toggles/c_switch.h"
#include "common/controls/tooltips/c_tooltip.h"
#include "common/controls/tooltips/guided_tour.h"

#include "gallery.h"
#include "gallery_pages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using gallery::labelled;
using gallery::save;
using gallery::settle;
using gallery::Sheet;

// ---- buttons ---------------------------------------------------------------------------------

void galleryButtons() {
    Sheet sheet(QStringLiteral("CButton — every form in every state"), 1500);
    QGridLayout* g = sheet.grid({QStringLiteral("enabled"), QStringLiteral("disabled"),
                                 QStringLiteral("loading"), QStringLiteral("shrink"),
                                 QStringLiteral("shrink + loading")});
    auto noop = [] {};
    struct Form {
        const char* name;
        std::function<CButton*()> make;
    };
    const std::vector<Form> forms{
        {"custom", [&] { return CButton::custom(noop, {.label = QStringLiteral("Tùy chỉnh")}); }},
        {"custom outline",
         [&] {
             return CButton::custom(noop, {.backgroundColor = QColor(Qt::white),
                                           .borderColor = AppColors::current().primary,
                                           .label = QStringLiteral("Viền"),
                                           .labelColor = AppColors::current().primary});
         }},
        {"agree", [&] { return CButton::agree(noop); }},
        {"neutral", [&] { return CButton::neutral(QStringLiteral("Trung tính"), noop); }},
        {"close", [] { return CButton::close(); }},
        {"cancel", [] { return CButton::cancel(); }},
        {"resume", [&] { return CButton::resume(noop); }},
        {"save", [&] { return CButton::save(noop); }},
        {"update", [&] { return CButton::update(noop); }},
        {"confirm", [&] { return CButton::confirm(noop); }},
        {"complete",
         [&] { return CButton::complete(QColor(0x2E, 0xB8, 0x72), true, Qt::white, noop); }},
        {"destructive",
         [&] { return CButton::destructive(noop, {.label = QStringLiteral("Xóa đơn")}); }},
        {"apply", [&] { return CButton::apply(noop); }},
        {"done", [&] { return CButton::done(noop); }},
        {"pay", [&] { return CButton::pay(noop); }},
        {"long caption",
         [&] {
             return CButton::custom(
                 noop, {.label = QStringLiteral("Thanh toán và in hóa đơn cho khách hàng")});
         }},
    };
    int row = 1;
    for (const Form& f : forms) {
        g->addWidget(CText::body(QString::fromLatin1(f.name)), row, 0);
        CButton* base = f.make();
        CButton::Fields disabled = base->fields();
        disabled.onTap = nullptr;
        disabled.popOnTap = false;
        CButton::Fields loading = base->fields();
        loading.isLoading = true;
        CButton::Fields shrink = base->fields();
        shrink.shrink = true;
        CButton::Fields shrinkLoading = shrink;
        shrinkLoading.isLoading = true;
        std::vector<CButton*> cells{base, new CButton(disabled), new CButton(loading),
                                    new CButton(shrink), new CButton(shrinkLoading)};
        for (int c = 0; c < int(cells.size()); ++c) {
            if (!cells[c]->fields().shrink) cells[c]->setFixedWidth(190);
            g->addWidget(cells[c], row, c + 1, Qt::AlignLeft | Qt::AlignVCenter);
        }
        ++row;
    }
    // Only one button can hold the keyboard: the mark Tab leaves on a button.
    auto* focused = CButton::save(noop);
    focused->setFixedWidth(190);
    sheet.row(QStringLiteral("keyboard focus (Tab)"), {focused});
    sheet.finish();
    focused->setFocus(Qt::TabFocusReason);
    save(&sheet, QStringLiteral("buttons"));
}

void galleryTextButtons() {
    Sheet sheet(QStringLiteral("CTextButton"), 900);
    auto noop = [] {};
    CTextButton::Fields disabled;
    disabled.onTap = noop;
    disabled.labelText = QStringLiteral("Không khả dụng");
    disabled.textColor = AppColors::current().secondary;
    disabled.enabled = false;
    sheet.row(
        QStringLiteral("forms"),
        {labelled("add", CTextButton::add(noop)),
         labelled("add, icon only", CTextButton::add(noop, {.showLabel = false})),
         labelled("viewAll", CTextButton::viewAll(noop)),
         labelled("delete", CTextButton::delete_(noop)), labelled("edit", CTextButton::edit(noop)),
         labelled("disabled", new CTextButton(disabled))});
    sheet.finish();
    save(&sheet, QStringLiteral("text_buttons"));
}

// ---- texts -----------------------------------------------------------------------------------

void galleryTexts() {
    Sheet sheet(QStringLiteral("CText presets and CRichText"), 900);
    sheet.row(QStringLiteral("body 16 / 400"), {CText::body(QStringLiteral("Bàn 12 — Gọi món"))});
    sheet.row(QStringLiteral("callout 14 / 400"),
              {CText::callout(QStringLiteral("Bàn 12 — Gọi món"))});
    sheet.row(QStringLiteral("title 16 / 500"), {CText::title(QStringLiteral("Bàn 12 — Gọi món"))});
    sheet.row(QStringLiteral("caption 12 / 400"),
              {CText::caption(QStringLiteral("Bàn 12 — Gọi món"))});
    sheet.row(QStringLiteral("headline 18 / 400"),
              {CText::headline(QStringLiteral("Bàn 12 — Gọi món"))});
    sheet.row(QStringLiteral("display 27 / 400"),
              {CText::display(QStringLiteral("Bàn 12 — Gọi món"))});
    sheet.row(QStringLiteral("secret"), {CText::title(QStringLiteral("123456"), {.secret = true})});
    auto* cut = CText::body(QStringLiteral("Đơn hàng đang chờ đồng bộ, vui lòng thử lại sau khi "
                                           "kết nối mạng ổn định trở lại để tiếp tục bán hàng"),
                            {.maxLines = 2, .overflow = TextOverflow::ellipsis});
    cut->setFixedWidth(320);
    auto* one = CText::body(QStringLiteral("Một dòng: phần không vừa bị cắt bỏ ở cuối dòng này"));
    one->setFixedWidth(320);
    sheet.row(QStringLiteral("2 lines, ellipsis"), {cut});
    sheet.row(QStringLiteral("default: 1 line"), {one});
    sheet.row(QStringLiteral("server text as is"),
              {CText::body(QStringLiteral("<b>Lỗi</b> &amp; <i>không</i> in đậm"))});
    sheet.row(QStringLiteral("titleRequire"),
              {CRichText::titleRequire(QStringLiteral("Tên món"), true),
               CRichText::titleRequire(QStringLiteral("Ghi chú"), false)});
    sheet.row(QStringLiteral("titleValue"),
              {CRichText::titleValue(QStringLiteral("Tổng tiền"), QStringLiteral("125.000đ"),
                                     {.secondWeight = 700}),
               CRichText::titleValue(QStringLiteral("Mã PIN"), QStringLiteral("8642"),
                                     {.secret = true})});
    CRichTextSpec struck;
    struck.firstText = QStringLiteral("45.000đ");
    struck.secondText = QStringLiteral("60.000đ");
    struck.separator = QStringLiteral("  ");
    struck.secondColor = AppColors::current().grey;
    struck.secondSize = 14;
    struck.secondDecoration = TextDecoration::lineThrough;
    sheet.row(QStringLiteral("former price"), {new CRichText(struck)});
    const TextStyle strong = CTextStyle::body().bold().withColor(AppColors::current().secondary);
    auto* highlights = CRichText::buildWithHighlights(
        CTextStyle::body(),
        {{QStringLiteral("closeShift"), {QStringLiteral("Đóng ca"), strong}},
         {QStringLiteral("logout"), {QStringLiteral("Đăng xuất"), strong}}},
        QStringLiteral("Có ca bán hàng đang mở. Chọn {closeShift} để hoàn tất, hoặc {logout} để "
                       "thoát ngay."));
    highlights->setFixedWidth(560);
    sheet.row(QStringLiteral("buildWithHighlights"), {highlights});
    auto* inlined = new CInlineText(CRichText::replaceWidgets(
        QStringLiteral("Còn [value] món chưa gửi bếp"),
        {{QStringLiteral("[value]"), [] {
              return CButton::custom([] {}, {.label = QStringLiteral("3"),
                                             .padding = EdgeInsets::symmetric(10, 2),
                                             .shrink = true});
          }}}));
    sheet.row(QStringLiteral("replaceWidgets"), {inlined});
    sheet.finish();
    save(&sheet, QStringLiteral("text_presets"));
}

// ---- toggles ---------------------------------------------------------------------------------

void galleryToggles() {
    Sheet sheet(QStringLiteral("Switches, check boxes and radios"), 1000);
    sheet.row(QStringLiteral("CSwitch"),
              {labelled("on", new CSwitch({.value = true})),
               labelled("off", new CSwitch({.value = false})),
               labelled("on, disabled", new CSwitch({.value = true, .enabled = false})),
               labelled("off, disabled", new CSwitch({.value = false, .enabled = false})),
               labelled("custom colour",
                        new CSwitch({.value = true, .activeColor = QColor(0x2E, 0xB8, 0x72)}))});
    sheet.row(
        QStringLiteral("CCheckbox"),
        {labelled("false", new CCheckbox({.value = false})),
         labelled("true", new CCheckbox({.value = true})),
         labelled("null (tristate)", new CCheckbox({.value = std::nullopt, .tristate = true})),
         labelled("true, disabled", new CCheckbox({.value = true, .enabled = false})),
         labelled("false, disabled", new CCheckbox({.value = false, .enabled = false}))});
    auto tile = [](bool value, bool enabled, bool atEnd, const QString& title) {
        auto* t = new CCheckboxListTile({.value = value,
                                         .title = title,
                                         .enabled = enabled,
                                         .expandTitle = false,
                                         .checkboxAtEnd = atEnd});
        return t;
    };
    sheet.row(QStringLiteral("CCheckboxListTile"),
              {tile(true, true, false, QStringLiteral("In hóa đơn khi thanh toán")),
               tile(false, true, false, QStringLiteral("Gửi bếp")),
               tile(true, false, false, QStringLiteral("Không sửa được")),
               tile(false, true, true, QStringLiteral("Ô ở cuối"))});
    sheet.row(
        QStringLiteral("CRadio"),
        {labelled("chosen", new CRadio<int>({.value = 1, .groupValue = 1, .size = 20})),
         labelled("not chosen", new CRadio<int>({.value = 2, .groupValue = 1, .size = 20})),
         labelled("chosen, disabled",
                  new CRadio<int>({.value = 1, .groupValue = 1, .enabled = false, .size = 20})),
         labelled("disabled",
                  new CRadio<int>({.value = 2, .groupValue = 1, .enabled = false, .size = 20})),
         labelled("compact",
                  new CRadio<int>({.value = 1, .groupValue = 1, .compact = true, .size = 20}))});
    auto* radios = new QWidget;
    auto* rl = new QVBoxLayout(radios);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    const QStringList methods{QStringLiteral("Tiền mặt"), QStringLiteral("Chuyển khoản"),
                              QStringLiteral("Thẻ")};
    for (int i = 0; i < methods.size(); ++i) {
        rl->addWidget(
            new CRadioListTile<int>({.value = i,
                                     .groupValue = 1,
                                     .enabled = i != 2,
                                     .titleBuilder = [methods](const int& v) { return methods[v]; },
                                     .expandTitle = true,
                                     .radioPadding = EdgeInsets::only(12, 0, 0, 0),
                                     .showDivider = true}));
    }
    radios->setFixedWidth(360);
    sheet.row(QStringLiteral("CRadioListTile"), {radios});
    sheet.finish();
    save(&sheet, QStringLiteral("toggles"));
}

// ---- toasts ----------------------------------------------------------------------------------

void galleryToasts(int width, const QString& name) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    WindowHost host;
    host.resize(width, 420);
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(24, 120, 24, 24);
    l->addWidget(
        CText::body(QStringLiteral("Trang bán hàng"), {.color = AppColors::current().grey}));
    l->addStretch(1);
    host.navigator()->openPage(page);
    host.show();
    ViewUtils::showToastError(QStringLiteral("Không thể kết nối tới máy chủ"));
    ViewUtils::showToastSuccess(QStringLiteral("Lưu đơn hàng thành công"));
    ViewUtils::showToastError(QStringLiteral(
        "Tin nhắn rất dài từ máy chủ sẽ được hiển thị tối đa ba dòng trong thông báo, phần còn "
        "lại sẽ bị cắt bớt ở cuối dòng thứ ba để không che khuất trang đang bán hàng phía dưới, "
        "kể cả khi máy chủ gửi thêm rất nhiều chi tiết kỹ thuật không cần thiết"));
    clock.advance(std::chrono::milliseconds(200));
    save(&host, name);
    ToastManager::instance().clear();
}

// ---- badges, skeleton, loading ---------------------------------------------------------------

class GalleryTile : public QWidget {
public:
    GalleryTile(const QString& text, double radius, bool selected, bool ribbon)
        : text_(text), radius_(radius), selected_(selected), ribbon_(ribbon) {
        setFixedSize(150, 80);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor orange = QColor::fromRgba(0xFFFC732B);
        QPainterPath outline = CBorderRadius::circular(radius_).path(box);
        p.fillPath(outline, QColor::fromRgba(0xFFF7F7F7));
        if (selected_) {
            p.setPen(QPen(orange, 2));
            p.drawPath(outline);
            CSelectorBadgeDecoration{orange, radius_}.createBoxPainter().paint(&p, box);
        }
        if (ribbon_) CBadgeDecoration{}.paint(&p, box);
        p.setPen(AppColors::current().text);
        p.setFont(CTextStyle::body().font());
        p.drawText(box, Qt::AlignCenter, text_);
    }

private:
    QString text_;
    double radius_;
    bool selected_;
    bool ribbon_;
};

void galleryBadges() {
    Sheet sheet(QStringLiteral("Badge decorations"), 900);
    sheet.row(
        QStringLiteral("triangle"),
        {labelled("selected, radius 0",
                  new GalleryTile(QStringLiteral("100.000đ"), 0, true, false)),
         labelled("selected, radius 6",
                  new GalleryTile(QStringLiteral("200.000đ"), 6, true, false)),
         labelled("not selected", new GalleryTile(QStringLiteral("500.000đ"), 6, false, false))});
    sheet.row(QStringLiteral("ribbon"),
              {labelled("New", new GalleryTile(QStringLiteral("Báo cáo"), 10, false, true))});
    sheet.finish();
    save(&sheet, QStringLiteral("badges"));
}

QWidget* galleryProductRow() {
    auto* row = new QWidget;
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(12);
    l->addWidget(
        new CIcon(CIconSpec::glyph(MaterialIcons::star, 28, AppColors::current().primary)));
    auto* texts = new QWidget;
    auto* tl = new QVBoxLayout(texts);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(4);
    tl->addWidget(CText::title(QStringLiteral("Cà phê sữa đá")));
    tl->addWidget(
        CText::caption(QStringLiteral("35.000đ · Đồ uống"), {.color = AppColors::current().grey}));
    l->addWidget(texts, 1);
    l->addWidget(new CCheckbox({.value = true}));
    l->addWidget(new CSwitch({.value = true}));
    l->addWidget(new CRadio<int>({.value = 1, .groupValue = 1, .size = 20}));
    row->setFixedWidth(520);
    return row;
}

void gallerySkeleton() {
    Sheet sheet(QStringLiteral("Skeleton placeholders (CLoading.skeleton)"), 800);
    sheet.row(QStringLiteral("loaded"), {CLoading::skeleton(galleryProductRow(), false)});
    sheet.row(QStringLiteral("loading"), {CLoading::skeleton(galleryProductRow(), true)});
    sheet.finish();
    save(&sheet, QStringLiteral("skeleton"));
}

void galleryLoadingAndErrors() {
    Sheet sheet(QStringLiteral("CLoading, CError"), 900);
    auto* standard = new CLoading(QStringLiteral("Đang tải dữ liệu..."));
    standard->setFixedSize(260, 110);
    auto* more = CLoading::more();
    more->setFixedWidth(200);
    auto* error =
        new CError(QStringLiteral("Không tải được danh sách món. Vui lòng thử lại."), [] {});
    error->setFixedWidth(380);
    sheet.row(QStringLiteral("standard, more"), {standard, labelled("more", more)});
    sheet.row(QStringLiteral("error with retry"), {error});
    sheet.row(QStringLiteral("error"), {new CError(QStringLiteral("Không có quyền truy cập"))});
    sheet.finish();
    save(&sheet, QStringLiteral("loading_error"));
}

void galleryDividersAndIcons() {
    Sheet sheet(QStringLiteral("Dividers and icons"), 900);
    auto dividers = [](std::vector<QWidget*> ds) {
        auto* box = new QWidget;
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        for (QWidget* d : ds) l->addWidget(d);
        box->setFixedWidth(400);
        return box;
    };
    sheet.row(QStringLiteral("CDivider"),
              {dividers({new CDivider(), new CDivider({.height = 1, .indent = 40, .endIndent = 40}),
                         CDivider::largeSpace()})});
    auto* verticals = new QWidget;
    auto* vl = new QHBoxLayout(verticals);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(20);
    for (QWidget* v :
         std::vector<QWidget*>{new CVerticalDivider(), CVerticalDivider::indented(),
                               CVerticalDivider::space(), CVerticalDivider::largeSpace()}) {
        vl->addWidget(v);
    }
    verticals->setFixedSize(200, 60);
    sheet.row(QStringLiteral("CVerticalDivider"), {verticals});
    std::vector<QWidget*> glyphs;
    for (char32_t g : {MaterialIcons::add, MaterialIcons::edit, MaterialIcons::delete_,
                       MaterialIcons::print, MaterialIcons::search, MaterialIcons::settings,
                       MaterialIcons::close, MaterialIcons::error_outline}) {
        glyphs.push_back(new CIcon(CIconSpec::glyph(g, 28, AppColors::current().secondary)));
    }
    sheet.row(QStringLiteral("Material glyphs"), glyphs);
    std::vector<QWidget*> svgs;
    for (const char* name : {"info", "check_rounded", "cancel", "person_circle", "success_payment",
                             "fail_payment", "onboarding_complete"}) {
        svgs.push_back(labelled(
            QString::fromLatin1(name),
            new CIcon(CIconSpec::svg(
                QStringLiteral("assets/svg/%1.svg").arg(QString::fromLatin1(name)), 48, 48))));
    }
    sheet.row(QStringLiteral("kit SVG"), svgs);
    sheet.row(QStringLiteral("SVG tinted"),
              {new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/info.svg"), 32, 32,
                                        AppColors::current().primary)),
               new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/check_rounded.svg"), 32, 32,
                                        QColor(0x2E, 0xB8, 0x72)))});
    sheet.finish();
    save(&sheet, QStringLiteral("dividers_icons"));
}

void galleryLayout() {
    Sheet sheet(QStringLiteral("Layout shorthands, scrolling text, lazy stack"), 900);
    auto chip = [](const QString& t) { return CButton::neutral(t, [] {}, {.shrink = true}); };
    sheet.row(QStringLiteral("SpacingRow 16"),
              {new SpacingRow({chip("Một"), chip("Hai"), chip("Ba")}, {.spacing = 16})});
    auto* grid = new FixedGridView(4, 10, 10, [](double w) {
        std::vector<QWidget*> items;
        for (int i = 1; i <= 6; ++i) {
            auto* b = CButton::custom([] {}, {.backgroundColor = QColor::fromRgba(0xFFFFF3EB),
                                              .label = QStringLiteral("Bàn %1").arg(i),
                                              .labelColor = AppColors::current().text});
            b->setFixedWidth(int(w));
            items.push_back(b);
        }
        return items;
    });
    grid->setFixedWidth(430);
    sheet.row(QStringLiteral("FixedGridView 4 × 100"), {grid});
    auto* scroll = new CTextScroll({.text = QStringLiteral("Tại cửa hàng — Trực tuyến")});
    scroll->setFixedWidth(90);
    sheet.row(QStringLiteral("CTextScroll (start)"), {scroll});
    auto* stack =
        new LazyIndexedStack(1, {[] { return CText::body(QStringLiteral("Trang 0")); },
                                 [] { return CText::body(QStringLiteral("Trang 1 (đang xem)")); },
                                 [] { return CText::body(QStringLiteral("Trang 2")); }});
    sheet.row(QStringLiteral("LazyIndexedStack"), {stack});
    sheet.finish();
    save(&sheet, QStringLiteral("layout"));
}

// ---- window host: dialogs, loading, pages ----------------------------------------------------

std::unique_ptr<WindowHost> galleryHost(int w, int h) {
    auto host = std::make_unique<WindowHost>();
    host->resize(w, h);
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(24, 24, 24, 24);
    l->addWidget(CText::headline(QStringLiteral("Sơ đồ bàn")));
    auto* grid = new FixedGridView(5, 12, 12, [](double width) {
        std::vector<QWidget*> items;
        for (int i = 1; i <= 10; ++i) {
            auto* b = CButton::custom([] {}, {.backgroundColor = QColor(Qt::white),
                                              .borderColor = QColor::fromRgba(0xFFEBEBEB),
                                              .label = QStringLiteral("Bàn %1").arg(i),
                                              .labelColor = AppColors::current().text});
            b->setFixedWidth(int(width));
            items.push_back(b);
        }
        return items;
    });
    l->addWidget(grid);
    l->addStretch(1);
    host->navigator()->openPage(page);
    host->show();
    return host;
}

void galleryDialogs() {
    {
        auto host = galleryHost(900, 600);
        auto t = ViewUtils::showConfirmDialog(
            host.get(), {.message = QStringLiteral("Bạn có chắc muốn hủy đơn hàng này không?")});
        save(host.get(), QStringLiteral("dialog_confirm"));
    }
    {
        auto host = galleryHost(900, 600);
        auto t = ViewUtils::showErrorDialog(host.get(),
                                            QStringLiteral("Không thể kết nối tới máy in bếp "
                                                           "192.168.1.50. Kiểm tra lại dây mạng."),
                                            {.confirmText = QStringLiteral("Thử lại")});
        save(host.get(), QStringLiteral("dialog_error"));
    }
    {
        auto host = galleryHost(900, 600);
        auto t = ViewUtils::showInputDialog(
            host.get(), QStringLiteral("Ghi chú món"),
            {.hintText = QStringLiteral("Nhập ghi chú"), .initialText = QStringLiteral("Ít đá")});
        save(host.get(), QStringLiteral("dialog_input"));
    }
    {
        auto host = galleryHost(900, 600);
        auto t = ViewUtils::showSelectDevice(host.get(), {});
        save(host.get(), QStringLiteral("dialog_select_device"));
    }
    {
        auto host = galleryHost(900, 600);
        ViewUtils::showLoading(host.get());
        save(host.get(), QStringLiteral("loading_overlay"));
        ViewUtils::closeLoading();
    }
    {
        auto host = galleryHost(1200, 700);
        auto* page = new QWidget;
        page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        auto* header = new QWidget;
        header->setAutoFillBackground(true);
        QPalette pal = header->palette();
        pal.setColor(QPalette::Window, AppColors::current().appBar);
        header->setPalette(pal);
        auto* hl = new QHBoxLayout(header);
        hl->setContentsMargins(16, 14, 16, 14);
        hl->addWidget(CText::body(QStringLiteral("Cài đặt máy in"), {.color = QColor(Qt::white)}));
        l->addWidget(header);
        auto* body = new QWidget;
        auto* bl = new QVBoxLayout(body);
        bl->setContentsMargins(16, 16, 16, 16);
        bl->addWidget(CText::body(QStringLiteral("Trang mở dạng hộp thoại trên màn hình rộng")));
        bl->addStretch(1);
        bl->addWidget(CButton::save([] {}));
        l->addWidget(body, 1);
        auto t = ViewUtils::openPageAsDialog(host.get(), page);
        save(host.get(), QStringLiteral("page_as_dialog"));
    }
    {
        auto host = galleryHost(900, 600);
        ManualClock clock;
        ScopedClockOverride use(clock);
        ViewUtils::showToastPayment({.isSuccess = true});
        save(host.get(), QStringLiteral("notice_payment"));
        ViewUtils::closeToast();
    }
}

// ---- kit II: bars, frames, navigation surfaces, tooltips --------------------------------------

QList<SelectModel> galleryPaymentEntries() {
    return {SelectModel{.id = "cash", .title = QStringLiteral("Tiền mặt"), .isSelected = true},
            SelectModel{.id = "bank", .title = QStringLiteral("Chuyển khoản")},
            SelectModel::divider(),
            SelectModel{.id = "card", .title = QStringLiteral("Thẻ"), .enabled = false}};
}

// A page of `rows` (each a widget), one under the other, on the page background.
QWidget* galleryColumnPage(const std::vector<QWidget*>& rows) {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, AppColors::current().background);
    page->setPalette(pal);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    for (QWidget* r : rows) l->addWidget(r);
    l->addStretch(1);
    return page;
}

// The count badges and red dots of the app-bar actions under `root`.
std::vector<QWidget*> galleryCountBadges(QWidget* root) {
    settle();
    std::vector<QWidget*> marks;
    for (CAppBarAction* action : root->findChildren<CAppBarAction*>()) {
        if (action->badgeView()) marks.push_back(action->badgeView());
        if (action->redDotView()) marks.push_back(action->redDotView());
    }
    return marks;
}

void galleryAppBars() {
    auto host = galleryHost(1180, 360);
    auto* everyIcon = new CAppBar(
        {.title = QStringLiteral("Danh sách đơn hàng"),
         .actions = {CAppBarAction::setup([] {}), CAppBarAction::search([] {}),
                     CAppBarAction::filter({.onTap = [] {}, .redDot = true}),
                     CAppBarAction::print({.onTap = [] {}}),
                     CAppBarAction::config({.onTap = [] {}}), CAppBarAction::delete_([] {}),
                     CAppBarAction::create([] {}),
                     CAppBarAction::info({.tooltipWidget = CText::body(QStringLiteral("Mẹo"))}),
                     CAppBarAction::scan([] {}),
                     CAppBarAction::notification(QStringLiteral("12"), [] {}),
                     CAppBarAction::more([](const SelectModel&) {}, galleryPaymentEntries)},
         .rightPadding = 8});
    auto* textActions = new CAppBar(
        {.title = QStringLiteral("Chi tiết đơn hàng"),
         .actions = {CAppBarAction::icon(
                         CIconSpec::svg(QStringLiteral("assets/svg/print.svg"), 18, 18), [] {},
                         {.badge = QStringLiteral("12"), .title = QStringLiteral("In bếp")}),
                     CAppBarAction::label(QStringLiteral("Gộp đơn"), [] {}),
                     CAppBarAction::save([] {})},
         .rightPadding = 12});
    auto* tabletBox =
        new CAppBar({.title = QStringLiteral("Báo cáo bán hàng"),
                     .actions = {CAppBarAction::filter(
                         {.barWidth = 220, .isTablet = true, .options = galleryPaymentEntries})},
                     .rightPadding = 12});
    auto* centred = new CAppBar({.title = QStringLiteral("Tiêu đề giữa"), .centerTitle = true});
    host->navigator()->openPage(galleryColumnPage({everyIcon, textActions, tabletBox, centred}));
    save(host.get(), QStringLiteral("app_bar_actions"), galleryCountBadges(host.get()));

    // The first page: no back button, the title 16 in.
    auto solo = std::make_unique<WindowHost>();
    solo->resize(700, 100);
    solo->navigator()->openPage(galleryColumnPage(
        {new CAppBar({.title = QStringLiteral("Trang chủ"),
                      .actions = {CAppBarAction::notification(QStringLiteral("99+"), [] {})},
                      .rightPadding = 8})}));
    solo->show();
    save(solo.get(), QStringLiteral("app_bar_first_page"), galleryCountBadges(solo.get()));

    // The more menu, open.
    auto menuHost = galleryHost(700, 360);
    auto* more = CAppBarAction::more([](const SelectModel&) {}, galleryPaymentEntries);
    auto* bar =
        new CAppBar({.title = QStringLiteral("Đơn hàng"), .actions = {more}, .rightPadding = 8});
    menuHost->navigator()->openPage(galleryColumnPage({bar}));
    settle();
    more->tap();
    save(menuHost.get(), QStringLiteral("popup_menu"));
}

void galleryFrameDialogs() {
    {
        auto host = galleryHost(900, 600);
        auto* dialog = new CDialog({.title = QStringLiteral("Xác nhận hủy đơn"),
                                    .showCloseButton = true,
                                    .message = QStringLiteral("Đơn hàng đã gửi bếp. Bạn có chắc "
                                                              "chắn muốn hủy đơn hàng này không?"),
                                    .centerMessage = true,
                                    .actions = {CButton::cancel(), CButton::confirm([] {})}});
        auto t = host->navigator()->showDialog(dialog, {.insets = dialog->effectiveMargin()});
        save(host.get(), QStringLiteral("dialog_with_message"));
    }
    {
        auto host = galleryHost(900, 600);
        auto* content = new QWidget;
        auto* cl = new QVBoxLayout(content);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(0);
        for (const auto& [title, on] :
             std::vector<std::pair<QString, bool>>{{QStringLiteral("Tiền mặt"), true},
                                                   {QStringLiteral("Chuyển khoản"), true},
                                                   {QStringLiteral("Thẻ ngân hàng"), false},
                                                   {QStringLiteral("Ví điện tử"), false}}) {
            cl->addWidget(
                new CCheckboxListTile({.value = on, .onChanged = [](bool) {}, .title = title}));
        }
        auto* dialog = new CDialog({.title = QStringLiteral("Hình thức thanh toán"),
                                    .content = content,
                                    .actions = {CButton::cancel(), CButton::confirm([] {})},
                                    .contentPadding = EdgeInsets::only(15, 10, 15, 20)});
        auto t = host->navigator()->showDialog(dialog, {.insets = dialog->effectiveMargin()});
        save(host.get(), QStringLiteral("dialog_with_content"));
    }
    {
        auto host = galleryHost(420, 760);
        auto* list = new QWidget;
        auto* ll = new QVBoxLayout(list);
        ll->setContentsMargins(0, 0, 0, 0);
        for (const char* name : {"Tại cửa hàng", "Mang về", "Giao hàng", "Đặt trước"}) {
            ll->addWidget(new CCheckboxListTile({.value = std::string(name) == "Mang về",
                                                 .onChanged = [](bool) {},
                                                 .title = QString::fromUtf8(name)}));
        }
        auto* sheet = new CModalBottomSheet({.title = QStringLiteral("Loại đơn hàng"),
                                             .child = list,
                                             .leftButton = CButton::cancel(),
                                             .rightButton = CButton::apply([] {})});
        auto t = CModalBottomSheet::show(host.get(), sheet);
        save(host.get(), QStringLiteral("bottom_sheet"));
    }
    {
        // A page shown as a dialog on a tablet: its app bar shows the cross and its action bar
        // gains the close button.
        auto host = galleryHost(1200, 700);
        auto* body = new QWidget;
        auto* bl = new QVBoxLayout(body);
        bl->setContentsMargins(16, 16, 16, 16);
        bl->addWidget(CText::body(QStringLiteral("Tên máy in: Bếp chính")));
        bl->addWidget(CText::body(QStringLiteral("Địa chỉ: 192.168.1.50")));
        bl->addStretch(1);
        auto* page = new CScaffold(
            {.body = body,
             .appBar = new CAppBar({.title = QStringLiteral("Cài đặt máy in")}),
             .backgroundColor = QColor(Qt::white),
             .bottomNavigationBar = new BottomActionBar({.primaryButton = CButton::save([] {})})});
        auto t = ViewUtils::openPageAsDialog(host.get(), page, {.dialogWidth = 600});
        save(host.get(), QStringLiteral("action_bar_tablet_dialog"));
    }
}

void galleryNavBarTour() {
    KitPreferences::setBool(KitPreferences::hasDisplayedIntro(), false);
    auto host = std::make_unique<WindowHost>();
    host->resize(420, 760);
    auto* tour = new GuidedTourController(host.get());
    auto item = [](const char* icon, int id, const QString& title) {
        const QString path = QStringLiteral("assets/svg/%1.svg").arg(QString::fromLatin1(icon));
        return CBottomNavBarItem{path, path, id, nullptr, [title] { return title; }};
    };
    auto* bar = new CBottomNavBar({.currentIndex = 0,
                                   .items = {item("home", 1, QStringLiteral("Tổng quan")),
                                             item("order", 2, QStringLiteral("Đơn hàng")),
                                             item("print", 3, QStringLiteral("Máy in")),
                                             item("grid_more", -1, QStringLiteral("Thêm"))},
                                   .tooltipController = tour});
    auto* body = new QWidget;
    auto* l = new QVBoxLayout(body);
    l->setContentsMargins(16, 16, 16, 16);
    l->addWidget(CText::headline(QStringLiteral("Doanh thu hôm nay")));
    l->addStretch(1);
    auto* scaffold = new CScaffold({.body = body,
                                    .appBar = new CAppBar({.title = QStringLiteral("Zentil")}),
                                    .bottomNavigationBar = bar});
    host->navigator()->openPage(scaffold);
    host->show();
    settle();
    save(host.get(), QStringLiteral("nav_bar"));
    tour->start();
    save(host.get(), QStringLiteral("nav_bar_tour"));
    tour->dismiss();
}

void galleryTabBars() {
    Sheet sheet(QStringLiteral("CTabBar"), 1100);
    auto fixed = [](QWidget* w) {
        w->setFixedWidth(820);
        return w;
    };
    auto* plain = new CTabBar({.labels = {QStringLiteral("Tất cả"), QStringLiteral("Chờ xác nhận"),
                                          QStringLiteral("Hoàn thành"), QStringLiteral("Đã hủy")}});
    plain->controller()->setIndex(1);
    sheet.row(QStringLiteral("shared widths"), {fixed(plain)});
    auto* scrolling =
        new CTabBar({.isScrollable = true,
                     .labels = {QStringLiteral("Hôm nay"), QStringLiteral("Hôm qua"),
                                QStringLiteral("7 ngày"), QStringLiteral("Tháng này"),
                                QStringLiteral("Tháng trước"), QStringLiteral("Tùy chọn")}});
    sheet.row(QStringLiteral("scrollable"), {fixed(scrolling)});
    auto* general = CTabBar::general(
        2, {QStringLiteral("Bàn"), QStringLiteral("Mang về"), QStringLiteral("Giao hàng")},
        [](int) {});
    sheet.row(QStringLiteral("CTabBar::general"), {fixed(general)});
    auto* loading = CLoading::skeleton(new CTabBar({.labels = {QStringLiteral("A")}}), true);
    sheet.row(QStringLiteral("in a skeleton"), {fixed(loading)});
    sheet.finish();
    settle();
    save(&sheet, QStringLiteral("tab_bar"));
}

void gallerySpeedDial() {
    auto host = std::make_unique<WindowHost>();
    host->resize(420, 640);
    auto* fab = new CFloatingActionButton(
        {.items = std::vector<FabItem>{
             {CIconSpec::glyph(MaterialIcons::person), QStringLiteral("Thêm khách hàng"), [] {}},
             {CIconSpec::glyph(MaterialIcons::print), QStringLiteral("In danh sách"), [] {}},
             {CIconSpec::glyph(MaterialIcons::edit), QStringLiteral("Tạo đơn nhanh"), [] {}}}});
    auto* body = new QWidget;
    auto* l = new QVBoxLayout(body);
    l->setContentsMargins(16, 16, 16, 16);
    for (int i = 1; i <= 6; ++i) l->addWidget(CText::body(QStringLiteral("Khách hàng %1").arg(i)));
    l->addStretch(1);
    auto* scaffold = new CScaffold({.body = body,
                                    .appBar = new CAppBar({.title = QStringLiteral("Khách hàng")}),
                                    .floatingActionButton = fab});
    host->navigator()->openPage(scaffold);
    host->show();
    settle();
    save(host.get(), QStringLiteral("speed_dial_closed"));
    fab->open();
    save(host.get(), QStringLiteral("speed_dial_open"));
}

void galleryTooltips() {
    // One small window per position, the bubble open on a target in its middle; then one sheet.
    const std::vector<std::pair<CTooltipPosition, QString>> positions = {
        {CTooltipPosition::top, "top"},
        {CTooltipPosition::topLeft, "topLeft"},
        {CTooltipPosition::topRight, "topRight"},
        {CTooltipPosition::bottom, "bottom"},
        {CTooltipPosition::bottomLeft, "bottomLeft"},
        {CTooltipPosition::bottomRight, "bottomRight"},
        {CTooltipPosition::left, "left"},
        {CTooltipPosition::right, "right"}};
    const QSize cell(420, 220);
    QImage sheet(cell.width() * 4, cell.height() * 2, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        auto host = galleryHost(cell.width(), cell.height());
        auto* page = galleryColumnPage({});
        auto* target = CButton::neutral(positions[i].second, [] {}, {.shrink = true});
        auto* tooltip = new CTooltip({.child = target,
                                      .message = QStringLiteral("Giá đã gồm VAT 8%"),
                                      .position = positions[i].first},
                                     page);
        host->navigator()->openPage(page);
        settle();
        tooltip->adjustSize();
        tooltip->move((cell.width() - tooltip->width()) / 2,
                      (cell.height() - tooltip->height()) / 2);
        tooltip->toggleTooltip();
        settle();
        const QImage shot = host->grab().toImage();
        p.drawImage(QPoint(int(i % 4) * cell.width(), int(i / 4) * cell.height()), shot);
        p.setPen(QColor(0xDD, 0xDD, 0xDD));
        p.drawRect(QRect(QPoint(int(i % 4) * cell.width(), int(i / 4) * cell.height()), cell)
                       .adjusted(0, 0, -1, -1));
    }
    p.end();
    gallery::saveImage(sheet, QStringLiteral("tooltips"));
}

}  // namespace

void renderFramePages() {
    galleryButtons();
    galleryTextButtons();
    galleryTexts();
    galleryToggles();
    galleryToasts(1000, QStringLiteral("toasts_tablet"));
    galleryToasts(420, QStringLiteral("toasts_phone"));
    galleryBadges();
    gallerySkeleton();
    galleryLoadingAndErrors();
    galleryDividersAndIcons();
    galleryLayout();
    galleryDialogs();
    galleryAppBars();
    galleryFrameDialogs();
    galleryNavBarTour();
    galleryTabBars();
    gallerySpeedDial();
    galleryTooltips();
}
