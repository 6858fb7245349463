#pragma once
// For measuring start-up only: prints line once window is first painted, then ends the
// event loop (the program's usual exit follows).

class QWidget;

void ExitAtFirstPaint(QWidget &window, const char *line);
