#pragma once

#include "KOVADMTela.h"
#include "KOVADBGrid.h"
#include "kvRodapeGrade.h"

// The controller of one of the system's own registers: a live list whose grid columns (and
// footer summaries) the module declares, laid out again after each refresh.
class T_dmRegistroSistema : public T_dmGeral {
    Q_OBJECT
public:
    explicit T_dmRegistroSistema(QObject *AOwner = nullptr);

protected:
    // The list's SQL over psView (with the placeholder of the base filter before psOrdem),
    // its base table and key.
    void DefineLista(const QString &psCampos, const QString &psView, const QString &psOrdem, const QString &psChave);
    void SetColunas(const QList<TkvColunaGrade> &paColunas, const QList<TkvResumoGrade> &paResumos = {})
    {
        FaColunas = paColunas;
        FaResumos = paResumos;
    }
    void ExecutaAtualizacao() override;
    // The key of the focused row (null without one), by the key DefineLista or SetChaveLista named.
    QVariant ChaveAtual() const;
    void SetChaveLista(const QString &psCampo) { FsChaveLista = psCampo.toUpper(); }

private:
    QString FsChaveLista;
    QList<TkvColunaGrade> FaColunas;
    QList<TkvResumoGrade> FaResumos;
};

// A detail dataset of poDono named psNome, bound by the variable psVariavel.
TkvOracleDataSet *kvNovoDetalhe(QObject *poDono, const char *psNome, const QString &psSQL, const QString &psVariavel);
// Opens poDetalhe (bound to :piVariavel = the master's key, or -1) on the master's session.
void kvAbreDetalhe(TkvOracleDataSet *poDetalhe, TkvOracleDataSet *poMestre, const QString &psVariavel,
                   const QVariant &pvChave);
