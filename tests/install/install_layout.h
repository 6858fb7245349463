/*
 * Lists the paths an install places under its prefix, and runs the external tools that the install
 * and package tests use to check them. Each path is relative and built from the QINGLAN_INSTALL_*
 * directory macros, so the tests can join it to a temporary prefix or look for it under ./usr/ in
 * a package. RunTool waits for a program with a timeout and returns its exit code together with
 * its merged output.
 */
#pragma once
// The files an install puts under its prefix, and running the tools the tests check them with.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace InstallLayout {

// Each size is installed as a square PNG under hicolor/NxN.
inline const QList<int> IconSizes{16, 24, 32, 48, 64, 96, 128, 256};

inline QString DesktopEntry()
{
    return QStringLiteral(QINGLAN_INSTALL_DATADIR "/applications/qinglan-player.desktop");
}

inline QString Metainfo()
{
    return QStringLiteral(QINGLAN_INSTALL_DATADIR "/metainfo/cn.qinglan_player.QinglanPlayer.metainfo.xml");
}

inline QString Icon(int size)
{
    // Both %1 markers take the same argument, so 48 gives
    // icons/hicolor/48x48/apps/qinglan-player.png.
    return QStringLiteral(QINGLAN_INSTALL_DATADIR "/icons/hicolor/%1x%1/apps/qinglan-player.png").arg(size);
}

inline QString HelpPage()
{
    return QStringLiteral(QINGLAN_INSTALL_DATADIR "/doc/qinglan-player/qinglan-help.html");
}

// Every file the player's install rules put in place, relative to the prefix.
inline QStringList Files()
{
    QStringList files{QStringLiteral(QINGLAN_INSTALL_BINDIR "/qinglan-player"),
                      QStringLiteral(QINGLAN_INSTALL_BINDIR "/qinglan-parse"),
                      QStringLiteral(QINGLAN_INSTALL_BINDIR "/qinglan-parse-worker.py"),
                      QStringLiteral(QINGLAN_INSTALL_LIBDIR "/libqinglan.so"),
                      QStringLiteral(QINGLAN_INSTALL_LIBDIR "/qinglan-player/libqinglan-player-web.so"),
                      QStringLiteral(QINGLAN_INSTALL_DATADIR "/qinglan-player/qinglan-welcome.mp4"),
                      DesktopEntry(), Metainfo(), HelpPage()};
    // Nine fixed files plus one icon per size give 17 entries.
    for (int size : IconSizes)
        files << Icon(size);
    return files;
}

struct Run {
    // Stays -1 when the program timed out, failed to start or crashed.
    int exitCode = -1;
    QByteArray output;  // standard output and error together
};

inline Run RunTool(const QString &program, const QStringList &arguments, int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run run;
    // This branch is also taken when the program cannot start at all. On a timeout the process is
    // killed and waited for before the QProcess goes out of scope, and the output becomes a
    // message naming the program.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = "did not end: " + program.toUtf8();
        return run;
    }
    // A crash yields -1 rather than whatever exit code QProcess reports.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll();
    return run;
}

}  // namespace InstallLayout
