#include "skin/engine/bar_skin.h"

// Up-downs, headers and toolbar containers are not skinned yet: these find none.
void SkinUpDowns(int, QWidget *) {}
void SkinHeaders(int, QWidget *) {}
void SkinToolbarContainers(int, QWidget *) {}
