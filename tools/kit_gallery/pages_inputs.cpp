// The gallery's pages of fields, keypads, counters, number dialogs, choosers, tiles, lists and
// pictures.
#include "common/clock.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/fields/c_date_time_form_field.h"
#include "common/controls/fields/c_form.h"
#include "common/controls/fields/c_input_otp.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/fields/note_text_field.h"
#include "common/controls/fields/suggestable_text_field.h"
#include "common/controls/images/c_avatar.h"
#include "common/controls/images/c_image.h"
#include "common/controls/layout/spacing_layout.h"
#include "common/controls/lists/c_carousel.h"
#include "common/controls/lists/c_expandable_panel.h"
#include "common/controls/lists/c_list_view.h"
#include "common/controls/menus/c_dropdown.h"
#include "common/controls/menus/c_menu_item_card.h"
#include "common/controls/menus/c_multi_dropdown_form_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/numbers/counter.h"
#include "common/controls/numbers/input_amount_dialog.h"
#include "common/controls/numbers/number_input_dialog.h"
#include "common/controls/numbers/numpad.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/theme/app_theme.h"
#include "common/controls/theme/kit_fonts.h"
#include "common/controls/theme/kit_timings.h"
#include "common/controls/toggles/percent_switch.h"
#include "common/input/text_controller.h"
#include "common/models/num_config.h"
#include "common/services/image_cache_manager.h"

#include "gallery.h"
#include "gallery_pages.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using gallery::labelled;
using gallery::save;
using gallery::settle;
using gallery::Sheet;
using gallery::snapshot;

// ---- fields ----------------------------------------------------------------------------------

void galleryFields() {
    Sheet sheet(QStringLiteral("CTextFormField — looks and states"), 1300, Qt::AlignTop);
    const auto required = [](const QString& t) -> std::optional<QString> {
        if (t.isEmpty()) return QStringLiteral("Vui lòng nhập tên khách hàng");
        return std::nullopt;
    };
    struct Look {
        const char* name;
        std::function<void(CTextFormField::Fields&)> apply;
    };
    const std::vector<Look> looks = {
        {"underline", [](CTextFormField::Fields&) {}},
        {"outline", [](CTextFormField::Fields& f) { f.outlineTheme = true; }},
        {"filled",
         [](CTextFormField::Fields& f) { f.decoration = TextFieldThemes::outlineNoneBorder(); }},
    };
    for (const Look& look : looks) {
        sheet.section(QString::fromLatin1(look.name));
        std::vector<QWidget*> items;
        const auto make = [&](std::function<void(CTextFormField::Fields&)> state) {
            CTextFormField::Fields f;
            f.title = QStringLiteral("Tên khách hàng");
            f.hintText = QStringLiteral("Nhập tên khách hàng");
            look.apply(f);
            state(f);
            return new CTextFormField(std::move(f));
        };
        items.push_back(labelled(QStringLiteral("empty"), snapshot(make([](auto&) {}), 220, {})));
        items.push_back(labelled(
            QStringLiteral("filled in"),
            snapshot(make([](auto& f) { f.initialValue = QStringLiteral("Nguyễn Thị Mai"); }), 220,
                     {})));
        items.push_back(labelled(
            QStringLiteral("focused"),
            snapshot(make([](auto& f) { f.initialValue = QStringLiteral("Nguyễn"); }), 220,
                     [](QWidget* w) {
                         static_cast<CTextFormField*>(w)->editor()->setFocus(Qt::OtherFocusReason);
                     })));
        items.push_back(labelled(
            QStringLiteral("error, required"),
            snapshot(make([&](auto& f) {
                         f.validator = required;
                         f.isRequired = true;
                     }),
                     220, [](QWidget* w) { static_cast<CTextFormField*>(w)->validate(); })));
        items.push_back(labelled(QStringLiteral("disabled"),
                                 snapshot(make([](auto& f) {
                                              f.enabled = false;
                                              f.initialValue = QStringLiteral("Khách lẻ");
                                          }),
                                          220, {})));
        sheet.row(QString(), items);
    }
    sheet.section(QStringLiteral("number, integer, hidden error line, suffix"));
    std::vector<QWidget*> more;
    more.push_back(labelled(QStringLiteral("number (money)"),
                            snapshot(CTextFormField::number({.initialValue = 1500000,
                                                             .title = QStringLiteral("Giá bán")}),
                                     220, {})));
    more.push_back(labelled(
        QStringLiteral("first tap selects all"),
        snapshot(
            CTextFormField::number({.initialValue = 25000, .title = QStringLiteral("Giá vốn")}),
            220, [](QWidget* w) { static_cast<CTextFormField*>(w)->handleTap(); })));
    more.push_back(labelled(
        QStringLiteral("showErrorText off"),
        snapshot(
            new CTextFormField(
                {.title = QStringLiteral("Mã"), .validator = required, .showErrorText = false}),
            220, [](QWidget* w) { static_cast<CTextFormField*>(w)->validate(); })));
    more.push_back(
        labelled(QStringLiteral("multi-line"),
                 snapshot(new CTextFormField({.initialValue = QStringLiteral("Ít đá\nKhông đường"),
                                              .hintText = QStringLiteral("Ghi chú"),
                                              .maxLines = 6,
                                              .minLines = 1}),
                          220, {})));
    sheet.row(QString(), more);
    sheet.finish();
    save(&sheet, QStringLiteral("fields"));
}

