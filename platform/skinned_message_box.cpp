/*
 * Shows a QMessageBox built from the platform's style bits and returns the pressed button's result
 * code. Before the box is shown, it installs a one-shot application event filter that hands the
 * first top-level dialog shown to the registered skinner. The skinner and the hook pointer are
 * function-local statics shared by every call. The hook removes itself once the caught dialog is
 * activated or hidden, so dialogs shown later stay unskinned. ButtonsOf, IconOf and EscapeIndex
 * turn the style into buttons, and the clicked button is mapped back to its code by index.
 */
#include "platform/skinned_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <vector>

namespace {

// Made on first use and shared by SetBoxSkinner and the hook; while it is empty, a caught dialog
// is left as it is.
BoxSkinner &Skinner()
{
    static BoxSkinner skinner;
    return skinner;
}

class BoxSkinHook;

// A QPointer, so the record becomes null by itself if the hook object is destroyed some other way,
// for example with qApp, its parent.
QPointer<BoxSkinHook> &InstalledHook()
{
    static QPointer<BoxSkinHook> hook;
    return hook;
}

// Application-wide filter that waits for one dialog to be shown, then for it to become active.
class BoxSkinHook : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Until a dialog is caught, every event is examined for a Show; after that, only the
        // caught dialog's activation or hide matters.
        if (!m_caught) {
            // Show reaches a widget after its native window is made and before it is mapped:
            // skinning here means the box never appears unskinned.
            auto *dialog = qobject_cast<QDialog *>(watched);
            // isWindow passes over dialogs embedded as child widgets; a dialog already carrying
            // the "Hw_hProc" property is passed over too.
            if (event->type() == QEvent::Show && dialog && dialog->isWindow()
                && !dialog->property("Hw_hProc").isValid()) {
                // Set even when no skinner exists, so the hook still waits for this dialog and
                // then removes itself.
                m_caught = dialog;
                if (Skinner())
                    Skinner()(*dialog);
            }
        } else if (watched == m_caught
                   && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Hide)) {
            // RemoveBoxSkinHook defers deletion with deleteLater, so this object outlives the
            // eventFilter call that is still running.
            RemoveBoxSkinHook();
        }
        // The base filter returns false, so no event is ever held back.
        return QObject::eventFilter(watched, event);
    }

private:
    // If the caught dialog is destroyed first, this becomes null and the hook goes back to waiting
    // for the next shown dialog.
    QPointer<QDialog> m_caught;
};

// code is the BoxResult returned for the button; caption is the untranslated source text,
// translated when the button is added; role places the button on the box.
struct ButtonChoice {
    int code;
    const char *caption;
    QMessageBox::ButtonRole role;
};

// Button rows of the platform's box styles, in their order on the box.
std::vector<ButtonChoice> ButtonsOf(unsigned style)
{
    const ButtonChoice ok{BoxResult::Ok, QT_TRANSLATE_NOOP("SkinnedMessageBox", "确定"), QMessageBox::AcceptRole};
    const ButtonChoice cancel{BoxResult::Cancel, QT_TRANSLATE_NOOP("SkinnedMessageBox", "取消"), QMessageBox::RejectRole};
    // Only the low four bits choose the row; an unlisted value such as 0x07 falls to the default,
    // a lone OK.
    switch (style & BoxStyle::ButtonsMask) {
    case BoxStyle::OkCancel:
        return {ok, cancel};
    case BoxStyle::AbortRetryIgnore:
        // No escape button: the platform's box of this style cannot be closed either.
        return {{BoxResult::Abort, QT_TRANSLATE_NOOP("SkinnedMessageBox", "中止"), QMessageBox::DestructiveRole},
                {BoxResult::Retry, QT_TRANSLATE_NOOP("SkinnedMessageBox", "重试"), QMessageBox::AcceptRole},
                {BoxResult::Ignore, QT_TRANSLATE_NOOP("SkinnedMessageBox", "忽略"), QMessageBox::ActionRole}};
    case BoxStyle::YesNoCancel:
        return {{BoxResult::Yes, QT_TRANSLATE_NOOP("SkinnedMessageBox", "是"), QMessageBox::YesRole},
                {BoxResult::No, QT_TRANSLATE_NOOP("SkinnedMessageBox", "否"), QMessageBox::NoRole}, cancel};
    case BoxStyle::YesNo:
        return {{BoxResult::Yes, QT_TRANSLATE_NOOP("SkinnedMessageBox", "是"), QMessageBox::YesRole},
                {BoxResult::No, QT_TRANSLATE_NOOP("SkinnedMessageBox", "否"), QMessageBox::NoRole}};
    case BoxStyle::RetryCancel:
        return {{BoxResult::Retry, QT_TRANSLATE_NOOP("SkinnedMessageBox", "重试"), QMessageBox::AcceptRole}, cancel};
    // Cancel comes first here, so it is also the default button unless the style's default bits
    // choose another.
    case BoxStyle::CancelTryContinue:
        return {cancel, {BoxResult::TryAgain, QT_TRANSLATE_NOOP("SkinnedMessageBox", "重试"), QMessageBox::AcceptRole},
                {BoxResult::Continue, QT_TRANSLATE_NOOP("SkinnedMessageBox", "继续"), QMessageBox::ActionRole}};
    default:
        return {ok};
    }
}

