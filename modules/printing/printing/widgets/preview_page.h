#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "printing/enum/type_print.h"
#include "printing/image/print_block.h"
#include "printing/print_template/component_config.h"

class CAppBarElement;
struct Order;
struct PrintData;
namespace QCoro {
template <typename T>
class Task;
}

// A printout as it will look on paper: its block tree laid out and painted for the receipt
// printer's head, shown 325 wide (the width printouts are laid out at).
class PrintPreviewView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 325;

    explicit PrintPreviewView(PrintBlockPtr root, std::int64_t typePaper = 1, QWidget* parent = nullptr);
    // A printout already painted (PrintPreviewImage).
    explicit PrintPreviewView(QImage image, QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

// The preview page: a title bar ("Xem trước" unless a title is given) with the caller's actions,
// the content centred in a white page that scrolls, and an optional footer that does not.
class PreviewPage : public QWidget {
    Q_OBJECT
public:
    PreviewPage(QWidget* content, QWidget* footer, std::optional<QString> title,
                std::vector<CAppBarElement*> actions, QWidget* parent = nullptr);

    // Opens the page; completes with the value it is closed with (none after the back action).
    static QCoro::Task<QVariant> show(QWidget* context, QWidget* content, QWidget* footer = nullptr,
                                      std::optional<QString> title = std::nullopt,
                                      std::vector<CAppBarElement*> actions = {});
};

// The print queue's previews. They never throw: every error is logged.
namespace PrintPreviews {

// The footer of an order's preview, made from its two actions: print the shown printout through
// the queue, and the bill printer's image of it (none without a bill printer), for sharing.
using FooterBuilder = std::function<QWidget*(std::function<QCoro::Task<void>()> print,
                                             std::function<QCoro::Task<std::optional<QByteArray>>()> image)>;

QCoro::Task<void> openPreview(QWidget* context, Order order, TypePrint actionPrint = TypePrint::payment,
                              std::optional<ConfigMap> customConfigs = std::nullopt,
                              FooterBuilder footerBuilder = {}, std::optional<QString> title = std::nullopt);
QCoro::Task<void> openPreviewDirect(QWidget* context, PrintData data,
                                    std::vector<CAppBarElement*> actions = {});
// The preview of an order for a kind, not for printing.
QWidget* getPreviewWidgets(const Order& order, TypePrint typePrint,
                           const std::optional<ConfigMap>& customConfigs = std::nullopt);

}  // namespace PrintPreviews
