#pragma once

#include "nfs_webs_ginfes_impl.h"

// Santo André: the provider's service as the other provider cities call it, through its own
// proxy (no CancelarNfseV3); settings "SantoAndre.*".
class TNFSEWebService_GinfesStoAndre : public TNFSEWebService_Ginfes {
public:
    TNFSEWebService_GinfesStoAndre();
};
