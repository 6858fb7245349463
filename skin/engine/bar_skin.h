#pragma once
// Installers of the header and toolbar-container families.

class QWidget;

void SkinHeaders(int n, QWidget *parent);
void SkinToolbarContainers(int n, QWidget *parent);
