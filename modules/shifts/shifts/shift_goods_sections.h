#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/entities/shift/shift_order_product_dto.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "shifts/discrepancy_reason_dto.h"
#include "shifts/shift_overview_sections.h"

class QLabel;

namespace QCoro {
template <typename T>
class Task;
}

// A strip of at most three photos: the stored ones (addresses) first, then the new ones (files)
// with a remove badge; the add link picks one more while there is room.
class ShiftImage : public QWidget {
public:
    static constexpr int kMaxPhotos = 3;
    // Lets the user choose a photo; none when cancelled.
    using Picker = std::function<QCoro::Task<std::optional<QString>>()>;
    struct Fields {
        QStringList storedUrls;
        QStringList newFiles;
        std::function<void(QString file)> onAdd;
        std::function<void(int position)> onRemove;
        Picker picker;  // none: the system's file chooser
        std::function<void(const QString&)> toastError;  // none: the kit's toast
    };
    explicit ShiftImage(Fields fields, QWidget* parent = nullptr);

    // The add link's tap: refused with "Số lượng ảnh đã đạt tối đa" when the strip is full.
    QCoro::Task<void> tapAdd();
    void tapRemove(int position);
    bool showsAddLink() const { return bool(f_.onAdd); }
    int removeBadgeCount() const;

    static Picker systemPicker();

private:
    Fields f_;
};

// One photo on a page of its own, from an address or a file.
class ImageDetail : public QWidget {
public:
    explicit ImageDetail(const QString& source, QWidget* parent = nullptr);
};

// The count of the products under comparison: the system count, the counted quantity with its
// photos, the difference and the note with its reasons.
class BestSelling : public QWidget {
public:
    struct Fields {
        double systemCount = 0;
        bool visible = false;
        QStringList storedUrls;
        QStringList newFiles;
        bool readOnly = false;
        ShiftFieldLookup fields;
        std::function<void(QString)> onAdd;
        std::function<void(int)> onRemove;
        QList<DiscrepancyReasonDto> reasons;
        std::function<void(QList<DiscrepancyReasonDto>)> onReasonsChanged;
        bool skeleton = false;
        ShiftImage::Picker picker;
    };
    explicit BestSelling(Fields fields, QWidget* parent = nullptr);

    // The difference rule of the goods sections, as plain numbers.
    static QString getDiffTitle(std::optional<double> difference);
    static QColor getColor(std::optional<double> difference);
    QString differenceText() const;

private:
    void refreshDifference();

    Fields f_;
    QLabel* difference_ = nullptr;
};

// Quantities sold by unit, with their sum; hidden without lines.
class ShiftByUnit : public QWidget {
public:
    explicit ShiftByUnit(QList<ShiftOrderProductDto> lines, QWidget* parent = nullptr);
};

// Quantities and money by product or by product group; hidden without lines.
class ShiftByProducts : public QWidget {
public:
    ShiftByProducts(QList<ShiftOrderProductDto> lines, const QString& title,
                    std::function<QString(const ShiftOrderProductDto&)> nameOf,
                    QWidget* parent = nullptr);
};

// The stock check of the shift's materials: expected and counted stock with the difference.
// Method 0 judges against the opening stock; method 1 adds the opening/used/end breakdown.
class ShiftInventory : public QWidget {
public:
    struct Fields {
        QList<ShiftInventoryDto> lines;
        std::int64_t inventoryMethod = 1;
        std::int64_t showFlag = 0;
        ShiftFieldLookup fields;
        bool readOnly = false;
        bool skeleton = false;
    };
    explicit ShiftInventory(Fields fields, QWidget* parent = nullptr);

    QString expectedColumnTitle() const { return expectedTitle_; }
    bool showsInfoColumn() const { return f_.inventoryMethod == 1; }
    // The difference shown on the line of this product.
    QString differenceOf(std::int64_t productId) const;

private:
    void updateDifference(std::int64_t productId);

    Fields f_;
    QString expectedTitle_;
    QHash<std::int64_t, QLabel*> differences_;
};
