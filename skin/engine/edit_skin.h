#pragma once
// Installers of the edit, combo-box and list-like control families.

class QDialog;

void SkinEditsAndCombos(int n, QDialog *dialog);
void SkinListControls(int n, QDialog *dialog);
