#include "shifts/shift_goods_sections.h"

#include "common/composite/c_table.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/fields/note_text_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "shift_section_kit.h"
#include "shifts/discrepancy_reason_page.h"

#include <QCoro/QCoroTask>
#include <QFileDialog>
#include <QGridLayout>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace ShiftSectionKit;

namespace {

const QString kGoodsCountedKey = QStringLiteral("actutal_best_sellers_count");
const QString kGoodsNoteKey = QStringLiteral("order_product_note");

QString goodsNumber(double value) {
    return NumberFormatUtils::format(value, {.isCurrency = false});
}

QVBoxLayout* goodsColumn(QWidget* section, const QString& title) {
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(caption(title));
    return body(column);
}

QPixmap goodsThumbnail(const QString& source, int side) {
    QPixmap pixmap(source);
    if (pixmap.isNull()) {
        QPixmap blank(side, side);
        blank.fill(QColor(0xFFE0E0E0));
        return blank;
    }
    return pixmap.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
        .copy(0, 0, side, side);
}

QCoro::Task<void> goodsOpenImage(QPointer<QWidget> context, QString source) {
    if (!context) co_return;
    if (Navigator* navigator = Navigator::maybeOf(context)) {
        co_await navigator->push(new ImageDetail(source));
    }
}

}  // namespace

ShiftImage::Picker ShiftImage::systemPicker() {
    return []() -> QCoro::Task<std::optional<QString>> {
        const QString file = QFileDialog::getOpenFileName(
            nullptr, QString(), QString(), QStringLiteral("Images (*.png *.jpg *.jpeg *.webp)"));
        if (file.isEmpty()) co_return std::nullopt;
        co_return file;
    };
}

ShiftImage::ShiftImage(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    if (f_.onAdd) {
        auto* add = new QPushButton(QStringLiteral("＋ ") + S::current().addImage());
        add->setObjectName(QStringLiteral("addImage"));
        add->setFlat(true);
        connect(add, &QPushButton::clicked, this, [this] { tapAdd(); });
        column->addWidget(add, 0, Qt::AlignLeft);
    }
    if (f_.storedUrls.isEmpty() && f_.newFiles.isEmpty()) return;
    auto* strip = new QHBoxLayout;
    strip->setSpacing(8);
    auto addThumb = [&](const QString& source, std::optional<int> removable) {
        auto* thumb = new QToolButton;
        thumb->setIcon(QIcon(goodsThumbnail(source, 80)));
        thumb->setIconSize(QSize(80, 80));
        thumb->setFixedSize(80, 80);
        thumb->setStyleSheet(QStringLiteral("border-radius: 5px;"));
        QPointer<QWidget> self(this);
        connect(thumb, &QToolButton::clicked, this, [self, source] { goodsOpenImage(self, source); });
        auto* holder = new QWidget;
        auto* grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(thumb, 0, 0);
        if (removable) {
            auto* badge = new QToolButton;
            badge->setObjectName(QStringLiteral("removeBadge"));
            badge->setText(QStringLiteral("×"));
            badge->setFixedSize(20, 20);
            badge->setStyleSheet(QStringLiteral("border-radius: 10px; background: #E02020; color: white;"));
            const int position = *removable;
            connect(badge, &QToolButton::clicked, this, [this, position] { tapRemove(position); });
            grid->addWidget(badge, 0, 0, Qt::AlignTop | Qt::AlignRight);
        }
        strip->addWidget(holder);
    };
    for (const QString& url : f_.storedUrls) addThumb(url, std::nullopt);
    for (int i = 0; i < f_.newFiles.size(); ++i) addThumb(f_.newFiles[i], i);
    strip->addStretch();
    column->addLayout(strip);
}

int ShiftImage::removeBadgeCount() const {
    return int(findChildren<QToolButton*>(QStringLiteral("removeBadge")).size());
}

QCoro::Task<void> ShiftImage::tapAdd() {
    if (!f_.onAdd) co_return;
    if (f_.storedUrls.size() + f_.newFiles.size() >= kMaxPhotos) {
        const QString message = S::current().maxImageLimitReached();
        if (f_.toastError) {
            f_.toastError(message);
        } else {
            ViewUtils::showToastError(message);
        }
        co_return;
    }
    // The strip may be rebuilt while the chooser is open: keep what the answer needs.
    const auto onAdd = f_.onAdd;
    const Picker picker = f_.picker ? f_.picker : systemPicker();
    const std::optional<QString> file = co_await picker();
    if (file && !file->isEmpty()) onAdd(*file);
}

void ShiftImage::tapRemove(int position) {
    if (f_.onRemove) f_.onRemove(position);
}

ImageDetail::ImageDetail(const QString& source, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    column->addWidget(new CAppBar(bar, this));
    auto* photo = new QLabel;
    photo->setAlignment(Qt::AlignCenter);
    photo->setPixmap(QPixmap(source));
    column->addWidget(photo, 1);
}

