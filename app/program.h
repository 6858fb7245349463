#pragma once
// The program's start-up and shutdown sequence.

// Before the QApplication exists: share OpenGL contexts between the web views and the
// video and set the default surface format, once.
void PrepareGraphics();

// With the QApplication made: creates the program-wide objects, runs the skin and graphics
// start-up steps, opens MainWindow and runs the event loop until the program is told to
// end; the shutdown sequence runs before it returns 0.
int RunProgram();

// The shutdown sequence: releases the program-wide objects in their fixed order. Runs once,
// however the event loop was ended.
void OnProcessExit();

// After the shutdown sequence: ends the process at once (exit code 0) when a resolver call
// is still waiting for the parse service; returns otherwise.
void LeaveWithoutWaitingForTheResolver();
