#include "composite/c_setup_progress.h"

#include "common/controls/kit/kit_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The filled share of the setup on a light grey track, purple to blue.
class SetupProgressBar : public QWidget {
public:
    SetupProgressBar(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
        setFixedHeight(8);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFFEDEDED));
        p.drawRoundedRect(rect(), 4, 4);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0xFF8E54E9));
        g.setColorAt(1, QColor(0xFF4776E6));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 4, 4);
    }

private:
    double fraction_;
};
}  // namespace

CSetupProgress::CSetupProgress(const OnboardingStatusDto& status, std::function<void()> onClose,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onClose_(std::move(onClose)), onTap_(std::move(onTap)) {
    const int done = status.currentStep();
    const int total = status.stepsLength();
    progress_ = total > 0 ? double(done) / total : 0;
    setObjectName(QStringLiteral("setup-progress"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#setup-progress{background:white;}"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 10);
    auto* top = new QHBoxLayout;
    const QString text =
        done == 0 ? KitTexts::text("onlyFewStepsToOpenStore",
                                   QStringLiteral("Chỉ còn vài bước đơn giản để mở cửa hàng!")) +
                        u'\n' + KitTexts::text("startNow", QStringLiteral("Bắt đầu ngay nhé!"))
                  : KitTexts::text("storeAlmostComplete",
                                   QStringLiteral("Cửa hàng gần hoàn chỉnh rồi, tiếp tục thiết lập "
                                                  "để vận hành mượt mà hơn nha!"));
    message_ = new QLabel(text, this);
    message_->setWordWrap(true);
    top->addWidget(message_, 1);
    auto* closeMark = new QToolButton(this);
    closeMark->setText(QString(QChar(0x2715)));
    closeMark->setAutoRaise(true);
    connect(closeMark, &QToolButton::clicked, this, [this] { close(); });
    top->addWidget(closeMark, 0, Qt::AlignTop);
    column->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new SetupProgressBar(progress_, this), 1);
    pill_ = new QLabel(done == 0 ? KitTexts::text("setup", QStringLiteral("Thiết lập"))
                                 : KitTexts::text("resume", QStringLiteral("Tiếp tục")),
                       this);
    pill_->setStyleSheet(QStringLiteral(
        "color:white;border-radius:12px;padding:4px 12px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #8E54E9,stop:1 #4776E6);"));
    // The card's tap covers the pill.
    pill_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bottom->addWidget(pill_);
    column->addLayout(bottom);
}

QString CSetupProgress::pillText() const { return pill_->text(); }
QString CSetupProgress::messageText() const { return message_->text(); }

void CSetupProgress::tap() {
    if (onTap_) onTap_();
}

void CSetupProgress::close() {
    if (onClose_) onClose_();
}

void CSetupProgress::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) tap();
}
