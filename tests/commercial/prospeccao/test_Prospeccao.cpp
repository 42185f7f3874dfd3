// "Empresas Prospectadas" driven offscreen as joão: a new prospect with its contacts, service,
// visit and tag written in one transaction, in that order; a visit the server refuses keeps
// nothing and every list its rows; the closing date in the visit dialog; the merge notice and
// its one-row message. Screenshots go to capturas/ in the build folder.
#include "RegistroTeste.h"

#include "Prospeccao.h"
#include "Prospeccao_Cadastro.h"
#include "Prospeccao_CadastroDetalhe.h"
#include "Prospeccao_CadastroVisita.h"
#include "Prospeccao_Pesquisa.h"

#include "FORMBaseCadastro.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class TProspeccao : public TRegistroTeste<TdmPRSP_Prospeccao, TFPRSP_Prospeccao> {
protected:
    void AbreComo(const char *psLogin)
    {
        FpP = std::make_unique<TPrincipalTeste>(QLatin1String(psLogin), false);
        // The order of the writes, with their transaction, as the server saw them.
        Banco(QStringLiteral(
            "CREATE TABLE public.log_escrita (n serial, tabela text, xid bigint);"
            "CREATE FUNCTION public.loga_escrita() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$ BEGIN"
            " INSERT INTO public.log_escrita (tabela, xid) VALUES (TG_TABLE_NAME, txid_current()); RETURN NULL; END $$;"
            "GRANT EXECUTE ON FUNCTION public.loga_escrita() TO PUBLIC;"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccao FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccaofone FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccaoservico FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccaovisita FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"
            "CREATE TRIGGER l AFTER INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccaoetiqueta FOR EACH ROW EXECUTE FUNCTION public.loga_escrita();"));
        AbreLista(QLatin1String(psLogin), "TdmPRSP_Prospeccao", 274, QSize(1200, 420));
    }
    void NaProspeccao(const std::function<void(TFPRSP_Prospeccao_Cadastro &)> &pNaForma, const std::function<void()> &pAcao)
    {
        NaForma<TFPRSP_Prospeccao_Cadastro>(pNaForma, pAcao);
    }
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
    static void Cabecalho(TFPRSP_Prospeccao_Cadastro &F)
    {
        F.edStatus->SetEditValue(1);
        QTest::keyClicks(F.edNomeEmpresa, QStringLiteral("INDÚSTRIA BOREAL LTDA"));
        QTest::keyClicks(F.edApelido, QStringLiteral("BOREAL"));
        F.edRegiao->SetEditValue(2);
        F.edSegmento->SetEditValue(2);
        F.edTipoOrigem->SetEditValue(251);
        F.edOrigem->SetEditValue(1);
    }
    static void Contato(TFPRSP_Prospeccao_Cadastro &F, const QString &psNome)
    {
        Detalhe<TFPRSP_Prospeccao_CadastroContato>(F.btnIncluirContato, [&](TFPRSP_Prospeccao_CadastroContato &C) {
            C.edTipo->SetEditValue(1);
            C.edNome->setText(psNome);
            C.edDDD->setText(QStringLiteral("11"));
            C.edTelefone->setText(QStringLiteral("3333-4444"));
        });
    }
    static void Servico(TFPRSP_Prospeccao_Cadastro &F)
    {
        Detalhe<TFPRSP_Prospeccao_CadastroServico>(F.btnIncluirServico, [&](TFPRSP_Prospeccao_CadastroServico &S) {
            EXPECT_EQ(S.cbAtivo->Valor(), "1") << "a new service is active";
            S.edServico->SetEditValue(1);
            S.edEstrutura->SetEditValue(1);
            S.edTerceira->SetEditValue(1);
            S.edValorPotencial->setValue(18000);
        });
    }
    static void Visita(TFPRSP_Prospeccao_Cadastro &F, const QDateTime &pdQuando, const std::function<void(TFPRSP_Prospeccao_CadastroVisita &)> &pMais = {})
    {
        Detalhe<TFPRSP_Prospeccao_CadastroVisita>(F.btnIncluirVisita, [&](TFPRSP_Prospeccao_CadastroVisita &V) {
            EXPECT_EQ(V.edRealizado->Valor().toInt(), 0) << "a new visit is an appointment";
            EXPECT_EQ(V.edGestor->EditValue().toInt(), 2) << "the prospect's representative";
            EXPECT_EQ(V.edEfetuadoPor->EditValue().toInt(), 2);
            V.edDHContato->setDateTime(pdQuando);
            V.edTipo->SetEditValue(1);
            V.edAtendidoPor->setText(QStringLiteral("GERENTE DE FACILITIES"));
            V.edDescricao->setPlainText(QStringLiteral("Apresentação da empresa"));
            if (pMais)
                pMais(V);
        });
    }
    static void Marcador(TFPRSP_Prospeccao_Cadastro &F)
    {
        Detalhe<TFPRSP_Prospeccao_CadastroEtiqueta>(F.btnNovoMarcador, [](TFPRSP_Prospeccao_CadastroEtiqueta &E) {
            E.edEtiqueta->SetEditValue(1);
        });
    }
    std::string Log() const
    {
        return Banco(QStringLiteral("SELECT string_agg(tabela, ',' ORDER BY n) || ' | ' || count(DISTINCT xid) FROM public.log_escrita"))
            .trimmed()
            .toStdString();
    }
    QString Ultima() const { return QString(Roteiro.Ultima().sTexto).replace(QLatin1Char('\n'), QLatin1Char('|')); }
    static void Foto(QWidget &F, const char *psNome)
    {
        if (qobject_cast<TFPRSP_Prospeccao_Cadastro *>(&F)) {
            F.showNormal();
            F.resize(F.minimumSize());
        }
        TPessoaTeste::Foto(F, psNome);
    }
};

