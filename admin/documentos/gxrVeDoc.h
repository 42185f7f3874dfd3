#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMMemoria.h"

class QSplitter;
class TkvPainelVisualizador;

// "Visualização de Documentos": every page the logged-on user may see (his own documents'
// and those shared with him or with a group of his), read-only; the detail action shows the
// focused page beside the list.
class TdmgxrVeDoc : public T_DMMemoria {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmgxrVeDoc(QObject *AOwner = nullptr);

    // The detail action: the viewer beside the list, on or off.
    void Consultar() override;

protected:
    void PreencheParametros() override;
    QList<TkvCampoDicionario> CamposPadrao() const override;
};

class TFgxrVeDoc : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFgxrVeDoc(QObject *poDono);

    QSplitter *spVisualizacao;
    TkvPainelVisualizador *pnVisualizador;
};