// ---- number entry ----------------------------------------------------------------------------

void galleryKeypads() {
    Sheet sheet(QStringLiteral("Numpad — the four modes"), 1300, Qt::AlignTop);
    static TextController pin(QStringLiteral("1234"));
    static TextController simple(QStringLiteral("1,250"));
    static TextController custom(QStringLiteral("75,000"));
    static TextController money(QStringLiteral("120,000"));
    const auto pad = [](Numpad* p, int width) {
        p->setFixedWidth(width);
        p->setFixedHeight(p->heightForWidth(width));
        return p;
    };
    sheet.row(QStringLiteral("pinCode"), {pad(Numpad::pinCode(&pin), 420)});
    sheet.row(QStringLiteral("simple"),
              {pad(Numpad::simple(&simple), 520),
               labelled(QStringLiteral("with ABC"),
                        pad(Numpad::simple(&simple, {.onTapABC = [] {}}), 520))});
    sheet.row(QStringLiteral("custom"), {pad(Numpad::custom(&custom), 520)});
    auto* pay = CButton::pay([] {});
    sheet.row(QStringLiteral("money"),
              {pad(Numpad::money(&money, 2, {.extra = pay}), 520),
               labelled(QStringLiteral("disabled"),
                        pad(Numpad::money(&money, 2.4, {.enabled = false}), 440))});
    sheet.finish();
    save(&sheet, QStringLiteral("keypads"));
}

