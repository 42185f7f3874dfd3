#pragma once

#include <functional>

class TFGXRMain;

// The program body of GXR: the application object, the shared resources and translations,
// the main window; the window's first activation starts the application core (logon), its
// closing ends it. pfAoMontarMenu runs each time the menu is built (the start-up benchmark).
int ExecutaGXR(int argc, char **argv, std::function<void(TFGXRMain &)> pfAoMontarMenu = {});
