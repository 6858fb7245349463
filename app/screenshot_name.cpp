/*
 * Turns a video's title or address into a file-name part and builds screenshot names within
 * MaxBytes of UTF-8. Kept keeps letters, digits, attached marks and separators, and turns every
 * other run into one underscore. Shortened cuts text at a grapheme's end to fit a byte budget, and
 * Trimmed strips separators from both ends. VideoPart falls back from the title to the file name
 * to "video". FileName adds the position, clock and copy number, then shortens the video part to
 * fit.
 */
#include "app/screenshot_name.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace {

const QString Separators = QStringLiteral(" ._-");

bool IsMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
           || category == QChar::Mark_Enclosing;
}

QString Trimmed(QString text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && Separators.contains(text[begin]))
        ++begin;
    while (end > begin && Separators.contains(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Letters, digits, the marks that go with them and " ._-"; any other run becomes one "_".
QString Kept(const QString &text)
{
    QString kept;
    bool replacing = false;
    bool afterLetter = false;
    for (char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        const bool letter = QChar::isLetterOrNumber(c);
        // A mark is kept only after a letter or a kept mark; the c < 0x80 test keeps characters
        // outside ASCII from being checked against the separators as a QChar.
        if (letter || (afterLetter && IsMark(c)) || (c < 0x80 && Separators.contains(QChar(c)))) {
            kept += QString::fromUcs4(&c, 1);
            replacing = false;
            afterLetter = letter || (afterLetter && IsMark(c));
            continue;
        }
        afterLetter = false;
        if (QChar::isSpace(c)) {  // tabs, line breaks, wide spaces: one plain space
            if (!kept.endsWith(QLatin1Char(' ')))
                kept += QLatin1Char(' ');
            continue;
        }
        if (!replacing)
            kept += QLatin1Char('_');
        replacing = true;
    }
    // simplified folds leftover whitespace, and Trimmed then drops separators at the ends, so
    // "_x." becomes "x".
    return Trimmed(kept.simplified());
}

// The longest start of text within bytes of UTF-8 that ends at a character's end (a letter
// keeps its marks).
QString Shortened(const QString &text, qsizetype bytes)
{
    if (text.toUtf8().size() <= bytes)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0, size = 0;
    // toNextBoundary gives -1 after the last boundary, which ends the loop; fits stays at the last
    // boundary that was within budget.
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        size += QStringView(text).mid(fits, at - fits).toUtf8().size();
        if (size > bytes)
            break;
        fits = at;
    }
    return Trimmed(text.left(fits));
}

QString FileNameOf(const QString &address)
{
    const QUrl url(address);
    // A local path, or an address of a scheme with a file name of its own.
    QString path = address;
    // A one-letter scheme is a drive letter, so such an address stays a path.
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().size() > 1)
        path = url.path(QUrl::FullyDecoded);
    const QString name = path.section(QLatin1Char('/'), -1);
    QString base = QFileInfo(name).completeBaseName();
    if (Kept(base).isEmpty())
        base = url.scheme().size() > 1 ? url.host() : QString();
    return base;
}

}  // namespace

QString ScreenshotName::VideoPart(const QString &title, const QString &address)
{
    QString name = Kept(title);
    if (name.isEmpty())
        name = Kept(FileNameOf(address));
    if (name.isEmpty())
        name = QStringLiteral("video");
    return Shortened(name, MaxBytes);
}

QString ScreenshotName::FileName(const QString &videoPart, double seconds, const QDateTime &clock, int copy)
{
    // Example: 125.7 gives 125, written "02-05"; zero, negative, NaN or huge seconds give "00-00".
    const qint64 whole = seconds > 0 && seconds < 1e12 ? qint64(seconds) : 0;  // NaN too
    QString rest = QStringLiteral("_%1-%2_%3")
                       .arg(whole / 60, 2, 10, QLatin1Char('0'))
                       .arg(whole % 60, 2, 10, QLatin1Char('0'))
                       .arg(clock.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (copy > 1)
        rest += QStringLiteral("_%1").arg(copy);
    rest += QStringLiteral(".png");
    // With two-digit minutes and no copy number, rest is 26 bytes, which leaves the video part
    // 174.
    QString video = Shortened(videoPart, MaxBytes - rest.toUtf8().size());
    if (video.isEmpty())
        video = QStringLiteral("video");
    return video + rest;
}