void galleryCounters() {
    Sheet sheet(QStringLiteral("Counter and PercentSwitch"), 1500, Qt::AlignTop);
    const auto noop = [](double, CounterType) {};
    sheet.section(QStringLiteral("Counter (phone 30, tablet 40)"));
    AppDimen::setCurrent(AppDimen::fromSize(400, 700));
    const auto shot = [](Counter* c) {
        const int w = c->sizeHint().width();
        return snapshot(c, w, {});
    };
    std::vector<QWidget*> phone = {
        labelled(QStringLiteral("2"), shot(Counter::make(noop, 2))),
        labelled(QStringLiteral("min 0 at 0"), shot(Counter::make(noop, 0))),
        labelled(QStringLiteral("max 5 at 5"), shot(Counter::make(noop, 5, {.max = 5}))),
        labelled(QStringLiteral("step 0.1 at 0.3"), shot(Counter::make(noop, 0.3, {.step = 0.1}))),
        labelled(QStringLiteral("unset"), shot(Counter::make(noop, std::nullopt))),
        labelled(QStringLiteral("onlyIncIfZero"),
                 shot(Counter::make(noop, 0, {.onlyIncIfZero = true}))),
        labelled(QStringLiteral("width 120, 1250"),
                 shot(Counter::make(noop, 1250, {.width = 120}))),
        labelled(QStringLiteral("disabled"), shot(Counter::make(noop, 3, {.enable = false})))};
    sheet.row(QStringLiteral("phone"), phone);
    AppDimen::setCurrent(AppDimen::fromSize(1200, 800));
    sheet.row(QStringLiteral("tablet"),
              {Counter::make(noop, 12), Counter::integer([](std::int64_t, CounterType) {}, 1)});

    sheet.section(QStringLiteral("PercentSwitch"));
    sheet.row(
        QStringLiteral("both allowed"),
        {labelled(QStringLiteral("percent"), new PercentSwitch({.isPercent = true})),
         labelled(QStringLiteral("amount"), new PercentSwitch({.isPercent = false})),
         labelled(QStringLiteral("tax: percent only"),
                  new PercentSwitch({.isPercent = true, .allowAmount = false})),
         labelled(QStringLiteral("with a value"),
                  new PercentSwitch({.isPercent = false, .value = 15000, .minValueWidth = 90}))});
    static TextController amount(QStringLiteral("20,000"));
    static TextController reason(QStringLiteral("Khách quen"));
    auto* panel = new InputAmountPanel({.title = QStringLiteral("Giảm giá"),
                                        .controller = &amount,
                                        .allowPercent = true,
                                        .allowAmount = true,
                                        .hasNote = true,
                                        .noteTitle = QStringLiteral("Lý do giảm giá"),
                                        .noteController = &reason,
                                        .onPickNote = [] {
                                            return []() -> QCoro::Task<std::optional<QString>> {
                                                co_return std::nullopt;
                                            }();
                                        }});
    panel->setFixedWidth(420);
    sheet.row(QStringLiteral("InputAmountPanel"), {panel});
    sheet.finish();
    save(&sheet, QStringLiteral("counter_percent"));
}

std::unique_ptr<WindowHost> galleryInputsHost(int w, int h) {
    auto host = std::make_unique<WindowHost>();
    host->resize(w, h);
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(24, 24, 24, 24);
    l->addWidget(CText::headline(QStringLiteral("Đơn hàng #1024")));
    l->addStretch(1);
    host->navigator()->openPage(page);
    host->show();
    return host;
}

void galleryDialogs() {
    {
        auto host = galleryInputsHost(900, 700);
        NumberInputDialog::open(host.get(), {.title = QStringLiteral("Số lượng"), .value = 5});
        save(host.get(), QStringLiteral("number_dialog"));
    }
    {
        auto host = galleryInputsHost(900, 700);
        InputAmountDialog::open(host.get(), {.title = QStringLiteral("Nhập giảm giá"),
                                             .label = QStringLiteral("Giảm giá"),
                                             .value = 10,
                                             .allowPercent = true,
                                             .allowAmount = true,
                                             .isPercent = true,
                                             .baseAmount = 200000,
                                             .hasNote = true,
                                             .noteTitle = QStringLiteral("Lý do giảm giá")});
        save(host.get(), QStringLiteral("amount_dialog"));
    }
    {
        auto host = galleryInputsHost(900, 700);
        auto* otp = new CInputOtp(
            {.title = QStringLiteral("Nhập mã xác thực"),
             .message = QStringLiteral("Mã OTP đã được gửi tới số điện thoại 0912 *** 678")});
        CDialog::Fields d;
        d.title = QStringLiteral("Xác thực OTP");
        d.showCloseButton = true;
        d.content = otp;
        host->navigator()->openDialog(new CDialog(d));
        otp->cells()->typeText(QStringLiteral("4821"));
        Clock::instance();
        save(host.get(), QStringLiteral("otp"));
    }
}

// ---- date and time, choosers -----------------------------------------------------------------

