/*
 * Turns main's argument list into a CommandLine. QCommandLineParser recognises the help, version
 * and loopback options. A parse failure, help or version each return at once with run false and
 * the text to print. Otherwise ItemToPlay turns each positional argument into an absolute path or
 * keeps it as an address. RequestOfItems and ItemsOfRequest pack those items into one NUL-joined
 * string and split it back.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString ProgramName = QStringLiteral("qinglan-player");

QString Usage()
{
    return QCoreApplication::translate("CommandLine",
                                       "用法：qinglan-player [选项] [文件或地址...]\n"
                                       "青岚播放器：依次播放视频文件、文件夹和网络地址。已有播放器在运行时，\n"
                                       "它们取代其播放列表，其窗口来到最前；不给文件或地址时，正在运行的\n"
                                       "窗口只来到最前。\n"
                                       "\n"
                                       "  -h, --help     显示本帮助并退出\n"
                                       "  -v, --version  显示版本并退出\n");
}

// The unknown option as the user wrote it ("-x", "--xyz"), without a value after "=".
QString AsWritten(const QStringList &arguments, const QString &name)
{
    // mid(1) skips the program's name. "--" ends the options, so nothing after it is matched.
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        // Cuts off any "=value", so "--xyz=3" gives "--xyz". bare strips every leading dash, so
        // "-x" and "--x" both match the name "x".
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        QString bare = option;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (option.startsWith(QLatin1Char('-')) && bare == name)
            return option;
    }
    // When no argument matches, the parser's name is shown without dashes.
    return name;
}

// path from workingDirectory, cleaned. Qt would take ":name" for one of its resources.
QString AbsolutePath(const QString &path, const QString &workingDirectory)
{
    // Only a leading "/" counts as absolute. "clip.mp4" from "/home/a" gives "/home/a/clip.mp4",
    // and "../b/./c" is cleaned of its dots. A ":name" argument is therefore joined to the working
    // directory.
    return QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path : workingDirectory + QLatin1Char('/') + path);
}

// The item one argument names; empty for an empty argument.
QString ItemToPlay(const QString &argument, const QString &workingDirectory)
{
    if (argument.isEmpty())
        return {};
    // "scheme://…" is an address; a bare "name:thing" is still a file name.
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    // Matched case-insensitively, so "FILE:" is taken too.
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        // A file address without a leading slash ("file:clip.mp4") names a relative path.
        if (url.isValid() && url.isLocalFile() && url.host().isEmpty())
            return AbsolutePath(url.toLocalFile(), workingDirectory);
        return argument;
    }
    // A letter, then letters, digits, "+", "." or "-", then "://". "C:video.mp4" has no "//", so
    // it falls through to a path.
    if (address.match(argument).hasMatch())
        return argument;
    // Made absolute here: a running player, in another directory, may be the one to open it.
    return AbsolutePath(argument, workingDirectory);
}

}  // namespace

CommandLine ParseCommandLine(const QStringList &arguments, const QString &workingDirectory)
{
    QCommandLineParser parser;
    // A single-dash word is one long option, so "-version" equals "--version", while "-hv" is
    // looked up as the unknown option "hv".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption loopbackMedia(QStringLiteral("allow-loopback-media"), QString());
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(loopbackMedia);

    CommandLine line;
    // A usage error exits with 2. The message names the first unknown option as the user wrote it,
    // or else gives the parser's own text, and the usage follows.
    if (!parser.parse(arguments)) {
        line.run = false;
        line.exitCode = 2;
        const QStringList unknown = parser.unknownOptionNames();
        const QString problem = unknown.isEmpty()
                                    ? parser.errorText()
                                    : QCoreApplication::translate("CommandLine", "未知选项“%1”")
                                          .arg(AsWritten(arguments, unknown.first()));
        line.error = ProgramName + QStringLiteral(": ") + problem + QLatin1Char('\n') + Usage();
        return line;
    }
    // Help is checked first, so with both options only help is printed.
    if (parser.isSet(help)) {
        line.run = false;
        line.output = Usage();
        return line;
    }
    if (parser.isSet(version)) {
        line.run = false;
        line.output = ProgramName + QLatin1Char(' ') + QStringLiteral(QINGLAN_VERSION) + QLatin1Char('\n');
        return line;
    }
    line.allowLoopbackMedia = parser.isSet(loopbackMedia);
    // An empty argument gives an empty item and is dropped.
    for (const QString &argument : parser.positionalArguments())
        if (const QString item = ItemToPlay(argument, workingDirectory); !item.isEmpty())
            line.items << item;
    return line;
}

QString RequestOfItems(const QStringList &items)
{
    // Joining an empty list gives an empty string.
    return items.join(QChar(0));
}

QStringList ItemsOfRequest(const QString &request)
{
    // SkipEmptyParts turns an empty request into an empty list and drops empty items.
    return request.split(QChar(0), Qt::SkipEmptyParts);
}
