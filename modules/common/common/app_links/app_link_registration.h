#pragma once

#include <QString>

// The desktop's side of the app links: a desktop entry that names the program as the handler of
// the edition's URL scheme ("x-scheme-handler/zentilfnb"), and its registration as the user's
// default handler, so that opening a "zentilfnb://" link starts the program with the link as its
// argument (the running program then receives it from that second start).
class AppLinkRegistration {
public:
    static QString desktopFileName() { return QStringLiteral("zentil-fnb-links.desktop"); }
    static QString mimeType() { return QStringLiteral("x-scheme-handler/zentilfnb"); }

    // The entry's text for the program at `executable`, quoted for the Exec key.
    static QString desktopEntry(const QString& executable);
    // `executable` as one quoted argument of an Exec key.
    static QString quoteExecArgument(const QString& executable);

    // Writes the entry into `applicationsDir` and makes it the default for the scheme in
    // `mimeappsList` (other lines of that file are kept). False when a file cannot be written.
    static bool install(const QString& applicationsDir, const QString& mimeappsList,
                        const QString& executable);
};