void galleryDateAndChoosers() {
    Sheet sheet(QStringLiteral("Date and time, dropdowns, note fields"), 1200, Qt::AlignTop);
    const QDateTime value(QDate(2024, 5, 3), QTime(14, 30));
    auto* pair = CDateTimeFormField::datetime([](const QDateTime&) {}, QStringLiteral("Ngày đặt"),
                                              QStringLiteral("Giờ đặt"), value);
    pair->setFixedWidth(460);
    auto* empty =
        CDateTimeFormField::datetime([](const QDateTime&) {}, QStringLiteral("Ngày sinh"),
                                     QStringLiteral("Giờ"), std::nullopt, {.reversed = true});
    empty->setFixedWidth(460);
    sheet.row(QStringLiteral("CDateTimeFormField"),
              {labelled(QStringLiteral("with a value"), pair),
               labelled(QStringLiteral("empty, reversed"), empty)});

    const std::vector<QString> methods = {QStringLiteral("Tiền mặt"), QStringLiteral("Thẻ"),
                                          QStringLiteral("Chuyển khoản")};
    const auto label = [](const QString& s) { return s; };
    auto* button = new CDropdownButton<QString>({.value = QStringLiteral("Chuyển khoản"),
                                                 .items = methods,
                                                 .itemLabel = label,
                                                 .onChanged = [](const QString&) {}});
    auto* hint = new CDropdownButton<QString>({.items = methods,
                                               .itemLabel = label,
                                               .onChanged = [](const QString&) {},
                                               .hint = QStringLiteral("Chọn phương thức")});
    auto* outline = new COutlineDropdown<QString>({.value = QStringLiteral("Tiền mặt"),
                                                   .items = methods,
                                                   .itemLabel = label,
                                                   .onChanged = [](const QString&) {}});
    outline->setFixedWidth(240);
    sheet.row(QStringLiteral("CDropdownButton / COutlineDropdown"),
              {labelled(QStringLiteral("chosen"), button), labelled(QStringLiteral("hint"), hint),
               labelled(QStringLiteral("outline"), outline)});

    auto* form = new QWidget;
    auto* fl = new QHBoxLayout(form);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(24);
    auto* all = new CDropdownFormField<QString>({.items = methods,
                                                 .title = QStringLiteral("Phương thức"),
                                                 .itemLabel = label,
                                                 .onChanged = [](const std::optional<QString>&) {},
                                                 .showAll = true});
    auto* tip = new CDropdownFormField<QString>(
        {.items = methods,
         .value = QStringLiteral("Thẻ"),
         .title = QStringLiteral("Thanh toán"),
         .isRequired = true,
         .itemLabel = label,
         .onChanged = [](const std::optional<QString>&) {},
         .itemTooltip =
             [](const QString&) { return std::optional<QString>(QStringLiteral("Phí 1.1%")); }});
    auto* invalid = new CDropdownFormField<QString>(
        {.items = methods,
         .title = QStringLiteral("Nhóm"),
         .itemLabel = label,
         .onChanged = [](const std::optional<QString>&) {},
         .validator = [](const std::optional<QString>& v) -> std::optional<QString> {
             if (!v) return QStringLiteral("Vui lòng chọn nhóm");
             return std::nullopt;
         }});
    invalid->validate();
    auto* off =
        new CDropdownFormField<QString>({.items = methods,
                                         .value = QStringLiteral("Tiền mặt"),
                                         .enabled = false,
                                         .title = QStringLiteral("Khóa"),
                                         .itemLabel = label,
                                         .onChanged = [](const std::optional<QString>&) {}});
    for (QWidget* w : {static_cast<QWidget*>(all), static_cast<QWidget*>(tip),
                       static_cast<QWidget*>(invalid), static_cast<QWidget*>(off)}) {
        w->setFixedWidth(220);
        fl->addWidget(w, 0, Qt::AlignTop);
    }
    sheet.row(QStringLiteral("CDropdownFormField: all, tooltip + required, error, disabled"),
              {form});

    auto* multi = new CMultiDropdownFormField<QString>({.items = methods,
                                                        .selectedValues = {methods[0], methods[2]},
                                                        .title = QStringLiteral("Phương thức"),
                                                        .itemLabel = label});
    multi->setFixedWidth(300);
    auto* multiEmpty = new CMultiDropdownFormField<QString>({.items = methods,
                                                             .title = QStringLiteral("Nhóm khách"),
                                                             .isRequired = true,
                                                             .itemLabel = label,
                                                             .showClearButton = true});
    multiEmpty->setFixedWidth(300);
    sheet.row(QStringLiteral("CMultiDropdownFormField"), {multi, multiEmpty});

    static TextController note(QStringLiteral("Không hành, ít cay"));
    auto* editable = new NoteTextField({.controller = &note});
    editable->setFixedWidth(320);
    auto* readOnly = new NoteTextField({.initialValue = QStringLiteral("Giao trước 12 giờ"),
                                        .readOnly = true,
                                        .highlighted = true});
    readOnly->setFixedWidth(320);
    auto* emptyNote = new NoteTextField({.readOnly = true});
    emptyNote->setFixedWidth(200);
    sheet.row(QStringLiteral("NoteTextField"), {editable, readOnly, emptyNote});
    static TextController reason;
    auto* suggest = new SuggestableTextField(
        {.controller = &reason, .title = QStringLiteral("Lý do"), .onSuggest = [] {}});
    suggest->setFixedWidth(380);
    sheet.row(QStringLiteral("SuggestableTextField"), {suggest});
    sheet.finish();
    save(&sheet, QStringLiteral("date_dropdowns_notes"));

    // A dropdown open, and a multi-select open.
    auto host = galleryInputsHost(700, 520);
    auto* page = host->navigator()->currentRoute()->content();
    auto* open = new CDropdownFormField<QString>({.items = methods,
                                                  .value = QStringLiteral("Thẻ"),
                                                  .title = QStringLiteral("Phương thức"),
                                                  .itemLabel = label,
                                                  .onChanged = [](const std::optional<QString>&) {},
                                                  .showNone = true},
                                                 page);
    open->setGeometry(24, 70, 260, open->sizeHint().height());
    open->show();
    auto* multiOpen = new CMultiDropdownFormField<QString>({.items = methods,
                                                            .selectedValues = {methods[1]},
                                                            .title = QStringLiteral("Nhóm"),
                                                            .itemLabel = label},
                                                           page);
    multiOpen->setGeometry(330, 70, 300, multiOpen->sizeHint().height());
    multiOpen->show();
    settle();
    open->open();
    save(host.get(), QStringLiteral("dropdown_open"));
    host->navigator()->pop();
    multiOpen->open();
    save(host.get(), QStringLiteral("multiselect_open"));
}

