#include "skin/engine/bar_skin.h"

// Toolbar containers are not skinned yet: this finds none.
void SkinToolbarContainers(int, QWidget *) {}
