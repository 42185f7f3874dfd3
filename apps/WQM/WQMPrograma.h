#pragma once

class TFWQMMain;

// The program body of WQM, in three steps so that a test can run it in its own application:
// before any window (names, identity, options, shared resources, translations); the start-up
// with its logon, then the main window (nullptr when nobody logged on); all of it with the
// message loop and the shutdown.
void PreparaWQM();
TFWQMMain *IniciaWQM();
int ExecutaWQM(int argc, char **argv);
