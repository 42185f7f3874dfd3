/*
 * Binds Santo André to the provider's shared behaviour through its own proxy.
 */
#include "nfs_webs_stoandre_impl.h"

TNFSEWebService_GinfesStoAndre::TNFSEWebService_GinfesStoAndre()
    : TNFSEWebService_Ginfes(QStringLiteral("SantoAndre"), NFSProxies::ServiceGinfesImplStoAndre())
{
}
