#include "platform/file_or_folder_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

FileOrFolderDialog::FileOrFolderDialog(QWidget *owner, const QString &title)
    : QFileDialog(owner, title)
{
    // The widget-based dialog lists files and folders together and lets accept() decide;
    // this mode lets several be selected.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setLabelText(QFileDialog::Accept, tr("确定"));
    setLabelText(QFileDialog::Reject, tr("取消"));
    setLabelText(QFileDialog::LookIn, tr("位置："));
    setLabelText(QFileDialog::FileName, tr("文件或文件夹："));
    setLabelText(QFileDialog::FileType, tr("类型："));
}

void FileOrFolderDialog::accept()
{
    // The base dialog would enter a chosen folder instead of returning it. Nothing selected
    // or typed chooses the folder shown.
    QStringList selected = selectedFiles();
    if (selected.isEmpty())
        selected << directory().absolutePath();
    QStringList chosen;
    for (const QString &path : std::as_const(selected)) {
        if (path.isEmpty() || !QFileInfo::exists(path))
            return;
        chosen << QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    }
    m_chosen = chosen;
    QDialog::accept();
}

QStringList BrowseForFilesOrFolders(QWidget *owner, const QString &title)
{
    if (!owner)
        owner = QApplication::activeWindow();
    FileOrFolderDialog dialog(owner, title);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.ChosenPaths();
}
