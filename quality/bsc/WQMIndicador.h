#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"
#include "kvOracleDataSet.h"
#include "kvTypes.h"

#include <QVariant>


// "Indicadores": the indicators of the current company with their scopes and yearly goals
// (QAbrangencia) and the users who may enter them (QUsuario), both held until the indicator
// is saved and written with it in one transaction, and their meters (QMedidor, written when
// their form saves).
class TdmWQM_indicador : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmWQM_indicador(QObject *AOwner = nullptr);
    ~TdmWQM_indicador() override;

    TkvOracleDataSet *QAbrangencia;
    TkvOracleDataSet *QUsuario;
    TkvOracleDataSet *QMedidor;

    void indicadorDuplicar();
    void abrangIncluir() { EditaDetalhe(QAbrangencia, tacIncluir); }
    void abrangEditar() { EditaDetalhe(QAbrangencia, tacEditar); }
    void abrangExluir() { EditaDetalhe(QAbrangencia, tacExcluir); }
    void usuarioIncluir() { EditaDetalhe(QUsuario, tacIncluir); }
    void usuarioEditar() { EditaDetalhe(QUsuario, tacEditar); }
    void usuarioExcluir() { EditaDetalhe(QUsuario, tacExcluir); }
    void medidorEditar() { EditaDetalhe(QMedidor, tacEditar); }

    // The details of the current indicator, opened while its edit form shows; closing drops
    // the changes not yet saved.
    void AbreDetalhes();
    void FechaDetalhes();

protected:
    void PreencheParametros() override;
    void AbreConsulta() override;

private:
    void EditaDetalhe(TkvOracleDataSet *poDados, TkvTipoAcaoCadastro peAcao);
    QVariant CodIndicadorAtual() const;

    // The key of the indicator whose cached details are being written (a new one's, too).
    QVariant FvCodIndicadorGravando;
};
extern TdmWQM_indicador *dmWQM_indicador;

// The list of indicators, with "Duplicar" among its special actions.
class TFWQM_indicador : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFWQM_indicador(QObject *poDono);
    QAction *acDuplicar;
};
