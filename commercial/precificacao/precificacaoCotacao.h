#pragma once

#include "KOVADMTela.h"

// "Cotação de produtos para propostas": the pending quotation requests of equipment rows
// without a price on the proposals of the companies released to the user, each with its
// company, service, city, customer and the equipment's description. A quotation is typed in the
// edit form (product, supplier, unit value, validity) and saved through PKGPROP.EDITACOTACAO;
// with a value it answers the request, which then leaves the list. Requests are made and
// removed by the server as equipment rows are written: none is included or deleted here.
class TdmCRMP_Cotacao : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCRMP_Cotacao(QObject *AOwner = nullptr);

    bool PermiteInclusao() override { return false; }

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
};
