#include "skin/engine/bar_skin.h"

// Track bars, progress bars, up-downs, headers and toolbar containers are not skinned yet: these find none.
void SkinTrackBars(int, QDialog *) {}
void SkinProgressBars(int, QDialog *) {}
void SkinUpDowns(int, QDialog *) {}
void SkinHeaders(int, QDialog *) {}
void SkinToolbarContainers(int, QDialog *) {}
