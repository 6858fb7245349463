/*
 * Holds the engine's program-wide settings and its two heap lists, and the calls that set them up
 * and tear them down. SkinEngineStartup starts the graphics layer and fills in the start-up
 * values, and CreateSkinEngineLists makes the dialog list and the background cache. The two
 * release functions free them again. Each clears its global pointer before freeing what it held,
 * so any code that reads the global while the records are being freed finds null rather than a
 * half-emptied list.
 */
#include "skin/engine/skin_engine.h"

#include "gfx/gfx_startup.h"
#include "skin/engine/skinned_window.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QVariant>

namespace SkinEngine {
int SkinControlsEnabled = 0;
std::uint32_t AccentColor = 0;
int WashAlpha = 0;
int TrackBarBodyEnabled = 0;
std::uint32_t FrameBaseColor = 0;
QByteArray FrameBackgroundImage;
QIcon ProgramIcon;
QList<SkinnedWindow *> *SkinnedWindowList = nullptr;
QList<QImage *> *BackgroundCache = nullptr;
}  // namespace SkinEngine

void SkinEngineStartup(const QIcon &programIcon)
{
    // GfxStartup fills the token, but it is not stored anywhere.
    GfxStartupToken token = 0;
    GfxStartup(&token);
    SkinEngine::ProgramIcon = programIcon;
    SkinEngine::SkinControlsEnabled = 1;
    SkinEngine::AccentColor = 0xDDCA22;
    SkinEngine::WashAlpha = 160;
    SkinEngine::TrackBarBodyEnabled = 1;
}

void CreateSkinEngineLists()
{
    // Each list is created only when it is absent, so a second call keeps the records already
    // collected.
    if (!SkinEngine::SkinnedWindowList)
        SkinEngine::SkinnedWindowList = new QList<SkinnedWindow *>;
    if (!SkinEngine::BackgroundCache)
        SkinEngine::BackgroundCache = new QList<QImage *>;
}

namespace {

// A widget that outlives the list keeps its look-alike events no more: its procedure goes.
void Unskin(QWidget *widget, QObject *procedure)
{
    // A destroyed widget leaves its QPointer null. The procedures shown are built as children of
    // their widget, so they were destroyed with it.
    if (!widget)
        return;
    delete procedure;
    // Clearing the properties removes the pointer to the procedure just deleted and the stale
    // indices from a widget that lives on.
    for (const char *key : {EngineProperty::Procedure, EngineProperty::ListIndex,
                            EngineProperty::DialogIndex})
        widget->setProperty(key, QVariant());
}

}  // namespace

void ReleaseSkinnedWindowList()
{
    QList<SkinnedWindow *> *list = SkinEngine::SkinnedWindowList;
    if (!list)
        return;
    SkinEngine::SkinnedWindowList = nullptr;
    for (SkinnedWindow *record : *list) {
        for (const ButtonSkinRecord &button : record->buttons)
            Unskin(button.window, button.procedure);
        for (const StaticSkinRecord &label : record->statics)
            Unskin(label.window, label.procedure);
        for (const QList<ControlSkinRecord> *controls : record->ControlLists())
            for (const ControlSkinRecord &control : *controls)
                Unskin(control.window, control.procedure);
        // Toolbar containers carry the container keys rather than the keys Unskin clears, so they
        // are released here on their own.
        for (const ControlSkinRecord &toolbar : record->toolbars)
            if (toolbar.window) {
                delete toolbar.procedure;
                for (const char *key : {EngineProperty::ContainerIndex, EngineProperty::ContainerDialogIndex,
                                        EngineProperty::ContainerProcedure})
                    toolbar.window->setProperty(key, QVariant());
            }
        // The dialog's own procedure and keys go after all its controls are done.
        Unskin(record->window, record->procedure);
        delete record;
    }
    delete list;
}

void ReleaseBackgroundCache()
{
    if (QList<QImage *> *cache = SkinEngine::BackgroundCache) {
        SkinEngine::BackgroundCache = nullptr;
        qDeleteAll(*cache);
        delete cache;
    }
    // Cleared even when there was no cache.
    SkinEngine::FrameBackgroundImage = QByteArray();
}