// A new prospect: the user's representative, then two contacts, a service, a visit and a tag;
// one save writes the prospect, the rows in that order, in one transaction.
TEST_F(TProspeccao, NovaProspeccaoComListasNumaTransacao)
{
    AbreComo("joao");
    NaProspeccao(
        [&](TFPRSP_Prospeccao_Cadastro &F) {
            EXPECT_EQ(F.edRepresentante->EditValue().toInt(), 2) << "joão's own representative";
            EXPECT_EQ(F.pcAbas->tabText(4), "Projetos");
            EXPECT_FALSE(F.pcAbas->isTabVisible(4)) << "no projects while inserting";
            Cabecalho(F);
            Contato(F, QStringLiteral("ANA"));
            Contato(F, QStringLiteral("BRUNO"));
            Servico(F);
            Visita(F, QDateTime(QDate(2026, 3, 2), QTime(14, 0)));
            Marcador(F);
            EXPECT_EQ(Modulo->QTelefones->RecordCount(), 2);
            EXPECT_EQ(Modulo->QServicos->FieldByName(QStringLiteral("V_ATIVO")).AsString(), "SIM");
            EXPECT_EQ(Modulo->QRelVisitas->FieldByName(QStringLiteral("V_REALIZADO")).AsString(), "NÃO");
            EXPECT_EQ(Log(), "") << "nothing written before the save";
            for (int i = 0; i < F.pcAbas->count() - 1; ++i) {
                F.pcAbas->setCurrentIndex(i);
                Foto(F, QStringLiteral("prospeccao-aba%1").arg(i).toUtf8().constData());
            }
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    EXPECT_EQ(Log(), "dvcl_prospeccao,dvcl_prospeccaofone,dvcl_prospeccaofone,dvcl_prospeccaoservico,"
                     "dvcl_prospeccaovisita,dvcl_prospeccaoetiqueta | 1");
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', p.nomeempresa, p.idrepresentante, p.v_qtcontato, p.v_qtpotencial,"
                                   " p.v_valorpotencial, p.v_marcacao, (SELECT string_agg(f.nomecontato, ',' ORDER BY f.nomecontato)"
                                   " FROM gxr.dvcl_prospeccaofone f WHERE f.codprospeccao = p.codprospeccao),"
                                   " (SELECT concat_ws(',', v.idrepresentante, v.idrepresentantect, v.consrealizado)"
                                   "  FROM gxr.dvcl_prospeccaovisita v WHERE v.codprospeccao = p.codprospeccao))"
                                   " FROM gxr.vw_dvcl_prospeccao p WHERE p.codprospeccao > 100"))
                  .trimmed()
                  .toStdString(),
              "INDÚSTRIA BOREAL LTDA|2|0|1|18000|PRIORIDADE|ANA,BRUNO|2,2,0");
}

