#pragma once
// A register of the system open on its list, offscreen, on a fresh copy of the demo database,
// logged on as a demo user (the administrator by default); every message answered by script.
#include "PrincipalTeste.h"
#include "TelaTeste.h"

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "KOVADMTela.h"
#include "KOVALookupComboBox.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRoteiroMensagens.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <functional>

struct TCadastro {
    explicit TCadastro(const char *psClasse, const char *psUsuario = "admin", int piCodUsuario = 1, bool pbAdminKova = false)
        : P(QLatin1String(psUsuario))
    {
        P.Aplicacao.FDados.CodUsuario = piCodUsuario;
        P.Aplicacao.FDados.AdminKOVA = pbAdminKova;
        dmPrincipal = P.dm.get();
        TkvComboBoxLookupComum::DefineSessaoPadrao([this] { return P.dm->SessaoORCL; });
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        pBase = T_DMBase::ExecuteDock(QLatin1String(psClasse), 0, QString(), QString(), false, false);
        if (!pBase)
            return;
        pModulo = qobject_cast<T_dmGeral *>(pBase);
        pBase->FinalizaApresentacao(true);
        pForm = qobject_cast<T_FormPesquisa *>(pBase->FormPesq());
        if (pForm) {
            pForm->resize(1200, 620);
            pForm->show();
            pForm->ActionFiltrar->trigger();
        }
    }
    ~TCadastro()
    {
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        TkvComboBoxLookupComum::DefineSessaoPadrao({});
        dmPrincipal = nullptr;
        QLocale::setDefault(QLocale::c());
    }
    // The values of a field over the rows of a dataset (the list by default).
    QStringList Coluna(const QString &psCampo, TkvOracleDataSet *poDados = nullptr) const
    {
        TkvOracleDataSet *LpDados = poDados ? poDados : pModulo->QPesquisa;
        QStringList LslValores;
        const int LiCampo = LpDados->FieldByName(psCampo).Index();
        for (int i = 0; i < LpDados->RecordCount(); ++i)
            LslValores << LpDados->TextoCelula(i, LiCampo);
        return LslValores;
    }
    // Focuses the list's row whose psCampo holds psValor.
    void Foca(const QString &psCampo, const QString &psValor)
    {
        const int LiLinha = int(Coluna(psCampo).indexOf(psValor));
        ASSERT_GE(LiLinha, 0) << psValor.toStdString();
        pForm->Grade()->setCurrentIndex(pForm->Grade()->Modelo()->IndiceDaLinha(LiLinha, 0));
        QApplication::processEvents();
    }
    QString Psql(const QString &psSQL) const { return P.Psql(psSQL); }

    TPrincipalTeste P;
    TkvRoteiroMensagens Roteiro;
    T_DMBase *pBase = nullptr;
    T_dmGeral *pModulo = nullptr;    // a live list's controller
    T_FormPesquisa *pForm = nullptr;
};
