#include "skin/engine/edit_skin.h"

// Edits, combo boxes and list-like controls are not skinned yet: these find none.
void SkinEditsAndCombos(int, QDialog *) {}
void SkinListControls(int, QDialog *) {}
