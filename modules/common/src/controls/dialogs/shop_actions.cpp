#include "common/controls/dialogs/shop_actions.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/dialogs/c_modal_bottom_sheet.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_texts.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/layout/fixed_grid_view.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/numbers/number_input_dialog.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/toggles/c_checkbox.h"
#include "common/deployment_settings.h"
#include "common/services/log_utils.h"
#include "common/utils/double_text.h"
#include "decoration/rounded_box.h"
#include "dialogs/dialog_routes.h"

#include <QClipboard>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace shop_actions_detail {

QString shopText(const char* key, const char* vi) {
    return KitTexts::text(key, QString::fromUtf8(vi));
}

// A file dialog opened without a nested event loop; nothing when closed without a file.
QCoro::Task<std::optional<QString>> shopPickFile(QString filter) {
    auto* dialog = new QFileDialog(nullptr, QString(), QString(), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QFileDialog> ref(dialog);
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (!ref || result != QDialog::Accepted || ref->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return ref->selectedFiles().constFirst();
}

ShopActionsPlatform shopDefaults() {
    ShopActionsPlatform p;
    p.orderDomain = [] { return std::optional<QString>(); };
    p.shopName = [] { return std::optional<QString>(); };
    p.defaultOrderSite = [] {
        return DeploymentSettings::instance().value(QStringLiteral("default_order_site"));
    };
    p.share = [](const QString& text, const QString&) {
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(text);
        ViewUtils::showToastSuccess(shopText("copySuccess", "Sao chép thành công"));
    };
    p.pickImageFile = [](PickImageSource source) -> QCoro::Task<std::optional<QString>> {
        // This machine has no camera capture of its own: the camera source picks nothing.
        if (source == PickImageSource::camera)
            return []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }();
        return shopPickFile(QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
    };
    p.pickVideoFile = [] {
        return shopPickFile(QStringLiteral("Videos (*.mp4 *.mov *.avi *.mkv *.webm)"));
    };
    p.pushSyncData = [](SyncDataType, bool) -> QCoro::Task<void> {
        Log::d(QStringLiteral("pushSyncChanges: no system data service connected"));
        co_return;
    };
    p.documentsDirectory = [] {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    };
    return p;
}

// A numbered tile of the guest-count grid.
class GuestTile : public QWidget {
public:
    GuestTile(int number, double size, std::function<void()> onTap)
        : number_(number), onTap_(std::move(onTap)) {
        setFixedSize(int(size), int(size));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 0, -1, -2);
        fillRoundedBox(&p, box.translated(0, 1), 8, QColor(0, 0, 0, 0x18));
        fillRoundedBox(&p, box, 8, QColor::fromRgba(0xFFF2F2F2));
        p.setFont(CTextStyle::title().font());
        p.setPen(AppColors::current().text);
        p.drawText(box, Qt::AlignCenter, QString::number(number_));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    int number_;
    std::function<void()> onTap_;
};

// A row of the share sheet; a tap runs its action.
class ShareRow : public QWidget {
public:
    explicit ShareRow(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }
    void setTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// The picker's file when it is at most 5 MB; the size toast and nothing above. Never throws.
QCoro::Task<std::optional<QString>> shopPickImageChecked(PickImageSource source) {
    try {
        const auto pick = ShopActionsPlatform::current().pickImageFile;
        if (!pick) co_return std::nullopt;
        const std::optional<QString> file = co_await pick(source);
        if (!file) co_return std::nullopt;
        const QFileInfo info(*file);
        if (!info.exists()) co_return std::nullopt;
        if (info.size() > CommonFunc::kMaxImageBytes) {
            QString text = shopText("imageSizeSmallerThan2MB",
                                    "Dung lượng ảnh không được lớn hơn {megabytes}MB");
            ViewUtils::showToastError(
                text.replace(QStringLiteral("{megabytes}"), QStringLiteral("5")));
            co_return std::nullopt;
        }
        co_return file;
    } catch (...) {
        LogOptions options;
        options.pushSentry = true;
        LogUtils::error(std::current_exception(), {}, options);
        co_return std::nullopt;
    }
}

QCoro::Task<void> shopPickIntoSheet(QPointer<CModalBottomSheet> sheet) {
    const std::optional<QString> file = co_await shopPickImageChecked(PickImageSource::gallery);
    if (file && sheet) closeRouteOf(sheet, *file);
}

QCoro::Task<void> shopPushSync(SyncDataType type) {
    const auto push = ShopActionsPlatform::current().pushSyncData;
    if (!push) co_return;
    try {
        co_await push(type, false);
    } catch (...) {
        // The outcome does not matter to the editor that saved.
    }
}

}  // namespace shop_actions_detail

ShopActionsPlatform& ShopActionsPlatform::current() {
    static ShopActionsPlatform platform = shop_actions_detail::shopDefaults();
    return platform;
}

void ShopActionsPlatform::reset() {
    current() = shop_actions_detail::shopDefaults();
}

QString CommonFunc::shareText(const std::optional<QString>& shopName, const QString& link) {
    QString text = shop_actions_detail::shopText(
        "orderQuicklyFromShopByLink",
        "Đặt hàng nhanh chóng từ {shopName}. Bằng cách nhấn vào đây: {link}");
    const QString name = shopName && !shopName->isEmpty() ? *shopName : QStringLiteral("Zentil");
    return text.replace(QStringLiteral("{shopName}"), name).replace(QStringLiteral("{link}"), link);
}

QString CommonFunc::orderSiteAddress() {
    const auto& platform = ShopActionsPlatform::current();
    const std::optional<QString> domain =
        platform.orderDomain ? platform.orderDomain() : std::nullopt;
    if (domain && !domain->isEmpty()) return *domain;
    return platform.defaultOrderSite ? platform.defaultOrderSite() : QString();
}

QCoro::Task<int> CommonFunc::selectNumOfCustomer(QWidget* context) {
    auto slot = std::make_shared<QPointer<Route>>();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);
    column->addWidget(new FixedGridView(4, 16, 16, [slot](double width) {
        std::vector<QWidget*> tiles;
        for (int n = 1; n <= 16; ++n) {
            tiles.push_back(
                new shop_actions_detail::GuestTile(n, width, [slot, n] { closeRouteIn(slot, n); }));
        }
        return tiles;
    }));
    QPointer<QWidget> bodyRef(body);
    column->addWidget(CButton::custom(
        [slot, bodyRef] {
            NumberInputDialog::open(
                bodyRef,
                {.title = shop_actions_detail::shopText("personNumberShort", "Số lượng khách"),
                 .value = 0,
                 .decimal = false,
                 .onConfirm = [slot](double n) {
                     closeRouteIn(slot, int(DoubleText::truncateToInt(n).value_or(0)));
                 }});
        },
        {.backgroundColor = QColor::fromRgba(KitColors::spinnerOrange),
         .label = shop_actions_detail::shopText("enterOtherNumber", "Nhập số khác")}));
    CDialog::Fields d;
    d.title = shop_actions_detail::shopText("selectNumberOfCustomer", "Chọn số lượng khách");
    d.centerTitle = true;
    d.showCloseButton = true;
    d.content = body;
    *slot = openDialogRoute(context, new CDialog(d), false);
    if (!*slot) co_return 0;
    const QVariant v = co_await (*slot)->result();
    co_return v.typeId() == QMetaType::Int ? v.toInt() : 0;
}

QCoro::Task<bool> CommonFunc::showDialogDistribution(QWidget* context) {
    auto slot = std::make_shared<QPointer<Route>>();
    CDialog::Fields d;
    d.title = shop_actions_detail::shopText("notification", "Thông báo");
    d.centerTitle = true;
    d.message = shop_actions_detail::shopText(
        "confirmDistributionDiscount",
        "Số tiền giảm giá/phụ thu hóa đơn sẽ được phân bổ vào giá sản phẩm trên HĐĐT");
    d.centerMessage = false;
    d.actions = {
        CButton::custom([slot] { closeRouteIn(slot, true); },
                        {.label = shop_actions_detail::shopText("understood", "Đã hiểu")})};
    *slot = openDialogRoute(context, new CDialog(d), false);
    if (!*slot) co_return false;
    const QVariant v = co_await (*slot)->result();
    co_return v.typeId() == QMetaType::Bool&& v.toBool();
}

QCoro::Task<std::pair<bool, bool>> CommonFunc::showDialogPublishEInvoiceFailed(
    QWidget* context, const QString& message, bool fromPayment) {
    auto slot = std::make_shared<QPointer<Route>>();
    auto result = std::make_shared<std::pair<bool, bool>>(false, false);
    auto later = std::make_shared<bool>(false);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(CText::body(
        shop_actions_detail::shopText("einvoiceServerErrorMessage",
                                      "Máy chủ đơn vị phát hành HĐĐT đang bận hoặc không phản "
                                      "hồi. Vui lòng chọn các tùy chọn sau:"),
        {.maxLines = CText::kNoLimit}));
    column->addWidget(CText::body(
        message, {.color = QColor::fromRgba(KitColors::errorRed), .maxLines = CText::kNoLimit}));
    if (fromPayment) {
        CCheckboxListTile::Fields cf;
        cf.value = false;
        cf.title =
            shop_actions_detail::shopText("markAsIssueEinvoiceLater", "Đánh dấu xuất HĐĐT sau");
        auto holder = std::make_shared<QPointer<CCheckboxListTile>>();
        cf.onChanged = [later, holder](bool v) {
            *later = v;
            if (*holder) (*holder)->setValue(v);
        };
        auto* tile = new CCheckboxListTile(cf);
        *holder = tile;
        column->addWidget(tile);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addWidget(CButton::custom(
        [slot, result] {
            result->first = true;
            closeRouteIn(slot);
        },
        {.label = KitTexts::retry()}));
    if (fromPayment) {
        buttons->addWidget(CButton::custom(
            [slot, result, later] {
                result->second = *later;
                closeRouteIn(slot);
            },
            {.label = KitTexts::pay()}));
    }
    column->addLayout(buttons);
    CDialog::Fields d;
    d.title = shop_actions_detail::shopText("issueEinvoiceFailed", "Xuất HĐĐT không thành công");
    d.centerTitle = true;
    d.showCloseButton = !fromPayment;
    d.content = body;
    *slot = openDialogRoute(context, new CDialog(d), false);
    if (!*slot) co_return std::pair<bool, bool>(false, false);
    co_await (*slot)->result();
    co_return *result;
}

void CommonFunc::openSharePage(QWidget* context) {
    const QString link = orderSiteAddress();
    auto sheetSlot = std::make_shared<QPointer<CModalBottomSheet>>();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    const QColor grey = AppColors::current().grey;

    auto* siteRow = new shop_actions_detail::ShareRow([sheetSlot, link] {
        if (*sheetSlot) (*sheetSlot)->closeSheet();
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(link);
        ViewUtils::showToastSuccess(
            shop_actions_detail::shopText("copySuccess", "Sao chép thành công"));
    });
    auto* sr = new QHBoxLayout(siteRow);
    sr->setContentsMargins(0, 10, 0, 10);
    sr->setSpacing(12);
    sr->addWidget(new CIcon(CIconSpec::glyph(0xe894, 24, grey)));  // the globe
    sr->addWidget(CText::body(link, {.maxLines = 2, .overflow = TextOverflow::ellipsis}), 1);
    auto* copy = new QVBoxLayout;
    copy->setSpacing(2);
    copy->addWidget(new CIcon(CIconSpec::glyph(0xe14d, 20, AppColors::current().secondary)), 0,
                    Qt::AlignHCenter);  // content copy
    copy->addWidget(CText::caption(shop_actions_detail::shopText("copy", "Sao chép"),
                                   {.color = AppColors::current().secondary}));
    sr->addLayout(copy);
    column->addWidget(siteRow);
    column->addWidget(new CDivider({.height = 1}));

    const QString title =
        shop_actions_detail::shopText("shareLinkOrderOnline", "Chia sẻ liên kết đặt hàng online");
    const auto& platform = ShopActionsPlatform::current();
    const std::optional<QString> shopName = platform.shopName ? platform.shopName() : std::nullopt;
    auto* shareRow = new shop_actions_detail::ShareRow([sheetSlot, link, title, shopName] {
        if (*sheetSlot) (*sheetSlot)->closeSheet();
        if (const auto share = ShopActionsPlatform::current().share)
            share(shareText(shopName, link), title);
    });
    auto* hr = new QHBoxLayout(shareRow);
    hr->setContentsMargins(0, 10, 0, 10);
    hr->setSpacing(12);
    hr->addWidget(new CIcon(CIconSpec::glyph(0xe80d, 24, grey)));  // share
    hr->addWidget(CText::body(title), 1);
    column->addWidget(shareRow);

    auto* sheet = new CModalBottomSheet(
        {.title = shop_actions_detail::shopText("shareOnlineStore", "Chia sẻ cửa hàng trực tuyến"),
         .titleAlign = TextAlign::left,
         .child = body});
    *sheetSlot = sheet;
    runGuarded(
        [](QWidget* ctx, CModalBottomSheet* s) -> QCoro::Task<void> {
            co_await CModalBottomSheet::show(ctx, s);
        }(context, sheet),
        "CommonFunc.openSharePage");
}

QCoro::Task<std::optional<QString>> CommonFunc::pickImage(QWidget* context,
                                                          PickImageSource source) {
    if (source != PickImageSource::both) {
        co_return co_await shop_actions_detail::shopPickImageChecked(source);
    }
    // Both: a sheet with the gallery row; the sheet closes with the file picked from it.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new shop_actions_detail::ShareRow({});
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 10, 0, 10);
    rl->setSpacing(12);
    rl->addWidget(new CIcon(CIconSpec::glyph(0xe3b6, 24, AppColors::current().grey)));  // photos
    rl->addWidget(
        CText::body(shop_actions_detail::shopText("selectFromGallery", "Chọn từ thư viện")), 1);
    column->addWidget(row);
    auto* sheet =
        new CModalBottomSheet({.title = shop_actions_detail::shopText("optional", "Tùy chọn"),
                               .titleAlign = TextAlign::left,
                               .child = body});
    QPointer<CModalBottomSheet> sheetRef(sheet);
    row->setTap([sheetRef] {
        runGuarded(shop_actions_detail::shopPickIntoSheet(sheetRef), "CommonFunc.pickImage");
    });
    BottomSheetRouteOptions options;
    options.isScrollControlled = true;
    const QVariant v = co_await CModalBottomSheet::show(context, sheet, options);
    if (v.typeId() == QMetaType::QString) co_return v.toString();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> CommonFunc::pickVideo() {
    try {
        const auto pick = ShopActionsPlatform::current().pickVideoFile;
        if (!pick) co_return std::nullopt;
        co_return co_await pick();
    } catch (...) {
        LogUtils::error(std::current_exception());
        co_return std::nullopt;
    }
}

std::optional<QString> CommonFunc::getDatabaseFile() {
    const auto& platform = ShopActionsPlatform::current();
    const QString dir = platform.documentsDirectory ? platform.documentsDirectory() : QString();
    if (dir.isEmpty()) return std::nullopt;
    // The object store's file ("data.sqlite" in "app_database").
    const QString path = dir + QStringLiteral("/app_database/data.sqlite");
    if (!QFileInfo::exists(path)) return std::nullopt;
    return path;
}

void CommonFunc::pushSyncChanges(SyncDataType type) {
    runGuarded(shop_actions_detail::shopPushSync(type), "CommonFunc.pushSyncChanges");
}
