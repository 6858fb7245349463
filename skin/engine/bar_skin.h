#pragma once
// Installers of the track-bar, up-down, header and toolbar-container families.

class QWidget;

void SkinTrackBars(int n, QWidget *parent);
void SkinUpDowns(int n, QWidget *parent);
void SkinHeaders(int n, QWidget *parent);
void SkinToolbarContainers(int n, QWidget *parent);