// A visit the server refuses (the period closed meanwhile): nothing is stored, the form and
// every list keep their rows; in the dialog, with the closing known, the 30th is refused and
// the 31st accepted.
TEST_F(TProspeccao, VisitaRecusadaNaoGravaNadaEListasFicam)
{
    AbreComo("joao");
    NaProspeccao(
        [&](TFPRSP_Prospeccao_Cadastro &F) {
            const QPointer<TFPRSP_Prospeccao_Cadastro> LpForm(&F);
            Cabecalho(F);
            Contato(F, QStringLiteral("ANA"));
            Servico(F);
            Visita(F, QDateTime(QDate(2025, 1, 30), QTime(10, 0)));
            Marcador(F);
            Banco(QStringLiteral("INSERT INTO gxr.ctb_fechamento (codempresa, consmodulo, dtfechamento) VALUES (1, 14, '2025-01-31')"));
            F.ActionGravar->trigger();
            ASSERT_TRUE(LpForm && LpForm->isVisible());
            EXPECT_TRUE(Ultima().contains("período anterior já fechado")) << Ultima().toStdString();
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.dvcl_prospeccao")).trimmed(), "1");
            EXPECT_EQ(Banco(QStringLiteral("SELECT (SELECT count(*) FROM gxr.dvcl_prospeccaofone) + (SELECT count(*) FROM gxr.dvcl_prospeccaoservico)"
                                           " + (SELECT count(*) FROM gxr.dvcl_prospeccaovisita) + (SELECT count(*) FROM gxr.dvcl_prospeccaoetiqueta)"))
                          .trimmed(),
                      "0");
            EXPECT_EQ(F.edCodigo->text(), "-1");
            EXPECT_EQ(F.edNomeEmpresa->text(), "INDÚSTRIA BOREAL LTDA");
            for (TkvOracleDataSet *LpDados : {Modulo->QTelefones, Modulo->QServicos, Modulo->QRelVisitas, Modulo->QMarcadores})
                EXPECT_EQ(LpDados->RecordCount(), 1) << LpDados->objectName().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.dvcl_prospeccao")).trimmed(), "1");

    // Opened again, the module knows the closing: the dialog refuses the 30th, takes the 31st.
    for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
        delete LpModulo;
    Banco(QStringLiteral("DELETE FROM public.log_escrita"));
    AbreLista(QStringLiteral("joao"), "TdmPRSP_Prospeccao", 274, QSize(1200, 420));
    EXPECT_EQ(Modulo->DataLimite(), QDate(2025, 1, 31));
    NaProspeccao(
        [&](TFPRSP_Prospeccao_Cadastro &F) {
            Cabecalho(F);
            TPessoaTeste::NaJanela<TFPRSP_Prospeccao_CadastroVisita>(
                [&](TFPRSP_Prospeccao_CadastroVisita &V) {
                    const QPointer<TFPRSP_Prospeccao_CadastroVisita> LpVisita(&V);
                    V.edDHContato->setDateTime(QDateTime(QDate(2025, 1, 30), QTime(23, 0)));
                    V.edTipo->SetEditValue(1);
                    V.edAtendidoPor->setText(QStringLiteral("PORTARIA"));
                    V.edDescricao->setPlainText(QStringLiteral("Ligação"));
                    V.ActionGravar->trigger();
                    ASSERT_TRUE(LpVisita && LpVisita->isVisible());
                    EXPECT_TRUE(Ultima().contains("A data da visita deve ser posterior a 31/01/2025, período anterior já fechado."))
                        << Ultima().toStdString();
                    V.edDHContato->setDateTime(QDateTime(QDate(2025, 1, 31), QTime(8, 0)));
                    V.ActionGravar->trigger();
                    EXPECT_TRUE(!LpVisita || !LpVisita->isVisible()) << Ultima().toStdString();
                },
                [&] { F.btnIncluirVisita->click(); });
            EXPECT_EQ(Modulo->QRelVisitas->RecordCount(), 1);
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    EXPECT_EQ(Log(), "dvcl_prospeccao,dvcl_prospeccaovisita | 1");
}

// Merge mode: the notice shows and multiple selection is on; processing one row tells why and
// leaves the mode.
TEST_F(TProspeccao, MesclarComUmRegistroAvisaESai)
{
    AbreComo("joao");
    Roteiro.Responde(mrYes);
    Lista->acMesclar->trigger();
    EXPECT_TRUE(Lista->lbMesclar->isVisible() || !Lista->lbMesclar->isHidden());
    EXPECT_TRUE(Lista->ActionSelecaoMultipla->isChecked());
    EXPECT_FALSE(Lista->acMesclar->isEnabled());
    EXPECT_TRUE(Lista->acProcessarUniao->isEnabled());
    EXPECT_TRUE(Modulo->BloqueiaEdicao());
    Lista->show();
    TPessoaTeste::Foto(*Lista, "prospeccao-mesclar");
    Roteiro.Responde(mrYes).Responde(mrOk);
    Lista->acProcessarUniao->trigger();
    EXPECT_TRUE(Ultima().startsWith(TFPRSP_Prospeccao::CsMsgMinimoUniao)) << Ultima().toStdString();
    EXPECT_TRUE(Lista->lbMesclar->isHidden());
    EXPECT_FALSE(Lista->ActionSelecaoMultipla->isChecked());
    EXPECT_TRUE(Lista->acMesclar->isEnabled());
    EXPECT_FALSE(Modulo->BloqueiaEdicao());
}

}  // namespace
