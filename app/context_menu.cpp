/*
 * Builds the player's right-click menu in one fixed order and gives every item and submenu an
 * object name. Other code finds items later by that name, through FindMenuItem; nothing here
 * connects an item to an action. Captions go through QCoreApplication::translate with the
 * "ContextMenu" context, and QT_TRANSLATE_NOOP marks them where they stand. The loop modes and the
 * speeds each form a QActionGroup, so checking one item unchecks the others. Some items start
 * disabled.
 */
#include "app/context_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <utility>

namespace {

// Captions are marked for translation where they stand and translated here.
QAction *AddItem(QMenu *menu, const char *caption, const char *objectName)
{
    // caption is the untranslated source text, translated when the item is added. A language
    // installed after the menu is built does not reach these captions.
    QAction *item = menu->addAction(QCoreApplication::translate("ContextMenu", caption));
    // The object name is the lookup key. FindMenuItem returns the first match in the whole menu
    // tree, so names must be distinct.
    item->setObjectName(QString::fromLatin1(objectName));
    return item;
}

QMenu *AddSubmenu(QMenu *menu, const char *caption, const char *objectName)
{
    QMenu *submenu = menu->addMenu(QCoreApplication::translate("ContextMenu", caption));
    submenu->setObjectName(QString::fromLatin1(objectName));
    // The submenu's own entry in its parent is named with "Item" appended, e.g. "LoopMenu" gives
    // "LoopMenuItem". This lets both the submenu and its entry be found.
    submenu->menuAction()->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Item"));
    return submenu;
}

// The play queue's items, after the playback items: 上一个, 下一个 (both disabled until the
// queue has somewhere to go), 循环 with its three modes, 播放列表.
void AddQueueItems(QMenu *menu)
{
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "上一个"), "PreviousItem")->setEnabled(false);
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "下一个"), "NextItem")->setEnabled(false);
    menu->addSeparator();
    QMenu *loop = AddSubmenu(menu, QT_TRANSLATE_NOOP("ContextMenu", "循环"), "LoopMenu");
    // Parented to the loop submenu, so the group lives as long as it does.
    auto *modes = new QActionGroup(loop);
    for (const auto &[caption, name] : {std::pair{QT_TRANSLATE_NOOP("ContextMenu", "不循环"), "LoopOffItem"},
                                        std::pair{QT_TRANSLATE_NOOP("ContextMenu", "单个循环"), "LoopTrackItem"},
                                        std::pair{QT_TRANSLATE_NOOP("ContextMenu", "列表循环"), "LoopListItem"}}) {
        QAction *mode = AddItem(loop, caption, name);
        mode->setCheckable(true);
        modes->addAction(mode);
    }
    // "不循环", the first mode added, is checked at the start.
    modes->actions().constFirst()->setChecked(true);
    menu->addSeparator();
    // Checkable but unchecked at the start.
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "播放列表"), "PlaylistItem")->setCheckable(true);
    menu->addSeparator();
}

