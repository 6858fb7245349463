#pragma once
// The program's start-up and shutdown sequence.

#include "app/graphics_setup.h"

#include <QString>
#include <QStringList>

class SingleInstance;

// The program as main runs it: reads the command line (help, version and usage errors end
// here, before any window system is needed), makes the QApplication, hands the item to a
// player already running or else runs RunProgram with it.
int ProgramMain(int argc, char *argv[]);

// With the QApplication made: creates the program-wide objects, runs the skin and graphics
// start-up steps, opens MainWindow (with its media controls on the session bus, when there
// is one) and runs the event loop until the program is told to end; the shutdown sequence
// runs before it returns 0. The items (paths or addresses) become the play queue once
// MainWindow is shown. With instance (claimed as the first player), the requests of later
// starts bring MainWindow forward and replace the queue with what they name.
int RunProgram(const QStringList &items = {}, SingleInstance *instance = nullptr);

// The shutdown sequence: releases the program-wide objects in their fixed order. Runs once,
// however the event loop was ended.
void OnProcessExit();

// After the shutdown sequence: ends the process at once (exit code 0) when a resolver call
// is still waiting for the parse service; returns otherwise.
void LeaveWithoutWaitingForTheResolver();
