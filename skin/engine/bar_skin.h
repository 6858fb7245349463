#pragma once
// Installer of the toolbar-container family.

class QWidget;

void SkinToolbarContainers(int n, QWidget *parent);