// ---- menu cards, carousel, panel -------------------------------------------------------------

void galleryTiles() {
    Sheet sheet(QStringLiteral("CMenuItemCard, CExpandablePanel, CCarousel"), 1100, Qt::AlignTop);
    const auto card = [](const QString& label, QColor color, bool editing, bool selected,
                         bool removable) {
        return new CMenuItemCard({.onTap = [] {},
                                  .icon = QStringLiteral("assets/svg/order.svg"),
                                  .color = color,
                                  .label = label,
                                  .width = 90,
                                  .selected = selected,
                                  .editing = editing,
                                  .removable = removable});
    };
    sheet.row(
        QStringLiteral("normal"),
        {card(QStringLiteral("Bán hàng"), QColor(0xFD9C1D), false, false, false),
         card(QStringLiteral("Báo cáo cuối ngày chi tiết"), QColor(0x5347E3), false, false, false),
         card(QStringLiteral("Không màu"), QColor(), false, false, false)});
    sheet.row(QStringLiteral("editing: add, chosen, remove"),
              {card(QStringLiteral("Thêm"), QColor(0x2196F3), true, false, false),
               card(QStringLiteral("Đã chọn"), QColor(0x4CAF50), true, true, false),
               card(QStringLiteral("Xóa"), QColor(0xF76262), true, true, true),
               CMenuItemCard::none([] {}, 90),
               CMenuItemCard::save(
                   true, [] {}, 90),
               CMenuItemCard::save(
                   false, [] {}, 90)});

    auto* closed = new CExpandablePanel({.header = CText::body(QStringLiteral("Cài đặt nâng cao")),
                                         .body = CText::body(QStringLiteral("Nội dung ẩn"))});
    auto* body = new QWidget;
    auto* bl = new QVBoxLayout(body);
    bl->addWidget(CText::body(QStringLiteral("In tem cho từng món")));
    bl->addWidget(CText::body(QStringLiteral("Tự động mở két")));
    auto* opened = new CExpandablePanel({.header = CText::body(QStringLiteral("Cài đặt nâng cao")),
                                         .body = body,
                                         .indicatorAfterBody = true});
    opened->toggle();
    closed->setFixedWidth(320);
    opened->setFixedWidth(320);
    sheet.row(QStringLiteral("CExpandablePanel"),
              {labelled(QStringLiteral("closed"), closed),
               labelled(QStringLiteral("open, indicator after"), opened)});

    // Banners from local pictures.
    const auto banner = [](QColor color, const QString& text) {
        auto* w = new QLabel(text);
        w->setAlignment(Qt::AlignCenter);
        w->setAutoFillBackground(true);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color);
        pal.setColor(QPalette::WindowText, Qt::white);
        w->setPalette(pal);
        w->setFont(CTextStyle::headline().withWeight(700).font());
        return static_cast<QWidget*>(w);
    };
    AppDimen::setCurrent(AppDimen::fromSize(400, 700));
    auto* carousel = new CCarousel<QString>(
        {.items = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         .itemsBuilder = [banner](const std::vector<QString>& items, double,
                                  std::function<void(const QString&)>) {
             std::vector<QWidget*> pages;
             const QColor colors[] = {QColor(0xFD9C1D), QColor(0x5347E3), QColor(0x4CAF50)};
             for (std::size_t i = 0; i < items.size(); ++i) {
                 pages.push_back(banner(colors[i % 3], QStringLiteral("Khuyến mãi %1").arg(i + 1)));
             }
             return pages;
         }});
    carousel->setFixedWidth(360);
    auto* single = new CCarousel<QString>(
        {.items = {QStringLiteral("a")},
         .itemsBuilder = [banner](const std::vector<QString>&, double,
                                  std::function<void(const QString&)>) {
             return std::vector<QWidget*>{banner(QColor(0x448EF6), QStringLiteral("Một trang"))};
         }});
    single->setFixedWidth(360);
    sheet.row(QStringLiteral("CCarousel (phone, 1/3 of the width)"),
              {labelled(QStringLiteral("three pages, second shown"), carousel),
               labelled(QStringLiteral("one page: no dots"), single)});
    sheet.finish();
    carousel->animateToPage(1);
    save(&sheet, QStringLiteral("tiles_panel_carousel"));
    AppDimen::setCurrent(AppDimen::fromSize(1200, 800));
}

