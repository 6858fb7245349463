/*
 * Shows a modal text-input dialog with the given prompt, title and starting text, and returns the
 * text.
 */
#include "platform/input_box.h"

#include <QApplication>
#include <QInputDialog>

QString InputBox(QWidget *owner, const QString &prompt, const QString &title,
                 const QString &initialText)
{
    if (!owner)
        owner = QApplication::activeWindow();
    QInputDialog box(owner);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(initialText);
    box.setOkButtonText(QCoreApplication::translate("InputBox", "确定"));
    box.setCancelButtonText(QCoreApplication::translate("InputBox", "取消"));
    // The width is at least 420 pixels, so a longer text fits; the height stays at the size hint.
    box.resize(qMax(box.sizeHint().width(), 420), box.sizeHint().height());
    // Cancelling returns an empty string, the same result as accepting an empty box.
    if (box.exec() != QDialog::Accepted)
        return {};
    return box.textValue();
}
