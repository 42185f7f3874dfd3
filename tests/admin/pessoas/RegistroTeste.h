#pragma once
// A register open on its list, read, on a fresh demo database, as a user logged on: admin made
// one of the maker's administrators, a demo user made system administrator but not one of the
// maker's (Abre), or a demo user with his own rights only (AbreLista). Its edit forms are
// driven while they show.
#include "PessoaTeste.h"

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"
#include "kvOracleDataSet.h"

#include <QPointer>
#include <QPushButton>
#include <QSize>

#include <algorithm>
#include <memory>

template <typename TModulo, typename TLista>
class TRegistroTeste : public ::testing::Test {
protected:
    // psLogin empty: admin made one of the maker's administrators.
    void Abre(const char *psClasse, int piCodMenu, const QString &psLogin)
    {
        const bool LbFabricante = psLogin.isEmpty();
        const QString LsLogin = LbFabricante ? QStringLiteral("admin") : psLogin;
        FpP = std::make_unique<TPrincipalTeste>(LsLogin, false);
        FpP->Aplicacao.FDados.AdminSistema = true;
        FpP->Aplicacao.FDados.AdminKOVA = LbFabricante;
        FpP->Psql(QStringLiteral("UPDATE gxr.glb_usuario SET consadminsistema = 1, consadminkova = %2 WHERE login = '%1'")
                      .arg(LsLogin).arg(LbFabricante ? 1 : 0));
        AbreLista(LsLogin, psClasse, piCodMenu, QSize(1100, 400));
    }
    // Logs FpP's session on as psLogin (FpP made for him) and opens the register psClasse from
    // menu entry piCodMenu on its list, of size pTamanho, filtered.
    void AbreLista(const QString &psLogin, const char *psClasse, int piCodMenu, QSize pTamanho)
    {
        FpP->Aplicacao.FDados.CodUsuario =
            FpP->Psql(QStringLiteral("SELECT codusuario FROM gxr.glb_usuario WHERE login = '%1'").arg(psLogin)).toInt();
        FpP->dm->SessaoORCL->LogOn();
        dmPrincipal = FpP->dm.get();
        Modulo = qobject_cast<TModulo *>(
            T_DMBase::ExecuteDock(QLatin1String(psClasse), piCodMenu, QString(), QString(), false, false));
        ASSERT_NE(Modulo, nullptr);
        Modulo->FinalizaApresentacao(true);
        Lista = qobject_cast<TLista *>(Modulo->FormPesq());
        ASSERT_NE(Lista, nullptr);
        Lista->resize(pTamanho);
        Lista->ActionFiltrar->trigger();
    }
    void TearDown() override
    {
        // Newest first: a docked module goes before the module that owns it.
        QList<T_DMBase *> LaModulos = T_DMBase::ModulosAbertos();
        std::reverse(LaModulos.begin(), LaModulos.end());
        for (T_DMBase *LpModulo : LaModulos)
            delete LpModulo;
        dmPrincipal = nullptr;
    }
    QString Banco(const QString &psSQL) const { return FpP->Psql(psSQL); }
    // The values of a field in every row of a dataset, as text.
    static QStringList Coluna(TkvOracleDataSet *poDados, const char *psCampo)
    {
        QStringList LaValores;
        for (int i = 0; i < poDados->RecordCount(); ++i)
            LaValores << poDados->ValorCelula(i, poDados->FieldByName(QLatin1String(psCampo)).Index()).toString();
        return LaValores;
    }
    TkvOracleSession &Sessao() { return *FpP->dm->SessaoORCL; }

    // Runs pNaForma in the edit form of type TForm that pAcao opens; a form left open is
    // cancelled (or, shown only, returned from).
    template <typename TForm>
    void NaForma(const std::function<void(TForm &)> &pNaForma, const std::function<void()> &pAcao)
    {
        TPessoaTeste::NaJanela<TForm>(
            [&](TForm &F) {
                const QPointer<TForm> LpForm(&F);
                pNaForma(F);
                if (LpForm && LpForm->isVisible())
                    LpForm->ActionCancelar->trigger();
                if (LpForm && LpForm->isVisible())
                    LpForm->ActionRetornar->trigger();
            },
            pAcao);
    }
    // A detail form of type TForm opened by a button of the edit form, filled by pPreenche and
    // saved.
    template <typename TForm>
    static void Detalhe(QPushButton *poBotao, const std::function<void(TForm &)> &pPreenche)
    {
        TPessoaTeste::NaJanela<TForm>(
            [&](TForm &D) {
                pPreenche(D);
                D.ActionGravar->trigger();
            },
            [&] { poBotao->click(); });
    }
    // Focuses the row whose psCampo holds piCodigo; false when none is listed.
    bool Posiciona(const char *psCampo, qint64 piCodigo)
    {
        TkvOracleDataSet &LDados = *Modulo->QPesquisa;
        for (LDados.First(); !LDados.Eof(); LDados.Next())
            if (LDados.FieldByName(QLatin1String(psCampo)).AsInteger() == piCodigo)
                return true;
        return false;
    }
    // The same, a failure when none is listed.
    void Foca(const char *psCampo, qint64 piCodigo)
    {
        if (!Posiciona(psCampo, piCodigo))
            ADD_FAILURE() << psCampo << " " << piCodigo << " not listed";
    }

    std::unique_ptr<TPrincipalTeste> FpP;
    TkvRoteiroMensagens Roteiro;
    TModulo *Modulo = nullptr;
    TLista *Lista = nullptr;
};
