#pragma once

// Names the scorecard's module classes so that a program linking the static library keeps
// their registrations (they are opened by class name).
void WQMModulosBSC();
