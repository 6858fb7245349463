/*
 * Compares two addresses first with their query and fragment removed, then by their query items
 * minus the start times, sorted so that the order of items does not matter.
 */
#include "windows/same_video_page.h"

#include <QStringList>
#include <QUrlQuery>
#include <algorithm>

namespace {

bool IsTimeItem(const QString &key)
{
    static const QStringList keys{QStringLiteral("t"), QStringLiteral("start"), QStringLiteral("time_continue")};
    return keys.contains(key);
}

// The query's items without the times, in a fixed order.
QList<QPair<QString, QString>> PageItems(const QUrl &url)
{
    QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    items.removeIf([](const QPair<QString, QString> &item) { return IsTimeItem(item.first); });
    // For example, "?v=a&t=30" and "?t=90&v=a" both leave the single item (v, a).
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace

bool IsSameVideoPage(const QUrl &from, const QUrl &to)
{
    const QUrl::FormattingOptions page = QUrl::RemoveFragment | QUrl::RemoveQuery | QUrl::NormalizePathSegments;
    // Two invalid addresses are never treated as the same page.
    if (!from.isValid() || !to.isValid() || from.adjusted(page) != to.adjusted(page))
        return false;
    return PageItems(from) == PageItems(to);
}
