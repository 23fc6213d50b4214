#include "common/controls/numbers/number_input_dialog.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/numbers/numpad.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/text_style.h"
#include "common/input/numpad_editor.h"
#include "common/input/observable_flag.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "dialogs/dialog_routes.h"

#include <QCoro/QCoroTask>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr QRgb kNumberHighlight = 0xFFCCE4FF;

// The typed number in the large style, highlighted while it will be replaced.
class NumberInputValueBox : public QWidget {
public:
    NumberInputValueBox(NumberInputDialog* dialog, TextController* controller)
        : QWidget(dialog), dialog_(dialog), controller_(controller) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(controller_, &TextController::textChanged, this, [this] { update(); });
    }
    QSize sizeHint() const override {
        return QSize(200,
                     int(std::ceil(QFontMetricsF(CTextStyle::display().font()).height())) + 10);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        dialog_->setRetype(true);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFont font = CTextStyle::display().font();
        const QFontMetricsF fm(font);
        const QString text = controller_->text();
        const double w = fm.horizontalAdvance(text);
        const QRectF textBox((width() - w) / 2, 2, w, fm.height());
        if (dialog_->isRetype() && !text.isEmpty()) {
            p.fillRect(textBox.adjusted(-2, 0, 2, 0), QColor::fromRgba(kNumberHighlight));
        }
        p.setFont(font);
        p.setPen(AppColors::current().text);
        p.drawText(QRectF(0, 2, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, text);
        p.setPen(QPen(QColor::fromRgba(0xFFD8D8D8), 1));
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }

private:
    NumberInputDialog* dialog_;
    TextController* controller_;
};
}  // namespace

NumberInputDialog::NumberInputDialog(Fields fields, QWidget* parent)
    : QWidget(parent),
      f_(std::move(fields)),
      controller_(new TextController(
          NumberFormatUtils::formatInput(f_.value, false, DecimalEnum::notZero), this)),
      retypeFlag_(new ObservableFlag(true, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    valueBox_ = new NumberInputValueBox(this, controller_);
    column->addWidget(valueBox_);
    numpad_ =
        Numpad::simple(controller_, {.currency = false,
                                     .decimal = f_.decimal,
                                     .onChanged = [this](const QString&) { setRetype(false); },
                                     .onKeyTap =
                                         [this](const QString& key) {
                                             // A highlighted value is cleared by DEL as a
                                             // selection would be.
                                             if (retype_ && key == NumpadEditor::kDelete) {
                                                 controller_->clear();
                                                 setRetype(false);
                                             }
                                         }});
    numpad_->setRetypeOnNextInput(retypeFlag_);
    column->addWidget(numpad_);
    connect(retypeFlag_, &ObservableFlag::changed, this, [this](bool v) {
        if (!v && retype_) setRetype(false);
    });
}

NumberInputDialog::~NumberInputDialog() = default;

void NumberInputDialog::setRetype(bool retype) {
    retype_ = retype;
    retypeFlag_->setValue(retype);
    valueBox_->update();
}

void NumberInputDialog::confirm() {
    const double n = NumberFormatUtils::parseDouble(controller_->text()).value_or(f_.value);
    if (f_.onConfirm) {
        const auto cb = f_.onConfirm;
        cb(n);
    }
    closeRouteOf(this, n);
}

void NumberInputDialog::mousePressEvent(QMouseEvent* event) {
    event->accept();
    setRetype(false);
}

CDialog* NumberInputDialog::makeDialog(Fields fields) {
    auto* body = new NumberInputDialog(std::move(fields));
    QPointer<NumberInputDialog> ref(body);
    CDialog::Fields d;
    d.title = body->f_.title;
    d.centerTitle = false;
    d.showCloseButton = true;
    d.content = body;
    d.actions = {CButton::confirm([ref] {
        if (ref) ref->confirm();
    })};
    return new CDialog(d);
}

Route* NumberInputDialog::open(QWidget* context, Fields fields, bool dismissible) {
    return openDialogRoute(context, makeDialog(std::move(fields)), dismissible);
}

QCoro::Task<std::optional<double>> NumberInputDialog::show(QWidget* context, Fields fields,
                                                           bool dismissible) {
    Route* route = open(context, std::move(fields), dismissible);
    if (!route) co_return std::nullopt;
    const QVariant v = co_await route->result();
    if (v.typeId() == QMetaType::Double) co_return v.toDouble();
    co_return std::nullopt;
}
