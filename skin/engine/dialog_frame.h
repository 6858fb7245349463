#pragma once
// The engine's entry: skinning a dialog (frameless, rounded, transparent until it fades
// in, its own caption and borders, its controls handed to their families), the frame's
// event procedure, hit testing, and the record's release when the dialog goes.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <vector>

class QDialog;

// The hook procedure: skins the dialog the box hook caught unless it already carries "Hw_hProc".
void BoxSkinHookProc(QDialog &dialog);
// Skins one top-level dialog; nothing when it is skinned already or the engine's lists do
// not exist.
void SkinDialog(QDialog *dialog);
// Puts record n's caption buttons at the window's right edge.
void LayoutTitleButtons(int n);

enum FrameHit { HitClient = 1, HitCaption = 2, HitClose = 20 };
// Where a screen point falls on the dialog: close button, caption or client. No point is a
// sizing border.
int FrameHitTest(const QDialog *dialog, QPoint global);

// Removes the record of a destroyed dialog and renumbers the dialogs and controls behind it.
void ReleaseSkinnedWindow(const QObject *dialog);

// A skinned dialog's event procedure: frame painting, caption hover, drag and close, the
// fades, the rounded window shape.
class DialogFrameProc : public QObject {
    Q_OBJECT
public:
    explicit DialogFrameProc(QDialog *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Paint(QDialog *dialog, class QPaintEvent *event);
    bool Mouse(QDialog *dialog, class QMouseEvent *event);
    void StartFade(std::vector<int> steps, int interval);
    void FadeStep();

    QDialog *m_dialog;
    QTimer m_fade;
    std::vector<int> m_steps;
    bool m_fadeInStarted = false;
    bool m_fadeInDone = false;
};
