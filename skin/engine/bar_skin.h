#pragma once
// Installers of the up-down, header and toolbar-container families.

class QWidget;

void SkinUpDowns(int n, QWidget *parent);
void SkinHeaders(int n, QWidget *parent);
void SkinToolbarContainers(int n, QWidget *parent);
