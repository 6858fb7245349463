#pragma once
// Skinned labels of a dialog: texts in black with a soft white halo, pictures over the
// background copied from the dialog, empty ones painted by themselves over that background.

#include <QObject>
#include <QString>
#include <cstdint>

#include "gfx/gfx_values.h"

class GfxGraphics;
class QDialog;
class QLabel;
class QPainter;

// The installer: every label of dialog n (holder widgets included) not skinned yet.
// Nothing when SkinControlsEnabled is 0.
void SkinStatics(int n, QDialog *dialog);

// Draws static index (1-based) of dialog n from its record onto target.
void PaintStatic(int n, int index, QPainter &target);

// Text in textColour over a blurred halo of glowColour (colours 0x00BBGGRR), laid out in
// rect; face, size (pixels) and style as for a font ("宋体", 12 and 0 when not given).
void StaticGlowText(GfxGraphics &graphics, const QString &text, const GfxRectF &rect,
                    std::uint32_t textColour, std::uint32_t glowColour, float blur,
                    const QString &face, int style, float size, int alignment, int lineAlignment);

class DialogStaticProc : public QObject {
    Q_OBJECT
public:
    explicit DialogStaticProc(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
};
