#pragma once

#include "KOVADMTela.h"

class TkvOracleDataSet;

// "Textos de Proposta": the wording of commercial proposal documents, the system's standard
// texts linked to the proposals' system table (13): a title, the main rich text, whether the
// standard header and footer are printed, and numbered items (opening text, what goes between,
// caption, closing text). A text is written by PKGGLB.TEXTOCAD and then linked to table 13 (not
// after a delete: the text and its links are gone); each item by TEXTODETCAD as its form saves.
class TdmCRMP_TextoProp : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCRMP_TextoProp(QObject *AOwner = nullptr);

    // The items of the text being edited, open while its form shows.
    TkvOracleDataSet *QItem;

    // The item form on the items: "Incluir" 0, "Alterar" 1, "Excluir" 2, "Consultar" 3; the
    // items are read again afterwards.
    void detAcao(int piAcao);
    void AbreItens();
    void FechaItens();

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
};