QString BestSelling::getDiffTitle(std::optional<double> difference) {
    return FundFigures::differenceText(difference, false);
}

QColor BestSelling::getColor(std::optional<double> difference) {
    return differenceColor(difference, QColor(0xFF0A0A0A));
}

BestSelling::BestSelling(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    if (!f_.visible) {
        setVisible(false);
        return;
    }
    const S s = S::current();
    QVBoxLayout* rows = goodsColumn(this, s.checkingTopSaleProduct());
    valueRow(rows, new QLabel(s.amountSaleInShift()), goodsNumber(f_.systemCount),
             QStringLiteral("systemCount"));
    TextController* counted = f_.fields ? f_.fields(kGoodsCountedKey) : nullptr;
    if (f_.skeleton || !counted) {
        auto* placeholder = new QWidget;
        placeholder->setMinimumHeight(40);
        rows->addWidget(placeholder);
    } else {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(s.actualAmount()));
        CTextFormField::NumberArgs args;
        args.controller = counted;
        args.isCurrency = false;
        args.isRequired = !f_.readOnly;
        args.readOnly = f_.readOnly;
        args.textAlign = TextAlign::end;
        line->addWidget(CTextFormField::number(args), 1);
        rows->addLayout(line);
        connect(counted, &TextController::textChanged, this, [this] { refreshDifference(); });
    }
    ShiftImage::Fields photos;
    photos.storedUrls = f_.storedUrls;
    photos.newFiles = f_.newFiles;
    photos.onAdd = f_.readOnly ? nullptr : f_.onAdd;
    photos.onRemove = f_.readOnly ? nullptr : f_.onRemove;
    photos.picker = f_.picker;
    rows->addWidget(new ShiftImage(photos));
    difference_ = valueRow(rows, new QLabel(s.difference()), QString(), QStringLiteral("difference"));
    refreshDifference();

    TextController* note = f_.fields ? f_.fields(kGoodsNoteKey) : nullptr;
    if (note && !(f_.readOnly && note->text().isEmpty())) {
        auto* line = new QHBoxLayout;
        NoteTextField::Fields noteFields;
        noteFields.controller = note;
        noteFields.readOnly = f_.readOnly;
        line->addWidget(new NoteTextField(noteFields), 1);
        if (!f_.readOnly) {
            auto* reasons = new QPushButton(s.differenceReason());
            reasons->setObjectName(QStringLiteral("differenceReason"));
            reasons->setFlat(true);
            QPointer<BestSelling> self(this);
            connect(reasons, &QPushButton::clicked, this, [self, note] {
                if (!self) return;
                DiscrepancyReasonPage::show(self, self->f_.reasons, self->f_.onReasonsChanged,
                                            [note](QString text) { note->setText(text); });
            });
            line->addWidget(reasons);
        }
        rows->addLayout(line);
    }
}

QString BestSelling::differenceText() const { return difference_ ? difference_->text() : QString(); }

void BestSelling::refreshDifference() {
    if (!difference_) return;
    TextController* counted = f_.fields && !f_.skeleton ? f_.fields(kGoodsCountedKey) : nullptr;
    std::optional<double> difference;
    if (counted) {
        if (const auto value = NumberFormatUtils::parseDouble(counted->text())) {
            difference = *value - f_.systemCount;
        }
    }
    difference_->setText(getDiffTitle(difference));
    difference_->setStyleSheet(
        QStringLiteral("color: %1;").arg(getColor(difference).name(QColor::HexRgb)));
}

ShiftByUnit::ShiftByUnit(QList<ShiftOrderProductDto> lines, QWidget* parent) : QWidget(parent) {
    if (lines.isEmpty()) {
        setVisible(false);
        return;
    }
    const S s = S::current();
    QVBoxLayout* rows = goodsColumn(this, s.byUnit());
    std::vector<std::vector<CTableCell>> table;
    for (const ShiftOrderProductDto& line : lines) {
        const QString unit = line.unitName && !line.unitName->isEmpty() ? *line.unitName : s.quickAdd();
        table.push_back({CTableCell{unit}, CTableCell{goodsNumber(line.sumNum.value_or(0)), std::nullopt,
                                                      std::nullopt, TextAlign::right}});
    }
    table.push_back({CTableCell{s.sum(), 500},
                     CTableCell{goodsNumber(ShiftReportRules::quantityTotal(lines)), 500, std::nullopt,
                                TextAlign::right}});
    auto* grid = new CTable(std::move(table), {{0, 35}, {1, 15}});
    grid->setObjectName(QStringLiteral("byUnitTable"));
    rows->addWidget(grid);
}

