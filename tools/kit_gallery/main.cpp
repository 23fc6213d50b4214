// Renders every control of the kit in each of its states to PNG files on the offscreen platform,
// for review:
//   kit_gallery --screenshots DIR
// Every sample is checked while its page is taken: one that its page cuts or squeezes below its
// minimum size is named on stderr, and the program then ends with status 3.
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/theme/app_theme.h"
#include "common/controls/theme/kit_fonts.h"
#include "common/controls/theme/kit_timings.h"
#include "common/controls/theme/text_style.h"
#include "gallery.h"
#include "gallery_pages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the control kit to PNG files."));
    parser.addHelpOption();
    QCommandLineOption screenshots(
        QStringList{QStringLiteral("screenshots"), QStringLiteral("out")},
        QStringLiteral("Folder for the PNG files."), QStringLiteral("DIR"));
    parser.addOption(screenshots);
    parser.process(app);
    if (!parser.isSet(screenshots)) {
        std::fprintf(stderr, "kit_gallery: --screenshots DIR is required\n");
        return 2;
    }
    const QString folder = parser.value(screenshots);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "kit_gallery: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    gallery::setOutput(folder);

    // Still frames: every animation at its end.
    KitTimings::setAllZero();
    KitFonts::ensureLoaded();
    radiantYellowTheme();
    darkTheme();
    AppColors::of(nullptr);
    AppDimen::setCurrent(AppDimen::fromSize(1200, 800));
    // As the main window draws them: every text at its 1.07 scale.
    CTextScaler::setWindow(CTextScaler::kFactor);

    renderFramePages();
    renderInputPages();
    std::printf("%d images, %d samples cut or squeezed\n", gallery::written(), gallery::faults());
    return gallery::faults() > 0 ? 3 : 0;
}
