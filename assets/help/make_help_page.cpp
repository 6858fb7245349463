// Writes the help page that comes with the player: the user's sections of the README
// ("What you get" and "Command line"), as one HTML page for the desktop's web browser.
// Usage: make_help_page <README.md> <page.html>

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <cstdio>

namespace {

const QStringList UserSections{QStringLiteral("What you get"), QStringLiteral("Command line"),
                                QStringLiteral("Language")};

// The "## " sections named in UserSections, in the README's order, without their pictures
// (the page travels alone).
QString UserPart(const QString &readme)
{
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\([^)]*\\)"));
    QString part;
    bool taking = false;
    for (const QString &line : readme.split(u'\n')) {
        if (line.startsWith(QLatin1String("## ")))
            taking = UserSections.contains(line.mid(3).trimmed());
        else if (line.startsWith(QLatin1String("# ")))
            taking = false;
        if (taking)
            part += QString(line).remove(picture) + u'\n';
    }
    return part;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");  // a build step: no display
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_help_page <README.md> <page.html>\n");
        return 2;
    }
    QFile readme(QString::fromLocal8Bit(argv[1]));
    if (!readme.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString part = UserPart(QString::fromUtf8(readme.readAll()));
    if (part.isEmpty()) {
        std::fprintf(stderr, "%s has none of the user's sections\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setMarkdown(QStringLiteral("# 青岚播放器 · 帮助\n\n") + part);
    document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("青岚播放器 · 帮助"));
    // The browser's own font and size, in a column that reads well.
    static const QRegularExpression bodyStyle(QStringLiteral("<body style=\"[^\"]*\">"));
    const QByteArray html =
        document.toHtml()
            .replace(bodyStyle, QStringLiteral("<body style=\"max-width:50em; margin:1em auto; padding:0 1em\">"))
            .toUtf8();
    QFile page(QString::fromLocal8Bit(argv[2]));
    if (!page.open(QIODevice::WriteOnly) || page.write(html) != html.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