// ---- lists -----------------------------------------------------------------------------------

void galleryLists() {
    Sheet sheet(QStringLiteral("CListView — states"), 1500, Qt::AlignTop);
    const auto rows = [](int i) {
        auto* r = new QWidget;
        auto* l = new QHBoxLayout(r);
        l->setContentsMargins(16, 10, 16, 10);
        l->addWidget(CText::body(QStringLiteral("Khách hàng %1").arg(i + 1)), 1);
        l->addWidget(CText::callout(QStringLiteral("09%1 123 456").arg(i, 2, 10, QLatin1Char('0')),
                                    {.color = AppColors::current().grey}));
        return static_cast<QWidget*>(r);
    };
    const auto box = [](CListView* list) {
        list->setFixedSize(330, 420);
        return static_cast<QWidget*>(list);
    };
    const QStringList days = {"Hôm nay", "Hôm nay", "Hôm qua", "Hôm qua", "Hôm qua", "Tuần trước"};
    std::vector<QWidget*> items = {
        labelled(QStringLiteral("first page loading (skeleton)"),
                 box(new CListView({.itemCount = 0, .itemBuilder = rows, .isLoading = true}))),
        labelled(
            QStringLiteral("empty, with retry"),
            box(new CListView({.itemCount = 0,
                               .itemBuilder = rows,
                               .onRetry = [] {},
                               .isLast = true,
                               .emptyTitle = QStringLiteral("Chưa có khách hàng"),
                               .emptySubtitle = QStringLiteral("Thêm khách hàng để bắt đầu")}))),
        labelled(QStringLiteral("error"),
                 box(new CListView({.itemCount = 0,
                                    .itemBuilder = rows,
                                    .onRetry = [] {},
                                    .hasError = true,
                                    .errorMessage = QStringLiteral("Không thể kết nối máy chủ")}))),
        labelled(QStringLiteral("rows, loading more"),
                 box(new CListView({.itemCount = 6, .itemBuilder = rows}))),
    };
    sheet.row(QString(), items);
    std::vector<QWidget*> more = {
        labelled(
            QStringLiteral("next page failed"),
            box(new CListView(
                {.itemCount = 5, .itemBuilder = rows, .onRetry = [] {}, .loadMoreFailed = true}))),
        labelled(QStringLiteral("grouped by first appearance"),
                 box(new CListView({.itemCount = 6,
                                    .itemBuilder = rows,
                                    .isLast = true,
                                    .groupBy = [days](int i) { return days[i]; }}))),
        labelled(QStringLiteral("skeleton with groups"),
                 box(new CListView({.itemCount = 0,
                                    .itemBuilder = rows,
                                    .isLoading = true,
                                    .groupBy = [days](int i) { return days[i]; }}))),
    };
    sheet.row(QString(), more);
    sheet.finish();
    save(&sheet, QStringLiteral("lists"));
}

