#pragma once
// A module open on its search form with the list read, and the row focus of its grid.
#include "ModuloTeste.h"

#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QLocale>

// Makes the row whose psCampo is pvValor the current one, as a click in the grid would.
inline void FocaLinha(T_FormPesquisa *poForm, const QString &psCampo, const QVariant &pvValor)
{
    TkvGridDBTableView *LpGrade = poForm->Grade();
    TkvOracleDataSet *LpDados = LpGrade->DataSet();
    const int LiColuna = LpGrade->Coluna(psCampo);
    for (int LiLinha = 0; LiLinha < LpDados->RecordCount(); ++LiLinha)
        if (LpDados->ValorCelula(LiLinha, LiColuna).toString() == pvValor.toString()) {
            LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(LiLinha, LiColuna));
            return;
        }
    ADD_FAILURE() << "linha não encontrada: " << pvValor.toString().toStdString();
}

// A module open on its search form with the list read, on a desktop in Brazilian Portuguese,
// logged on as the superuser or as psLogon.
struct TModuloAberto : TModuloTeste {
    explicit TModuloAberto(const char *psClasse, const QString &psLogon = QString(), int piCodUsuario = 7)
        : TModuloTeste(piCodUsuario, psLogon)
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        Psql("DELETE FROM gxr.glb_relusuarioempresa; DELETE FROM gxr.fin_contrato; DELETE FROM gxr.fin_titulo; DELETE FROM gxr.fin_conta; DELETE FROM gxr.glb_empresa; "
             "INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento) "
             "VALUES (1, 'Kova Serviços Gerais Ltda', 'KOVA', '11222333000181'), "
             "(2, 'Kova Segurança Ltda', 'KOVA SEG', '11444777000161') ON CONFLICT (codpessoa) DO UPDATE "
             "SET nome = excluded.nome, apelido = excluded.apelido, documento = excluded.documento; "
             "INSERT INTO gxr.glb_empresa (codempresa, codmatriz, conssituacao, boolmatriz) "
             "VALUES (1, 1, 51, 1), (2, 2, 51, 1)");
        pModulo = qobject_cast<T_dmGeral *>(
            T_DMBase::ExecuteDock(QLatin1String(psClasse), 10, QString(), QString(), false, false));
        if (!pModulo)
            return;
        pModulo->FinalizaApresentacao(true);
        pForm = qobject_cast<T_FormPesquisa *>(pModulo->FormPesq());
        if (pForm)
            pForm->ActionFiltrar->trigger();
    }
    ~TModuloAberto() { QLocale::setDefault(FLocal); }
    T_dmGeral *pModulo = nullptr;
    T_FormPesquisa *pForm = nullptr;

private:
    QLocale FLocal;
};

