#include "WQMModulos.h"

#include "WQMGestor.h"
#include "WQMProcesso.h"
#include "WQMPerspectiva.h"

void WQMModulosBSC()
{
    // The globals live in the modules' own units, beside their registrations.
    static void *const LaModulos[] = {&dmWQM_gestor, &dmWQM_processo, &dmWQM_perspectiva};
    Q_UNUSED(LaModulos);
}