// ---- pictures --------------------------------------------------------------------------------

// A picture host on a loopback port: "/photo" is a PNG and "/logo" an SVG, both served without
// an extension; "/hang" never answers (the loading views stay).
class GalleryPictureHost : public QObject {
public:
    GalleryPictureHost(QByteArray png, QByteArray svg)
        : png_(std::move(png)), svg_(std::move(svg)) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
    }

private:
    void answer(QTcpSocket* socket) {
        const QByteArray request = socket->readAll();
        const QList<QByteArray> first = request.left(request.indexOf('\r')).split(' ');
        if (first.size() < 2) return;
        const bool head = first[0] == "HEAD";
        const QByteArray path = first[1];
        if (path == "/hang") return;
        const bool photo = path == "/photo";
        const QByteArray body = photo ? png_ : svg_;
        QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: " +
                           QByteArray(photo ? "image/png" : "image/svg+xml; charset=utf-8") +
                           "\r\nContent-Length: " + QByteArray::number(body.size()) +
                           "\r\nConnection: close\r\n\r\n";
        if (!head) reply += body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray png_;
    QByteArray svg_;
};

void galleryPictures(const QString& photo, GalleryPictureHost& host) {
    Sheet sheet(QStringLiteral("CImage and CAvatar — framings and views"), 1200, Qt::AlignTop);
    const auto file = [&](CImage::Fields f) {
        f.imageFile = photo;
        return static_cast<QWidget*>(new CImage(std::move(f)));
    };
    sheet.row(
        QStringLiteral("framings (cover)"),
        {labelled(QStringLiteral("square"), file({.width = 90, .height = 90})),
         labelled(QStringLiteral("rounded 6"),
                  file({.width = 90, .height = 90, .isRounded = true})),
         labelled(QStringLiteral("circle"), file({.width = 90, .height = 90, .isCircle = true})),
         labelled(QStringLiteral("rounded + border"),
                  file({.width = 90, .height = 90, .isRounded = true, .hasBorder = true})),
         labelled(QStringLiteral("contain"),
                  file({.width = 140, .height = 90, .fit = BoxFit::contain})),
         labelled(QStringLiteral("fill"),
                  file({.width = 140, .height = 90, .fit = BoxFit::fill}))});
    sheet.row(
        QStringLiteral("views"),
        {labelled(QStringLiteral("empty 50"), new CImage({.width = 50})),
         labelled(QStringLiteral("empty 120"), new CImage({.width = 120, .isRounded = true})),
         labelled(QStringLiteral("loading placeholder"),
                  new CImage({.imageUrl = host.url(QStringLiteral("hang")),
                              .width = 90,
                              .height = 90,
                              .isRounded = true,
                              .showLoadingPlaceholder = true})),
         labelled(
             QStringLiteral("loading spinner"),
             new CImage({.imageUrl = host.url(QStringLiteral("hang")), .width = 90, .height = 90})),
         labelled(
             QStringLiteral("error (empty address)"),
             new CImage({.imageUrl = QString(), .width = 90, .height = 90, .isRounded = true})),
         labelled(QStringLiteral("stock drawing"),
                  new CImage({.svg = QStringLiteral("x"), .width = 90, .height = 90}))});
    sheet.row(QStringLiteral("network, no extension"),
              {labelled(QStringLiteral("bitmap by content type"),
                        new CImage({.imageUrl = host.url(QStringLiteral("photo")),
                                    .width = 120,
                                    .height = 90,
                                    .isRounded = true})),
               labelled(QStringLiteral("SVG by content type"),
                        new CImage({.imageUrl = host.url(QStringLiteral("logo")),
                                    .width = 90,
                                    .height = 90,
                                    .fit = BoxFit::contain})),
               labelled(QStringLiteral("cached, circle, 300 px limit"),
                        CImage::network(host.url(QStringLiteral("photo")),
                                        {.width = 90, .height = 90, .isCircle = true}))});
    sheet.row(QStringLiteral("CAvatar"),
              {labelled(QStringLiteral("no address"), new CAvatar({.size = 48})),
               labelled(QStringLiteral("relative, no host"),
                        new CAvatar({.url = QStringLiteral("u/1.png"), .size = 40})),
               labelled(QStringLiteral("30"), new CAvatar({.size = 30}))});
    sheet.finish();
    // The network pictures arrive over the loopback host.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000) {
        bool pending = false;
        for (auto* view : sheet.findChildren<ResolvedNetworkImage*>()) {
            const bool hangs = view->fields().address.endsWith(QLatin1String("/hang"));
            pending =
                pending || (!hangs && (view->stage() == ResolvedNetworkImage::Stage::resolving ||
                                       view->stage() == ResolvedNetworkImage::Stage::loading));
        }
        if (!pending) break;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    save(&sheet, QStringLiteral("pictures"));
}

}  // namespace

