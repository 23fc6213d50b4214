#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct RunResult {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

RunResult runProgram(const QString& program, const QStringList& args,
                     const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    RunResult r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.status = p.exitStatus();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QProcessEnvironment offscreenEnvironment(const QString& registryFile) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program keeps its store and preferences under the home folder: the test's own, never
    // the user's.
    static QTemporaryDir home;
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    // The program lets one instance run per user session and hands a later start's links to it:
    // tests running the program side by side must not find each other's.
    static QTemporaryDir runtime;
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZENTIL_WIN32_REGISTRY", registryFile);
    env.insert("ZENTIL_RUNNER_REPORT", "1");
    env.insert("ZENTIL_RUNNER_CLOSE_AFTER_FIRST_FRAME", "1");
    return env;
}

TEST(Runner, OpensItsWindowOnTheFirstFrameAndExitsZeroWhenClosed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString personalize =
        R"("HKEY_CURRENT_USER": {"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize": )";
    struct Case {
        const char* name;
        QString registry;
        const char* theme;
    };
    const Case cases[] = {
        {"dark apps", "{" + personalize + R"({"AppsUseLightTheme": 0}}})", "dark"},
        {"light apps", "{" + personalize + R"({"AppsUseLightTheme": 1}}})", "light"},
        {"no theme value", "{}", "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath("registry.json");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.registry.toUtf8());
        f.close();
        // Arguments reach the application without the program path, as UTF-8; one that is not
        // valid UTF-8 arrives empty.
        const QStringList args{"a", "b c", "Cà phê"};
        RunResult r = runProgram(ZENTIL_RUNNER_PROGRAM, args, offscreenEnvironment(file));
        EXPECT_EQ(r.status, QProcess::NormalExit) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString expected =
            QStringLiteral(
                "window \"Zentil FnB\" at 10,10 size 1280x720 visible 1 icon 1 theme %1 "
                "arguments [a] [b c] [Cà phê]\n")
                .arg(QString::fromLatin1(c.theme));
        EXPECT_EQ(r.out.toStdString(), expected.toStdString());
    }
}

TEST(Runner, InvalidUtf8ArgumentArrivesEmpty) {
    QTemporaryDir dir;
    QProcess p;
    p.setProcessEnvironment(offscreenEnvironment(dir.filePath("none.json")));
    // A shell passes the raw byte 0xff, which no UTF-8 text contains.
    p.start("/bin/sh", {"-c", R"sh(exec "$0" ok "$(printf '\377')" "")sh", ZENTIL_RUNNER_PROGRAM});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.endsWith("arguments [ok] [] []\n")) << out.toStdString();
}

TEST(Runner, WithoutTheApplicationModuleExitsOneWithAClearMessage) {
    // The program copied alone into an empty folder: its engine library is found through the
    // library path, but there is no data/app.so beside it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath("ZentilFnB");
    ASSERT_TRUE(QFile::copy(ZENTIL_RUNNER_PROGRAM, copy));
    QProcessEnvironment env = offscreenEnvironment(dir.filePath("none.json"));
    env.insert("LD_LIBRARY_PATH", ZENTIL_RUNNER_BIN_DIR);
    RunResult r = runProgram(copy, {}, env);
    EXPECT_EQ(r.status, QProcess::NormalExit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());  // no window was reported
    EXPECT_TRUE(r.err.contains("Zentil FnB cannot start: application module not found: " +
                               QDir(dir.path()).filePath("data/app.so")))
        << r.err.toStdString();
}

}  // namespace
