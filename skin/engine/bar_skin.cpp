#include "skin/engine/bar_skin.h"

// Headers and toolbar containers are not skinned yet: these find none.
void SkinHeaders(int, QWidget *) {}
void SkinToolbarContainers(int, QWidget *) {}