// Watching comfortably, after the play queue's items: 字幕 and 音轨 (their tracks are
// listed as they open), 播放速度, 从头播放 and 截图.
void AddWatchingItems(QMenu *menu)
{
    QMenu *subtitles = AddSubmenu(menu, QT_TRANSLATE_NOOP("ContextMenu", "字幕"), "SubtitleMenu");
    AddItem(subtitles, QT_TRANSLATE_NOOP("ContextMenu", "关闭字幕"), "SubtitleOffItem");
    AddItem(subtitles, QT_TRANSLATE_NOOP("ContextMenu", "加载字幕文件…"), "LoadSubtitleItem");
    menu->addSeparator();
    AddSubmenu(menu, QT_TRANSLATE_NOOP("ContextMenu", "音轨"), "AudioMenu");
    menu->addSeparator();
    QMenu *speeds = AddSubmenu(menu, QT_TRANSLATE_NOOP("ContextMenu", "播放速度"), "SpeedMenu");
    auto *speedGroup = new QActionGroup(speeds);
    // Unlike the loop modes, no speed is checked at the start.
    for (double speed : {0.5, 0.75, 1.0, 1.25, 1.5, 2.0}) {
        // 0.75 and 1.25 need two decimals; the others show one, so 0.5 reads "0.5" and 2.0 reads
        // "2.0".
        QAction *item = speeds->addAction(QString::number(speed, 'f', speed == 0.75 || speed == 1.25 ? 2 : 1));
        // 0.5 gives "Speed50Item" and 1.25 gives "Speed125Item". Each listed speed times 100 is
        // exact in double, so int() loses nothing.
        item->setObjectName(QStringLiteral("Speed%1Item").arg(int(speed * 100)));
        // The numeric speed rides on the item, so a handler need not parse the caption.
        item->setData(speed);
        item->setCheckable(true);
        speedGroup->addAction(item);
    }
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "从头播放"), "RestartItem");
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "截图"), "ScreenshotItem");
    menu->addSeparator();
}

}  // namespace

// Parented to owner, which deletes it; the caller gets a non-owning pointer.
QMenu *BuildContextMenu(QWidget *owner)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("ContextMenu"));

    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "打开青岚浏览器"), "OpenSiteBrowserItem");
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "手机青岚浏览器"), "OpenMobileBrowserItem");
    menu->addSeparator();
    QMenu *open = AddSubmenu(menu, QT_TRANSLATE_NOOP("ContextMenu", "打开"), "OpenMenu");
    AddItem(open, QT_TRANSLATE_NOOP("ContextMenu", "打开文件"), "OpenFileItem");
    open->addSeparator();
    AddItem(open, QT_TRANSLATE_NOOP("ContextMenu", "打开URL"), "OpenUrlItem");
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "播放/暂停"), "PlayPauseItem");
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "停止"), "StopItem");
    menu->addSeparator();
    AddQueueItems(menu);
    AddWatchingItems(menu);
    // Starts disabled; the double click on the video in key_bindings.cpp also checks whether this
    // item is enabled.
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "全屏"), "FullScreenItem")->setEnabled(false);
    menu->addSeparator();
    QMenu *volume = AddSubmenu(menu, QT_TRANSLATE_NOOP("ContextMenu", "音量"), "VolumeMenu");
    AddItem(volume, QT_TRANSLATE_NOOP("ContextMenu", "增大"), "VolumeUpItem");
    volume->addSeparator();
    AddItem(volume, QT_TRANSLATE_NOOP("ContextMenu", "减小"), "VolumeDownItem");
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "静音"), "MuteItem");
    menu->addSeparator();
    QMenu *settings = AddSubmenu(menu, QT_TRANSLATE_NOOP("ContextMenu", "其他设置"), "SettingsMenu");
    AddItem(settings, QT_TRANSLATE_NOOP("ContextMenu", "窗口置顶"), "TopmostItem");
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "属性"), "PropertiesItem")->setEnabled(false);
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "官方网站"), "OfficialSiteItem");
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "捐款"), "DonateItem");
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "官方论坛"), "ForumItem");
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "关于帮助"), "HelpItem");
    menu->addSeparator();
    AddItem(menu, QT_TRANSLATE_NOOP("ContextMenu", "退出播放器"), "ExitItem");
    return menu;
}

// Depth-first search through the actions in order, descending into each submenu through
// item->menu() right after its entry. A submenu entry named X is matched before its children. A
// null menu, or no match, gives nullptr.
QAction *FindMenuItem(const QMenu *menu, const char *objectName)
{
    if (!menu)
        return nullptr;
    const QString name = QString::fromLatin1(objectName);
    for (QAction *item : menu->actions()) {
        if (item->objectName() == name)
            return item;
        if (QAction *found = FindMenuItem(item->menu(), objectName))
            return found;
    }
    return nullptr;
}
