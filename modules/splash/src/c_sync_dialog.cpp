#include "splash/c_sync_dialog.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "resources/s.h"
#include "splash/sync_run.h"

namespace {

constexpr char32_t kSyncDialogRunningGlyph = 0xe627;  // Material "sync"
constexpr char32_t kSyncDialogFailedGlyph = 0xe629;   // Material "sync_problem"
const QColor kSyncDialogTrack(0xE0, 0xE0, 0xE0);

// The progress bar: a grey track, the finished share in the primary colour and the percentage.
class SyncDialogProgressBar : public QWidget {
public:
    explicit SyncDialogProgressBar(const SyncRun* run, QWidget* parent = nullptr)
        : QWidget(parent), run_(run) {
        setFixedHeight(20);
        setMinimumWidth(120);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = box.height() / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(kSyncDialogTrack);
        p.drawRoundedRect(box, radius, radius);
        const double fraction = run_ ? run_->fraction() : 0.0;
        if (fraction > 0) {
            QPainterPath clip;
            clip.addRoundedRect(box, radius, radius);
            p.setClipPath(clip);
            p.setBrush(AppColors::current().primary);
            p.drawRect(QRectF(box.left(), box.top(), box.width() * fraction, box.height()));
            p.setClipping(false);
        }
        QFont font = CTextStyle::caption().medium().font();
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QString::number(qRound(fraction * 100)) + u'%');
    }

private:
    const SyncRun* run_;
};

}  // namespace

CSyncDialog::CSyncDialog(std::function<void()> onSuccess, PairSyncs syncs, bool isShowClose,
                         QWidget* parent)
    : QWidget(parent),
      run_(new SyncRun(syncs ? *syncs : std::vector<SyncOperation>{}, this)),
      isShowClose_(isShowClose) {
    run_->onSuccess = std::move(onSuccess);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 12, 12, 24);
    layout->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    close_ = CButton::custom(
        [this] {
            if (Route* route = Route::of(this)) route->navigator()->removeRoute(route);
        },
        {.backgroundColor = QColor(Qt::transparent),
         .child = new CIcon(CIconSpec::glyph(MaterialIcons::close, 24, AppColors::current().text)),
         .padding = EdgeInsets::all(4),
         .shrink = true});
    top->addWidget(close_);
    layout->addLayout(top);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(12, 0, 12, 0);
    content->setSpacing(16);
    icon_ = new CIcon(CIconSpec::glyph(kSyncDialogRunningGlyph, 64, AppColors::current().primary));
    content->addWidget(icon_, 0, Qt::AlignHCenter);
    status_ = CText::body(QString(), {.textAlign = TextAlign::center, .maxLines = 3});
    content->addWidget(status_);
    progressBar_ = new SyncDialogProgressBar(run_);
    content->addWidget(progressBar_);
    retry_ = CButton::custom([this] { run_->retry(); },
                             {.backgroundColor = AppColors::current().secondary});
    content->addWidget(retry_);
    layout->addLayout(content);

    connect(run_, &SyncRun::changed, this, [this] { rebuild(); });
    rebuild();
    run_->start();
}

CSyncDialog::~CSyncDialog() {
    run_->close();
}

QCoro::Task<void> CSyncDialog::open(QWidget* context, std::function<void()> onSuccess,
                                    PairSyncs syncs, bool isShowClose) {
    WindowHost* host = WindowHost::resolve(context);
    Navigator* navigator = host ? host->navigator() : nullptr;
    if (!navigator) co_return;
    auto* dialog = new CSyncDialog(std::move(onSuccess), std::move(syncs), isShowClose);
    DialogRouteOptions options;
    options.barrierDismissible = false;
    options.backDismissible = false;
    co_await navigator->showDialog(dialog, options);
}

void CSyncDialog::rebuild() {
    const S texts = S::current();
    const bool failed = run_->failed();
    icon_->setSpec(
        CIconSpec::glyph(failed ? kSyncDialogFailedGlyph : kSyncDialogRunningGlyph, 64,
                         failed ? QColor(0xE5, 0x39, 0x35) : AppColors::current().primary));
    status_->setText(failed ? texts.syncDataFailed() : texts.synchronizingData());
    progressBar_->setVisible(!failed);
    progressBar_->update();
    retry_->setLabel(texts.retry());
    retry_->setVisible(failed);
    close_->setVisible(failed && isShowClose_);
    updateGeometry();
}

QSize CSyncDialog::sizeHint() const {
    const QWidget* win = window();
    const QSize area = (win && win != this) ? win->size() : QSize(1280, 720);
    const bool tablet = AppDimen::screenTypeFor(area.width()) == ScreenType::tablet;
    const int width = tablet ? area.width() / 3 : area.width();
    const int height =
        std::min(layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width)
                                                     : layout()->sizeHint().height(),
                 int(area.height() * 0.85));
    return {std::max(width, 280), height};
}

void CSyncDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}
