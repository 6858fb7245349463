#pragma once
// The graphics settings made before the QApplication exists.

// Shares OpenGL contexts between the web views and the video and sets the default surface
// format, once.
void PrepareGraphics();