void renderInputPages() {
    // A fixed clock, for the dates and the countdowns.
    ManualClock clock(QDateTime(QDate(2024, 5, 3), QTime(14, 30)));
    ScopedClockOverride useClock(clock);
    AppDimen::setCurrent(AppDimen::fromSize(1200, 800));
    NumConfig::setCurrent(NumConfig());

    // A photograph-like picture for the framings.
    QTemporaryDir dir;
    QImage photo(300, 200, QImage::Format_ARGB32);
    {
        QPainter p(&photo);
        QLinearGradient g(0, 0, 300, 200);
        g.setColorAt(0, QColor(0xFD9C1D));
        g.setColorAt(1, QColor(0x5347E3));
        p.fillRect(photo.rect(), g);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(150, 100), 45, 45);
    }
    const QString photoPath = dir.filePath(QStringLiteral("photo.png"));
    photo.save(photoPath);

    galleryFields();
    galleryKeypads();
    galleryCounters();
    galleryDialogs();
    galleryDateAndChoosers();
    galleryTiles();
    galleryLists();
    QByteArray pngBytes;
    {
        QBuffer buffer(&pngBytes);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
    }
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'>"
        "<circle cx='12' cy='12' r='10' fill='#FD9C1D'/>"
        "<path d='M7 12.5l3 3 7-7' stroke='white' stroke-width='2.2' fill='none'/></svg>";
    GalleryPictureHost pictureHost(pngBytes, svg);
    QTemporaryDir cacheDir;
    ImageCacheManager cache(ImageCacheConfig{.baseDirectory = cacheDir.path()});
    NetworkImageResolver resolver(NetworkImageResolver::Config{}, &cache);
    CImage::setResolver(&resolver);
    galleryPictures(photoPath, pictureHost);
    CImage::setResolver(nullptr);
}
