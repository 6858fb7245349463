#pragma once
// The browser for files and folders: both are listed and any number of either can be
// chosen; an edit box takes a typed path. A chosen folder is returned as it is.

#include <QFileDialog>
#include <QString>
#include <QStringList>

class FileOrFolderDialog : public QFileDialog {
    Q_OBJECT

public:
    FileOrFolderDialog(QWidget *owner, const QString &title);

    // The chosen paths after an accepted run, in the order the dialog gives them, else empty.
    QStringList ChosenPaths() const { return m_chosen; }

    void accept() override;

private:
    QStringList m_chosen;
};

// Runs the browser owned by owner (the active window when null): the full paths of the
// chosen files and folders, or an empty list when the user cancels.
QStringList BrowseForFilesOrFolders(QWidget *owner, const QString &title);
