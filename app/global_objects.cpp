/*
 * Defines the four program-wide pointers in Globals and creates and frees their objects.
 * CreateGlobalObjects and SetUpLoadDialogs only fill empty slots. ReleaseGlobalObjects nulls each
 * slot before tearing its object down, so a second call finds nothing left to free.
 */
#include "app/global_objects.h"

#include "player/flash_control.h"
#include "player/flash_host.h"
#include "player/right_click_hook.h"
#include "skin/engine/skin_engine.h"
#include "skin/load_dialog.h"

namespace Globals {
FlashHost *PlayerHost = nullptr;
FlashControl *LogoControl = nullptr;
LoadDialog *FirstLoadDialog = nullptr;
LoadDialog *SecondLoadDialog = nullptr;
}  // namespace Globals

void CreateGlobalObjects()
{
    if (!Globals::PlayerHost)
        Globals::PlayerHost = new FlashHost;
    if (!Globals::LogoControl)
        Globals::LogoControl = new FlashControl;
    CreateSkinEngineLists();
}

void SetUpLoadDialogs()
{
    if (!Globals::SecondLoadDialog)
        Globals::SecondLoadDialog = new LoadDialog;
    if (!Globals::FirstLoadDialog)
        Globals::FirstLoadDialog = new LoadDialog;
}

void ReleaseGlobalObjects()
{
    // The slot is cleared before teardown, so a repeated call skips this object.
    if (FlashHost *host = Globals::PlayerHost) {
        Globals::PlayerHost = nullptr;
        // The control's automation object is released before the host is deleted; the logo follows
        // the same order.
        host->Control().ReleaseObject();
        delete host;
    }
    if (FlashControl *logo = Globals::LogoControl) {
        Globals::LogoControl = nullptr;
        logo->ReleaseObject();
        delete logo;
    }
    ReleaseSkinnedWindowList();
    ReleaseBackgroundCache();
    LoadDialog *first = Globals::FirstLoadDialog;
    LoadDialog *second = Globals::SecondLoadDialog;
    // Both slots are cleared first. Then identifiers are freed, first dialog then second, and only
    // after that are the dialogs deleted.
    Globals::FirstLoadDialog = Globals::SecondLoadDialog = nullptr;
    if (first)
        first->FreeIdentifier();
    if (second)
        second->FreeIdentifier();
    delete first;
    delete second;

    // The records go, then the table's storage. The hook's filters belong to their widgets.
    QList<HookRecord> &hooks = HookTable::Records();
    // clear() drops the records and squeeze() then gives back the list's storage.
    hooks.clear();
    hooks.squeeze();
}
