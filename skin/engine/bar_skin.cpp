#include "skin/engine/bar_skin.h"

// Track bars, up-downs, headers and toolbar containers are not skinned yet: these find none.
void SkinTrackBars(int, QWidget *) {}
void SkinUpDowns(int, QWidget *) {}
void SkinHeaders(int, QWidget *) {}
void SkinToolbarContainers(int, QWidget *) {}
