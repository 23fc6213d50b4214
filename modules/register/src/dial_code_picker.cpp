#include "register/dial_code_picker.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "common/controls/buttons/c_text_button.h"
#include "common/controls/dialogs/c_modal_bottom_sheet.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/services/log_utils.h"

namespace {

// The flag in a circle of radius 12: the regional-indicator pair drawn large and clipped, so
// a system without a colour-emoji font still shows the two letters.
class DialCodeFlag : public QWidget {
public:
    explicit DialCodeFlag(QWidget* parent) : QWidget(parent) { setFixedSize(24, 24); }
    void setCountry(const DialCodeCountry& country) {
        country_ = country;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, 24, 24));
        p.setClipPath(circle);
        p.fillRect(rect(), AppColors::current().grey.lighter(170));
        QFont font = p.font();
        font.setPixelSize(22);
        p.setFont(font);
        p.drawText(rect(), Qt::AlignCenter, country_.flag);
    }

private:
    DialCodeCountry country_;
};

QString dialCodeRowText(const DialCodeCountry& c) {
    return c.flag + QStringLiteral("  ") + c.name + QStringLiteral("  (") + c.dialCode +
           QStringLiteral(")");
}

}  // namespace

DialCodeList::DialCodeList(std::vector<DialCodeCountry> countries,
                           std::function<void(const DialCodeCountry&)> onChoose, QWidget* parent)
    : QWidget(parent), countries_(std::move(countries)), onChoose_(std::move(onChoose)) {
    auto* layout = new QVBoxLayout(this);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("dialCodeSearch"));
    search->setClearButtonEnabled(true);
    layout->addWidget(search);
    connect(search, &QLineEdit::textChanged, this, [this](const QString& q) { setQuery(q); });
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget(scroll);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setSpacing(0);
    for (std::size_t i = 0; i < countries_.size(); ++i) {
        auto* row = new CTextButton({.onTap = [this, i] { onChoose_(countries_[i]); },
                                     .labelText = dialCodeRowText(countries_[i]),
                                     .textColor = AppColors::current().text,
                                     .alignment = Qt::AlignLeft},
                                    rows);
        rowsLayout->addWidget(row);
        rows_.push_back(row);
    }
    rowsLayout->addStretch();
    scroll->setWidget(rows);
    layout->addWidget(scroll, 1);
    setMinimumSize(360, 480);
}

void DialCodeList::setQuery(const QString& query) {
    for (std::size_t i = 0; i < countries_.size(); ++i)
        rows_[i]->setVisible(dialCodeMatches(countries_[i], query));
}

std::vector<DialCodeCountry> DialCodeList::shown() const {
    std::vector<DialCodeCountry> out;
    for (std::size_t i = 0; i < countries_.size(); ++i)
        if (!rows_[i]->isHidden()) out.push_back(countries_[i]);
    return out;
}

void DialCodeList::choose(int index) {
    const auto list = shown();
    if (index >= 0 && index < static_cast<int>(list.size())) onChoose_(list[index]);
}

DialCodePicker::DialCodePicker(const QString& languageCode,
                               std::function<void(const DialCodeCountry&)> onChanged,
                               QWidget* parent)
    : QWidget(parent),
      countries_(dialCodeCountries(languageCode)),
      onChanged_(std::move(onChanged)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(10);
    flag_ = new DialCodeFlag(this);
    code_ = CText::body(QString());
    row->addWidget(flag_);
    row->addWidget(code_);
    setCursor(Qt::PointingHandCursor);
    if (!countries_.empty()) select(countries_.front());
}

void DialCodePicker::select(const DialCodeCountry& country) {
    selected_ = country;
    static_cast<DialCodeFlag*>(flag_)->setCountry(country);
    code_->setText(country.dialCode.isEmpty() ? QStringLiteral("+84") : country.dialCode);
    if (onChanged_) onChanged_(country);
}

DialCodeList* DialCodePicker::makeList() {
    return new DialCodeList(countries_, [this](const DialCodeCountry& c) { select(c); });
}

void DialCodePicker::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openSheet();
}

void DialCodePicker::openSheet() {
    QPointer<DialCodePicker> self(this);
    // The list exists before its sheet, so the row's tap finds the sheet through a holder.
    auto sheetRef = std::make_shared<QPointer<CModalBottomSheet>>();
    auto* list = new DialCodeList(countries_, [self, sheetRef](const DialCodeCountry& c) {
        if (self) self->select(c);
        if (*sheetRef) (*sheetRef)->closeSheet();
    });
    auto* sheet = new CModalBottomSheet({.title = QStringLiteral("Select Country"), .child = list});
    *sheetRef = sheet;
    runGuarded(
        [](QWidget* ctx, CModalBottomSheet* s) -> QCoro::Task<void> {
            BottomSheetRouteOptions options;
            options.isScrollControlled = true;
            co_await CModalBottomSheet::show(ctx, s, options);
        }(this, sheet),
        "DialCodePicker.open");
}
