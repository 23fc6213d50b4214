// ZentilFnB: opens the main window, runs the application module in it, registers the plug-ins
// and runs the event loop until the window closes.
#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "command_line.h"
#include "engine/child_instance.h"
#include "engine/engine_project.h"
#include "host_window.h"
#include "windows_steps.h"

namespace {

const char* themeName(runner::TitleBarTheme theme) {
    switch (theme) {
        case runner::TitleBarTheme::dark:
            return "dark";
        case runner::TitleBarTheme::light:
            return "light";
        default:
            return "default";
    }
}

// Checks for development and tests, switched on by environment: report the shown window on
// standard output, save a screenshot, close the window after the first frame.
void installFirstFrameChecks(runner::HostWindow* window,
                             const std::vector<std::string>& arguments) {
    const QByteArray screenshot = qgetenv("ZENTIL_RUNNER_SCREENSHOT");
    const bool report = qEnvironmentVariableIsSet("ZENTIL_RUNNER_REPORT");
    const bool closeAfter = qEnvironmentVariableIsSet("ZENTIL_RUNNER_CLOSE_AFTER_FIRST_FRAME");
    if (screenshot.isEmpty() && !report && !closeAfter) return;
    window->onFirstFrameShown = [=] {
        if (report) {
            QString args;
            for (const auto& a : arguments) {
                args += QStringLiteral(" [") + QString::fromStdString(a) + QStringLiteral("]");
            }
            const bool icon = !window->windowIcon().pixmap(48, 48).isNull();
            std::printf(
                "window \"%s\" at %d,%d size %dx%d visible %d icon %d theme %s arguments%s\n",
                qUtf8Printable(window->windowTitle()), window->x(), window->y(), window->width(),
                window->height(), window->isVisible() ? 1 : 0, icon ? 1 : 0,
                themeName(runner::recordedTitleBarTheme(window)), qUtf8Printable(args));
            std::fflush(stdout);
        }
        // A short pause lets the window manager map and paint the window before the grab.
        QTimer::singleShot(screenshot.isEmpty() ? 0 : 500, window, [=] {
            if (!screenshot.isEmpty() && window->screen()) {
                window->screen()->grabWindow(0).save(QString::fromLocal8Bit(screenshot));
            }
            if (closeAfter) window->close();
        });
    };
}

}  // namespace

int main(int argc, char** argv) {
    runner::prepareConsole();
    // Taken before Qt sees them: Qt removes the options it understands from argv.
    const std::vector<std::string> arguments = runner::entryArguments(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZentilFnB"));
    QApplication::setApplicationVersion(QStringLiteral(ZENTIL_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zentil/icon.svg")));
    // Only the main window's own close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // Started by the engine as the second instance (the customer display): run that instead.
    if (engine::ChildInstance::isChildLaunch(app.arguments())) {
        return engine::ChildInstance::runChild(app.arguments());
    }

    runner::startCom();
    engine::EngineProject project = engine::EngineProject::fromDataFolder(QStringLiteral("data"));
    project.entryArguments = arguments;

    auto window = std::make_unique<runner::HostWindow>(project);
    installFirstFrameChecks(window.get(), arguments);
    if (!window->create(QStringLiteral("Zentil FnB"), QPoint(10, 10), QSize(1280, 720))) {
        std::fprintf(stderr, "Zentil FnB cannot start: %s\n",
                     qUtf8Printable(window->errorString()));
        window.reset();
        return 1;
    }
    window->setQuitOnClose(true);
    QApplication::exec();
    runner::stopCom();
    window.reset();
    return 0;
}
