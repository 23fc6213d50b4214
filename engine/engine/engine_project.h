#pragma once

#include <QString>
#include <string>
#include <vector>

namespace engine {

// What an engine is started on. Paths are relative to the program's folder (absolute paths are
// taken as they are), so the program works from any current directory.
struct EngineProject {
    // Where an engine instance runs. `automatic` runs the first engine of a process in that
    // process and every further one as a child process of the same program: one engine instance
    // per process.
    enum class Process { automatic, current, child };

    QString assetsPath = QStringLiteral("data/assets");
    // The ICU data comes from the system here; the path is kept for the application to read and a
    // missing file is not an error.
    QString icuDataPath = QStringLiteral("data/icudtl.dat");
    QString appModulePath = QStringLiteral("data/app.so");
    // Empty runs the module's default entry point "main".
    std::string entryPoint;
    std::vector<std::string> entryArguments;
    // The route the application opens first; it may carry query values for the entry point
    // ("/dual_display_page?mainDisplayDensity=1.5"). Empty means "/".
    QString initialRoute;
    // The folder the relative paths are resolved against; empty means the program's own folder.
    QString programFolder;
    // The program started for a child-process instance; empty means this program itself.
    QString childProgram;
    Process process = Process::automatic;

    // The project of the program's "data" folder: "data/assets", "data/icudtl.dat",
    // "data/app.so".
    static EngineProject fromDataFolder(const QString& dataFolder = QStringLiteral("data"));

    QString resolve(const QString& path) const;
    // The entry point that runs: `entryPoint`, or "main" when empty.
    std::string effectiveEntryPoint() const;
};

}  // namespace engine