QMessageBox::Icon IconOf(unsigned style)
{
    // Example: style 0x34 gives icon bits 0x30, a Warning icon, with the YesNo buttons.
    switch (style & BoxStyle::IconMask) {
    case BoxStyle::IconStop: return QMessageBox::Critical;
    case BoxStyle::IconQuestion: return QMessageBox::Question;
    case BoxStyle::IconExclamation: return QMessageBox::Warning;
    case BoxStyle::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The button that closing the box presses: Cancel, else No, else a lone OK.
int EscapeIndex(const std::vector<ButtonChoice> &buttons)
{
    // Cancel is searched before No: for YesNoCancel the escape button is Cancel at index 2, not No
    // at index 1.
    for (int code : {BoxResult::Cancel, BoxResult::No})
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].code == code)
                return int(i);
    // AbortRetryIgnore has neither Cancel nor No and three buttons, so it gets -1 and no escape
    // button.
    return buttons.size() == 1 ? 0 : -1;
}

}  // namespace

void SetBoxSkinner(BoxSkinner skinner)
{
    // Takes effect for the next dialog the hook catches.
    Skinner() = std::move(skinner);
}

void InstallBoxSkinHook()
{
    // Without a QApplication there are no events to filter; a hook already waiting is left to
    // catch its dialog.
    if (!qApp || InstalledHook())
        return;
    // Parented to qApp, so it is destroyed with the application if it never removes itself.
    auto *hook = new BoxSkinHook(qApp);
    InstalledHook() = hook;
    qApp->installEventFilter(hook);
}

void RemoveBoxSkinHook()
{
    BoxSkinHook *hook = InstalledHook();
    if (!hook)
        return;
    qApp->removeEventFilter(hook);
    // Cleared before deletion, so a later install makes a fresh hook while the old one awaits
    // deletion.
    InstalledHook() = nullptr;
    hook->deleteLater();
}

bool BoxSkinHookInstalled()
{
    return !InstalledHook().isNull();
}

int SkinnedMessageBox(QWidget *owner, const QString &text, unsigned style, const QString &caption)
{
    // Installed before the box exists, so the box's own Show is the event that gets caught.
    InstallBoxSkinHook();
    // The active window may be null as well; the box then has no parent.
    if (!owner)
        owner = QApplication::activeWindow();

    QMessageBox box(owner);
    box.setWindowTitle(caption);
    // Texts carry titles and addresses from the web: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(IconOf(style));
    if (style & BoxStyle::TopMost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // With an owner, only the owner's window is blocked.
    if (owner)
        box.setWindowModality(Qt::WindowModal);

    const std::vector<ButtonChoice> choices = ButtonsOf(style);
    std::vector<QPushButton *> buttons;
    for (const ButtonChoice &choice : choices)
        buttons.push_back(box.addButton(QCoreApplication::translate("SkinnedMessageBox", choice.caption), choice.role));

    // Example: bits 0x100 give index 1, the second button; 0x300 on OkCancel lies past the row and
    // falls back to the first button.
    const size_t defaultIndex = (style & BoxStyle::DefaultButtonMask) >> 8;
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
    const int escape = EscapeIndex(choices);
    if (escape >= 0)
        box.setEscapeButton(buttons[size_t(escape)]);

    // Runs a nested event loop; the hook catches the box's Show and then removes itself when the
    // box is activated.
    box.exec();

    QAbstractButton *clicked = box.clickedButton();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == clicked)
            return choices[i].code;
    // Reached when no listed button matches the clicked one: the answer is the escape button's
    // code, else the first button's, which is Abort for AbortRetryIgnore.
    return escape >= 0 ? choices[size_t(escape)].code : choices.front().code;
}