ShiftByProducts::ShiftByProducts(QList<ShiftOrderProductDto> lines, const QString& title,
                                 std::function<QString(const ShiftOrderProductDto&)> nameOf,
                                 QWidget* parent)
    : QWidget(parent) {
    if (lines.isEmpty()) {
        setVisible(false);
        return;
    }
    const S s = S::current();
    QVBoxLayout* rows = goodsColumn(this, title);
    const QColor grey(0xFF8C8C8C);
    std::vector<std::vector<CTableCell>> table;
    table.push_back({CTableCell{s.productName(), 500, grey}, CTableCell{s.quantity(), 500, grey, TextAlign::center},
                     CTableCell{s.money(), 500, grey, TextAlign::center}});
    for (const ShiftOrderProductDto& line : lines) {
        table.push_back({CTableCell{nameOf ? nameOf(line) : QString(), std::nullopt, std::nullopt, TextAlign::left, 3},
                         CTableCell{goodsNumber(line.sumNum.value_or(0)), 500, std::nullopt, TextAlign::center},
                         CTableCell{NumberFormatUtils::format(line.sumPrice.value_or(0)), 500, std::nullopt,
                                    TextAlign::center}});
    }
    rows->addWidget(new CTable(std::move(table), {{0, 25}, {1, 10}, {2, 15}}));
}

ShiftInventory::ShiftInventory(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    const S s = S::current();
    expectedTitle_ = f_.inventoryMethod != 0 ? s.endShift() : s.earlyShift();
    if (f_.showFlag == 0 || f_.lines.isEmpty()) {
        setVisible(false);
        return;
    }
    QVBoxLayout* rows = goodsColumn(this, s.inventoryMaterialWarehouse());
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 40);
    grid->setColumnStretch(1, 20);
    grid->setColumnStretch(2, 20);
    grid->setColumnStretch(3, 20);
    const QColor grey(0xFF8C8C8C);
    grid->addWidget(label(s.productName(), 500, grey), 0, 0);
    grid->addWidget(label(expectedTitle_, 500, grey), 0, 1);
    grid->addWidget(label(s.checking(), 500, grey), 0, 2);
    grid->addWidget(label(s.difference(), 500, grey), 0, 3);
    int row = 1;
    for (const ShiftInventoryDto& line : f_.lines) {
        auto* name = new QLabel(line.productName.value_or(QString()));
        name->setWordWrap(true);
        grid->addWidget(name, row, 0);
        grid->addWidget(new QLabel(goodsNumber(line.endstock.value_or(0))), row, 1);
        const std::int64_t id = line.productId.value_or(0);
        TextController* counted = f_.fields ? f_.fields(QString::number(id)) : nullptr;
        if (f_.skeleton || !counted) {
            grid->addWidget(new QLabel(QStringLiteral("00000")), row, 2);
        } else {
            CTextFormField::NumberArgs args;
            args.controller = counted;
            args.isCurrency = false;
            args.readOnly = f_.readOnly;
            args.textAlign = TextAlign::center;
            grid->addWidget(CTextFormField::number(args), row, 2);
            connect(counted, &TextController::textChanged, this, [this, id] { updateDifference(id); });
        }
        auto* difference = new QLabel;
        difference->setAlignment(Qt::AlignCenter);
        grid->addWidget(difference, row, 3);
        differences_.insert(id, difference);
        if (showsInfoColumn()) {
            auto* info = new QToolButton;
            info->setText(QStringLiteral("ⓘ"));
            info->setToolTip(s.earlyShift() + QStringLiteral(": ") + goodsNumber(line.prestock.value_or(0)) +
                             QStringLiteral("\n") + s.incurred() + QStringLiteral(": ") +
                             goodsNumber(line.sales.value_or(0)) + QStringLiteral("\n") + s.endShift() +
                             QStringLiteral(": ") + goodsNumber(line.endstock.value_or(0)));
            grid->addWidget(info, row, 4);
        }
        updateDifference(id);
        ++row;
    }
    rows->addLayout(grid);
}

QString ShiftInventory::differenceOf(std::int64_t productId) const {
    const QLabel* label = differences_.value(productId);
    return label ? label->text() : QString();
}

void ShiftInventory::updateDifference(std::int64_t productId) {
    QLabel* label = differences_.value(productId);
    if (!label) return;
    std::optional<double> difference;
    TextController* counted = f_.fields && !f_.skeleton ? f_.fields(QString::number(productId)) : nullptr;
    if (counted) {
        if (const auto value = NumberFormatUtils::parseDouble(counted->text())) {
            for (const ShiftInventoryDto& line : f_.lines) {
                if (line.productId.value_or(0) == productId) {
                    difference = *value - line.endstock.value_or(0);
                    break;
                }
            }
        }
    }
    label->setText(BestSelling::getDiffTitle(difference));
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 500;")
                             .arg(BestSelling::getColor(difference).name(QColor::HexRgb)));
}
