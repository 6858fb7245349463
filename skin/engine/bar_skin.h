#pragma once
// Installers of the track-bar, progress-bar, up-down, header and toolbar-container families.

class QDialog;

void SkinTrackBars(int n, QDialog *dialog);
void SkinProgressBars(int n, QDialog *dialog);
void SkinUpDowns(int n, QDialog *dialog);
void SkinHeaders(int n, QDialog *dialog);
void SkinToolbarContainers(int n, QDialog *dialog);
