#include "WQMModulos.h"

#include "WQMAutomatico.h"
#include "WQMGestor.h"
#include "WQMIndicador.h"
#include "WQMMedicao.h"
#include "WQMProcesso.h"
#include "WQMPerspectiva.h"

void WQMModulosBSC()
{
    // The globals live in the modules' own units, beside their registrations.
    static void *const LaModulos[] = {&dmWQM_gestor, &dmWQM_processo, &dmWQM_perspectiva, &dmWQM_indicador,
                                      &dmWQM_Medicao, &dmWQM_importacao, &dmWQM_automaticoRO};
    Q_UNUSED(LaModulos);
}
