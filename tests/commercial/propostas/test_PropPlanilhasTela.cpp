// The proposal sheets of the demo project as joão (group OPERAÇÕES: entry 277 in company 1)
// opens them from the projects screen: rejected and cancelled sheets hidden until ticked, the
// pricing beside the list read only out of development and for an older version, a new sheet
// with the prospect's address saved through the database, and the edit form's rules.
#include "PessoaTeste.h"

#include "KOVACheckComboBox.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "KOVAControleAcesso.h"
#include "KOVAMensagem.h"
#include "PROP_Planilha_RegistrarAceite.h"
#include "Pkgdvcl.h"
#include "kvErroBanco.h"
#include "PROP_Planilhas_Cadastro.h"
#include "PROP_Planilhas_Dados.h"
#include "PROP_Planilhas_Pesquisa.h"
#include "gxr_edicaoEndereco.h"
#include "kvEditControls.h"
#include "kvFROracle.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "kvVariaveis.h"
#include "precificacao.h"
#include "kvRoteiroMensagens.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QScrollBar>
#include <algorithm>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// A rejected (6) and a cancelled (7) sheet of the demo project, and no contract sheet (the
// demo's work-posts sheet left out: the tests count what approvals make).
const char *const CsFixture = R"SQL(
DELETE FROM gxr.ctcl_planilha;
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codservico, codmodelo, constpformula) VALUES (96, 1, 1, 1, 46), (97, 1, 1, 1, 46);
INSERT INTO gxr.dvcl_proposta (codproposta, codprojeto, nomeplanilha, codservico, codmodelo, codempresa, codplanilha,
                               mesesduracao, consstatus) VALUES
  (6, 1, 'REJEITADA', 1, 1, 1, 96, 12, 2), (7, 1, 'CANCELADA', 1, 1, 1, 97, 12, 4);
INSERT INTO gxr.dvcl_propostaversao (codproposta, codversao, codplanilha) VALUES (6, 1, 96), (7, 1, 97);
)SQL";

class TPropPlanilhas : public ::testing::Test {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QString::fromLatin1(Usuario()), false);
        FpP->Psql(QString::fromUtf8(CsFixture) + QString::fromUtf8(FixtureDoUsuario()));
        FpP->Aplicacao.FDados.CodUsuario = CodUsuario();
        FpP->dm->SessaoORCL->LogOn();
        // As the program does after logon: the user's grants are read once.
        FpP->dm->kvControleAcesso->SetActive(true);
        dmPrincipal = FpP->dm.get();
        Modulo = TdmPROP_Planilhas::ApresentaProjeto(1);
        ASSERT_NE(Modulo, nullptr);
        Lista = qobject_cast<TFPROP_Planilhas_Pesquisa *>(Modulo->FormPesq());
        ASSERT_NE(Lista, nullptr);
        Lista->resize(1400, 640);
    }
    void TearDown() override
    {
        // Newest first: the docked pricing before the sheets that own it.
        QList<T_DMBase *> LaModulos = T_DMBase::ModulosAbertos();
        std::reverse(LaModulos.begin(), LaModulos.end());
        for (T_DMBase *LpModulo : LaModulos)
            delete LpModulo;
        dmPrincipal = nullptr;
    }
    // Who logs on (joão unless a fixture says), and what he holds besides the demo's (read once
    // at logon).
    virtual const char *Usuario() const { return "joao"; }
    virtual int CodUsuario() const { return 3; }
    virtual const char *FixtureDoUsuario() const { return ""; }
    QString Banco(const QString &psSQL) const { return FpP->Psql(psSQL).trimmed(); }
    QString Codigos() const
    {
        QStringList LslCodigos;
        TkvOracleDataSet &L = *Modulo->QPesquisa;
        for (L.First(); !L.Eof(); L.Next())
            LslCodigos << L.FieldByName(QStringLiteral("CODPROPOSTA")).AsString();
        return LslCodigos.join(' ');
    }
    bool Foca(qint64 piCodigo) const
    {
        TkvOracleDataSet &L = *Modulo->QPesquisa;
        for (L.First(); !L.Eof(); L.Next())
            if (L.FieldByName(QStringLiteral("CODPROPOSTA")).AsInteger() == piCodigo)
                return true;
        return false;
    }
    // The docked pricing: its sheet and whether it is read only.
    QString Precificacao() const
    {
        auto *LpP = qobject_cast<TdmGXR_Precificacao *>(Modulo->FoPrecificacao.data());
        return LpP ? QStringLiteral("%1%2").arg(LpP->FiCodPlanilha).arg(LpP->BloqueiaEdicao() ? " leitura" : " edição")
                   : QStringLiteral("nenhuma");
    }

    // Saves proposal piProposta with psArquivo as its workbook's file; whether it was saved.
    bool GravaComArquivo(int piProposta, const QString &psArquivo)
    {
        EXPECT_TRUE(Foca(piProposta));
        TkvOracleDataSet &L = *Modulo->QPesquisa;
        L.Edit();
        L.FieldByName("ARQUIVOPLANILHAANEXA").SetValue(psArquivo);
        L.FieldByName("OBSERVACOES").SetValue(QStringLiteral("gravada com ") + psArquivo);
        const bool LbGravou = L.DSPost(true, true);
        if (!LbGravou)
            L.Cancel();
        return LbGravou;
    }
    QString Md5Anexa(int piPlanilha) const
    {
        return Banco(QStringLiteral("SELECT coalesce(md5(planilhaanexa), '-') FROM gxr.prop_planilha WHERE codplanilha = %1").arg(piPlanilha));
    }

    std::unique_ptr<TPrincipalTeste> FpP;
    TkvRoteiroMensagens FRoteiro;
    TdmPROP_Planilhas *Modulo = nullptr;
    TFPROP_Planilhas_Pesquisa *Lista = nullptr;
};

TEST_F(TPropPlanilhas, RejeitadasECanceladasSoQuandoMarcadasEPrecificacaoAoLado)
{
    EXPECT_EQ(Codigos(), "1 2 3 4 5");
    for (int LiItem = 0; LiItem < Lista->cbSituacao->count(); ++LiItem)
        Lista->cbSituacao->Marca(LiItem, true);
    Modulo->Filtrar();
    EXPECT_EQ(Codigos(), "1 2 3 4 5 6 7");

    // In development: the current version's pricing takes input; awaiting acceptance it is
    // read only; so is an older version in any state.
    struct TCaso { int iProposta; int iVersao; const char *sEsperado; bool bEdita; };
    const TCaso LaCasos[] = {{1, 1, "2 edição", true}, {2, 1, "4 leitura", false}, {2, 2, "3 leitura", false},
                             {3, 1, "5 leitura", false}, {4, 1, "6 leitura", false}};
    for (const TCaso &C : LaCasos) {
        SCOPED_TRACE(C.iProposta);
        ASSERT_TRUE(Foca(C.iProposta));
        Modulo->QVersoes->First();
        for (int LiI = 1; LiI < C.iVersao; ++LiI)
            Modulo->QVersoes->Next();
        EXPECT_EQ(Precificacao().toStdString(), C.sEsperado);
        EXPECT_EQ(Modulo->PermiteEdicao(), C.bEdita);
    }
    ASSERT_TRUE(Foca(2));
    TPessoaTeste::Foto(*Lista, "propostas-lista");
    // The list opens on its first column, not scrolled to the right.
    EXPECT_EQ(Lista->Grade()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Lista->Grade()->columnViewportPosition(Lista->Grade()->Coluna(QStringLiteral("V_CODPROPOSTA"))), 0);
    // Closing the list frees the pricing.
    Lista->close();
    QApplication::processEvents();
    EXPECT_EQ(Precificacao(), "nenhuma");
}

// joão edits a sheet in development but, without the delete code, is not offered "Excluir";
// typing in the list finds a sheet by its name.
TEST_F(TPropPlanilhas, ExcluirSoComCodigoDeExclusaoEProcuraPeloNome)
{
    ASSERT_TRUE(Foca(1));
    Lista->AtualizaAcoes(Lista->Grade());
    EXPECT_TRUE(Lista->ActionAlterar->isEnabled());
    EXPECT_FALSE(Lista->ActionApagar->isEnabled());

    QTest::keyClicks(Lista->Grade(), QStringLiteral("RONDA"));
    EXPECT_EQ(Modulo->QPesquisa->FieldByName("CODPROPOSTA").AsInteger(), 2);
    EXPECT_EQ(Lista->Grade()->currentIndex().column(), Lista->Grade()->Coluna(QStringLiteral("NOMEPLANILHA")));
}

// joão with the delete code: "Excluir" is offered on a sheet in
// development, and removing a sheet of an attached workbook reads no file, not even the one
// it names (a text file, which a save would refuse).
class TPropPlanilhasExclusao : public TPropPlanilhas {
protected:
    const char *FixtureDoUsuario() const override
    {
        return "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (126, 3);";
    }
};

TEST_F(TPropPlanilhasExclusao, ExcluirOferecidoComOCodigoESemLerArquivo)
{
    QTemporaryDir LPasta;
    const QString LsTexto = LPasta.filePath(QStringLiteral("texto.xlsx"));
    QFile LTexto(LsTexto);
    ASSERT_TRUE(LTexto.open(QIODevice::WriteOnly));
    LTexto.write("isto não é uma planilha\n");
    LTexto.close();
    Banco(QStringLiteral("UPDATE gxr.dvcl_proposta SET arquivoplanilhaanexa = '%1' WHERE codproposta = 5").arg(LsTexto));
    Modulo->Filtrar();

    ASSERT_TRUE(Foca(1));
    Lista->AtualizaAcoes(Lista->Grade());
    EXPECT_TRUE(Lista->ActionApagar->isEnabled());
    // Out of development nothing is removed, whatever the code.
    ASSERT_TRUE(Foca(2));
    Lista->AtualizaAcoes(Lista->Grade());
    EXPECT_FALSE(Lista->ActionApagar->isEnabled());

    ASSERT_TRUE(Foca(5));
    EXPECT_EQ(Modulo->QPesquisa->FieldByName("ARQUIVOPLANILHAANEXA").AsString(), LsTexto);
    Lista->AtualizaAcoes(Lista->Grade());
    ASSERT_TRUE(Lista->ActionApagar->isEnabled());
    FRoteiro.Responde(mrYes);
    const qsizetype LiMensagens = FRoteiro.Mensagens().size();
    TPessoaTeste::NaJanela<TFPROP_Planilhas_Cadastro>([&](TFPROP_Planilhas_Cadastro &F) { F.cxButtonExcluir->click(); },
                                                      [&] { Lista->ActionApagar->trigger(); });
    // Only the confirmation: no refusal of the file, no warning about it.
    EXPECT_EQ(FRoteiro.Mensagens().size(), LiMensagens + 1);
    Modulo->Filtrar();
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.dvcl_proposta WHERE codproposta = 5")
                  + Banco("SELECT count(*) FROM gxr.prop_planilha WHERE codplanilha = 7"), "00");
    EXPECT_EQ(Codigos(), "1 2 3 4");
}

// The card and the reports follow the focused sheet.
TEST_F(TPropPlanilhas, CartaoERelatoriosDaPlanilhaFocada)
{
    auto Cartao = [this](const char *psCampo) { return Lista->FaDetalhes.value(QLatin1String(psCampo))->text(); };
    ASSERT_TRUE(Foca(1));
    EXPECT_EQ(Cartao("NOMEPLANILHA"), "PORTARIA 24H");
    EXPECT_EQ(Cartao("V_EMPRESA"), "CONDOMÍNIO EDIFÍCIO AURORA");
    EXPECT_EQ(Cartao("V_CNPJCOMPLETO"), "11.222.333/0001-81");
    EXPECT_EQ(Cartao("DTINICIO"), "01/02/2027");
    EXPECT_EQ(Cartao("CIDADESERVICO"), "São Paulo/SP");
    ASSERT_TRUE(Foca(2));
    EXPECT_EQ(Cartao("NOMEPLANILHA"), "RONDA NOTURNA");
    EXPECT_EQ(Cartao("VERSAOATUAL"), "2");
    EXPECT_EQ(Cartao("OBSERVACOES"), "Corrigida após a primeira visita");
    EXPECT_EQ(Lista->pcDetalhes->tabText(0), "Detalhes da planilha selecionada");

    // Its reports, from their own menu, receive the focused sheet and its current pricing sheet.
    EXPECT_EQ(Lista->cxbbRelatorios->KOVAOptions.CodigoMenu, 180);
    EXPECT_EQ(Lista->cxbbRelatorios->OnGetValue(QStringLiteral("viCodProposta"), QVariant()).toInt(), 2);
    EXPECT_EQ(Lista->cxbbRelatorios->OnGetValue(QStringLiteral("VICODPLANILHA"), QVariant()).toInt(), 4);
}

TEST_F(TPropPlanilhas, NovaPlanilhaComEnderecoDoProspectGravaPeloBanco)
{
    TkvOracleDataSet &L = *Modulo->QPesquisa;
    L.Insert();
    EXPECT_EQ(L.FieldByName("MESESDURACAO").AsInteger(), 12);
    EXPECT_EQ(L.FieldByName("CODEMPRESA").AsInteger(), 0);
    EXPECT_EQ(L.FieldByName("IDUSUARIORESP").AsInteger(), 3);
    EXPECT_EQ(L.FieldByName("END_LOGRADOURO").AsString(), "DAS PALMEIRAS");
    EXPECT_EQ(L.FieldByName("END_CIDADE").AsString(), "São Paulo");
    // The prospect's address display forms and the state code the union lookup reads.
    EXPECT_EQ(L.FieldByName("V_ENDERECO1").AsString(), "RUA DAS PALMEIRAS, 120 - BLOCO B");
    EXPECT_TRUE(L.FieldByName("V_ENDERECOCOMPLETO").AsString().startsWith("RUA DAS PALMEIRAS, 120"));
    EXPECT_FALSE(L.FieldByName("V_CODESTADO").IsNull());
    L.FieldByName("NOMEPLANILHA").SetValue(QStringLiteral("LIMPEZA"));
    L.FieldByName("CODEMPRESA").SetValue(1);
    L.FieldByName("CODSERVICO").SetValue(1);
    L.FieldByName("CODMODELO").SetValue(1);
    ASSERT_TRUE(L.DSPost(true, true));
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', p.codproposta > 100, p.mesesduracao, p.idusuarioresp, p.end_logradouro,"
                                   " p.end_numero, v.codversao, p.consstatus) FROM gxr.dvcl_proposta p"
                                   " JOIN gxr.dvcl_propostaversao v USING (codproposta) WHERE p.nomeplanilha = 'LIMPEZA'")),
              "t|12|3|DAS PALMEIRAS|120|1|0");
    // The key came back into the list's row.
    EXPECT_TRUE(Foca(Banco(QStringLiteral("SELECT codproposta FROM gxr.dvcl_proposta WHERE nomeplanilha = 'LIMPEZA'")).toLongLong()));
}

TEST_F(TPropPlanilhas, EdicaoTravaEmpresaModeloEServicoEMostraSoOQueOModeloPede)
{
    ASSERT_TRUE(Foca(1));
    TPessoaTeste::NaJanela<TFPROP_Planilhas_Cadastro>(
        [&](TFPROP_Planilhas_Cadastro &F) {
            const QPointer<TFPROP_Planilhas_Cadastro> LpForm(&F);
            EXPECT_EQ(F.edNome->text(), "PORTARIA 24H");
            EXPECT_TRUE(F.edEmpresa->SomenteLeitura());
            EXPECT_TRUE(F.edServico->SomenteLeitura());
            EXPECT_TRUE(F.edModelo->SomenteLeitura());
            EXPECT_EQ(F.grEndereco->title(), "Endereço da prestação do serviço:");
            EXPECT_TRUE(kvItemVisivel(F.edSindicato));
            EXPECT_FALSE(kvItemVisivel(F.pnArquivo));
            // The address button opens the address dialog on the edited sheet's address.
            ASSERT_TRUE(F.btnEndereco->isVisibleTo(&F));
            TPessoaTeste::NaJanela<TFgxr_edicao_endereco>(
                [&](TFgxr_edicao_endereco &D) {
                    EXPECT_EQ(D.edLogradouro->text(), "DAS PALMEIRAS");
                    EXPECT_EQ(D.edNumero->text(), "120");
                    D.reject();
                },
                [&] { F.btnEndereco->click(); });
            F.showNormal();
            F.resize(F.minimumSizeHint().expandedTo(QSize(620, 560)));
            TPessoaTeste::Foto(F, "propostas-edicao");
            if (LpForm && LpForm->isVisible())
                LpForm->ActionCancelar->trigger();
        },
        [&] { Lista->ActionAlterar->trigger(); });

    // A new sheet: a service at the head office collapses the address; the workbook model
    // hides the union and shows the file.
    TPessoaTeste::NaJanela<TFPROP_Planilhas_Cadastro>(
        [&](TFPROP_Planilhas_Cadastro &F) {
            const QPointer<TFPROP_Planilhas_Cadastro> LpForm(&F);
            EXPECT_FALSE(F.edEmpresa->SomenteLeitura());
            EXPECT_EQ(F.edDtInicio->minimumDate(), QDate::currentDate());
            F.edEmpresa->SetEditValue(1);
            F.edServico->Abrir(kvfaAbrir);
            F.edServico->SetEditValue(2);
            EXPECT_EQ(F.grEndereco->title(), "Serviço será prestado na sede da prestadora");
            EXPECT_FALSE(F.btnEndereco->isVisibleTo(&F));
            F.edModelo->Abrir(kvfaAbrir);
            F.edModelo->SetEditValue(2);
            EXPECT_FALSE(kvItemVisivel(F.edSindicato));
            EXPECT_TRUE(kvItemVisivel(F.pnArquivo));
            if (LpForm && LpForm->isVisible())
                LpForm->ActionCancelar->trigger();
            if (LpForm && LpForm->isVisible())
                LpForm->ActionRetornar->trigger();
        },
        [&] { Lista->ActionNovo->trigger(); });
}

// Sheet 5 is an attached workbook (sheet 7); sheet 1 is priced in cells (sheet 2).
TEST_F(TPropPlanilhas, PastaAnexaGravadaSoDePlanilha47ComArquivoValido)
{
    QTemporaryDir LPasta;
    const QString LsValida = QStringLiteral(FIXTURES_DIR "/planilhas/importa.xlsx");
    const QString LsTexto = LPasta.filePath(QStringLiteral("texto.xlsx"));
    QFile LTexto(LsTexto);
    ASSERT_TRUE(LTexto.open(QIODevice::WriteOnly));
    LTexto.write("isto não é uma planilha\n");
    LTexto.close();
    QFile LArquivo(LsValida);
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    const QString LsMd5 = QString::fromLatin1(QCryptographicHash::hash(LArquivo.readAll(), QCryptographicHash::Md5).toHex());

    // A cell-priced sheet never touches the workbook column, whatever file it names.
    ASSERT_TRUE(GravaComArquivo(1, LsTexto));
    EXPECT_EQ(Md5Anexa(2), "-");
    // A text file is refused (the save's error names it in Portuguese) and nothing of the save stays.
    EXPECT_FALSE(GravaComArquivo(5, LsTexto));
    EXPECT_EQ(Md5Anexa(7), "-");
    EXPECT_EQ(Banco("SELECT coalesce(observacoes, '-') FROM gxr.dvcl_proposta WHERE codproposta = 5"), "-");
    // A workbook: its bytes, read back equal.
    const qsizetype LiMensagens = FRoteiro.Mensagens().size();
    ASSERT_TRUE(GravaComArquivo(5, LsValida));
    EXPECT_EQ(FRoteiro.Mensagens().size(), LiMensagens);
    EXPECT_EQ(Md5Anexa(7), LsMd5);
    // A file gone at save time: the header saves, the user is told, the workbook stays.
    ASSERT_TRUE(GravaComArquivo(5, LPasta.filePath(QStringLiteral("sumiu.xlsx"))));
    ASSERT_EQ(FRoteiro.Mensagens().size(), LiMensagens + 1);
    EXPECT_TRUE(FRoteiro.Ultima().sTexto.contains("não foi encontrado")) << FRoteiro.Ultima().sTexto.toStdString();
    EXPECT_TRUE(Banco("SELECT observacoes FROM gxr.dvcl_proposta WHERE codproposta = 5").endsWith("sumiu.xlsx"));
    EXPECT_EQ(Md5Anexa(7), LsMd5);
}

// ---- States and acceptance -------------------------------------------------------------------

// The dialog's "Gravar" for the answer as typed, and the cost-centre lookup's filter: the typed
// document reaches it only as bound digits.
TEST_F(TPropPlanilhas, AceiteGravarSoComRespostaCompletaEDocumentoVinculado)
{
    TFPROP_Planilha_Aceite D(FpP->dm->SessaoORCL);
    struct TCaso { bool bAprovada; bool bData; const char *sDocumento; int iAcao; bool bMotivo; bool bGravar; };
    const TCaso LaCasos[] = {
        {true, false, "11.222.333/0001-81", -1, false, false},
        {true, true, "11.222.333/0001-80", -1, false, false},
        {true, true, "", -1, false, false},
        {true, true, "11.222.333/0001-81", -1, false, true},
        {true, true, "123.456.789-09", -1, false, true},
        {false, false, "", -1, false, false},
        {false, false, "", 1, false, false},
        {false, false, "", -1, true, false},
        {false, false, "", 0, true, true},
        {false, false, "", 1, true, true},
    };
    for (const TCaso &C : LaCasos) {
        SCOPED_TRACE(std::string(C.bAprovada ? "aprovada " : "reprovada ") + C.sDocumento + " " + std::to_string(C.iAcao));
        TFPROP_Planilha_Aceite F(FpP->dm->SessaoORCL);
        (C.bAprovada ? F.rbAprovada : F.rbReprovada)->click();
        if (C.bData)
            F.edDtImplantacao->SetData(QDate(2027, 3, 1));
        F.edDocumento->setText(QString::fromUtf8(C.sDocumento));
        if (C.iAcao >= 0)
            (C.iAcao == 1 ? F.rbNovaVersao : F.rbEncerrar)->click();
        if (C.bMotivo) {
            F.edMotivo->Abrir(kvfaAbrir);
            F.edMotivo->SetEditValue(2);
        }
        EXPECT_EQ(F.btnGravar->isEnabled(), C.bGravar);
        EXPECT_EQ(F.grAprovada->isVisibleTo(&F), C.bAprovada);
        EXPECT_EQ(F.grReprovada->isVisibleTo(&F), !C.bAprovada);
    }
    // joão holds no 248: no cost-centre group, and the options stay 0 whatever is ticked.
    D.rbAprovada->click();
    D.rbCCNovo->setChecked(true);
    D.rbContratoNovo->setChecked(true);
    D.Atualiza();
    EXPECT_FALSE(D.grCentroCusto->isVisibleTo(&D));
    EXPECT_EQ(D.OpcaoCentroCusto(), 0);
    EXPECT_EQ(D.OpcaoContrato(), 0);
    EXPECT_TRUE(D.CodCentroCusto().isNull());

    // Typed SQL is no document: the statement keeps its placeholder, the digits are bound.
    D.edDocumento->setText(QStringLiteral("1'); DELETE FROM x; --"));
    TkvOracleDataSet &LLista = *D.edCCusto->DataSetPesquisa();
    EXPECT_EQ(LLista.GetVariable(QStringLiteral("DOCUMENTO")).toString(), "1");
    const TkvSQLComposto LComposto = TkvSQLComposto::Compoe(LLista.SQL(), LLista.Variables());
    const QString LsEnviado = QString::fromUtf8(LComposto.sEnviado);
    EXPECT_TRUE(LsEnviado.contains(QStringLiteral("DOCUMENTOCLIENTE = $1"))) << LsEnviado.toStdString();
    EXPECT_FALSE(LsEnviado.contains(QStringLiteral("DELETE"))) << LsEnviado.toStdString();
    ASSERT_EQ(LComposto.aParametros.size(), 1u);
    EXPECT_EQ(LComposto.aParametros.front(), "1");
    D.edDocumento->clear();
    EXPECT_FALSE(D.edCCusto->FiltroInicial().contains(QStringLiteral(":DOCUMENTO")));
}

// joão approves a sheet awaiting acceptance without cost centre or contract; 278 is not his.
TEST_F(TPropPlanilhas, AceiteDoVendedorSemCentroDeCusto)
{
    ASSERT_TRUE(Foca(4));
    EXPECT_FALSE(Lista->acDesbloquear->isEnabled());
    ASSERT_TRUE(Foca(2));
    EXPECT_TRUE(Lista->acRegistrarAceite->isEnabled());
    EXPECT_FALSE(Lista->acAguardarAceite->isEnabled());
    TPessoaTeste::NaJanela<TFPROP_Planilha_Aceite>(
        [&](TFPROP_Planilha_Aceite &F) {
            EXPECT_EQ(F.Documento(), "11.222.333/0001-81");
            F.rbAprovada->click();
            EXPECT_FALSE(F.grCentroCusto->isVisibleTo(&F));
            F.edDtImplantacao->SetData(QDate(2027, 3, 1));
            F.btnGravar->click();
        },
        [&] { Lista->acRegistrarAceite->trigger(); });
    EXPECT_EQ(Banco("SELECT consstatus FROM gxr.dvcl_proposta WHERE codproposta = 2"), "3");
    EXPECT_EQ(Banco("SELECT (SELECT count(*) FROM gxr.cct_ccusto WHERE codccusto >= 1000) + (SELECT count(*) FROM gxr.ctcl_planilha)"), "0");
    EXPECT_TRUE(Lista->acEstornarAprovacao->isEnabled());

    // Over the wrappers the server refuses him the release and an approval that makes a cost
    // centre; nothing stays.
    TPkgdvcl LPacote(FpP->dm->SessaoORCL);
    EXPECT_THROW(LPacote.Caddesbloqueia(4), EkvErroBanco);
    FpP->dm->SessaoORCL->Rollback();
    Banco("UPDATE gxr.dvcl_proposta SET consstatus = 1 WHERE codproposta = 2");
    EXPECT_THROW(LPacote.Planilhaaprovada(2, QDate(2027, 3, 1), QStringLiteral("11.222.333/0001-81"), 1, QVariant(), 0),
                 EkvErroBanco);
    FpP->dm->SessaoORCL->Rollback();
    EXPECT_EQ(Banco("SELECT string_agg(codproposta || ':' || consstatus, ' ' ORDER BY codproposta) FROM gxr.dvcl_proposta"
                    " WHERE codproposta IN (2, 4)"),
              "2:1 4:5");
}

class TPropPlanilhasAdmin : public TPropPlanilhas {
protected:
    const char *Usuario() const override { return "admin"; }
    int CodUsuario() const override { return 1; }
    QString Estado(int piProposta) const
    {
        return Banco(QStringLiteral("SELECT consstatus FROM gxr.dvcl_proposta WHERE codproposta = %1").arg(piProposta));
    }
};

TEST_F(TPropPlanilhasAdmin, AguardarAprovarComCentroDeCustoEContratoEEstornar)
{
    ASSERT_TRUE(Foca(1));
    EXPECT_TRUE(Lista->acAguardarAceite->isEnabled());
    FRoteiro.Responde(mrNo);
    Lista->acAguardarAceite->trigger();
    EXPECT_EQ(Estado(1), "0");
    FRoteiro.Responde(mrYes);
    Lista->acAguardarAceite->trigger();
    EXPECT_TRUE(FRoteiro.Ultima().sTexto.contains("foi enviada ao cliente?")) << FRoteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(Estado(1), "1");
    ASSERT_TRUE(Foca(1));
    EXPECT_EQ(Precificacao(), "2 leitura");
    EXPECT_TRUE(Lista->acRegistrarAceite->isEnabled());
    EXPECT_TRUE(Lista->acCancelarPlanilha->isEnabled());

    const QString LsTotal = Banco("SELECT v_totalplanilha FROM gxr.vw_dvcl_proposta WHERE codproposta = 1");
    TPessoaTeste::NaJanela<TFPROP_Planilha_Aceite>(
        [&](TFPROP_Planilha_Aceite &F) {
            F.rbAprovada->click();
            EXPECT_TRUE(F.grCentroCusto->isVisibleTo(&F));
            EXPECT_FALSE(F.grContrato->isVisibleTo(&F));
            // An existing one: the active customer cost centres of the company for the document.
            F.edDocumento->setText(QStringLiteral("44.555.666/0001-81"));
            F.rbCCExistente->click();
            EXPECT_TRUE(F.edCCusto->isVisibleTo(&F));
            F.edCCusto->Abrir(kvfaAbrir);
            TkvOracleDataSet &LCentros = *F.edCCusto->DataSetPesquisa();
            EXPECT_EQ(LCentros.RecordCount(), 1);
            EXPECT_EQ(LCentros.FieldByName("CODIGO").AsInteger(), 1);
            F.rbCCNovo->click();
            EXPECT_TRUE(F.grContrato->isVisibleTo(&F));
            EXPECT_FALSE(F.edCCusto->isVisibleTo(&F));
            F.rbContratoNovo->click();
            F.edDtImplantacao->SetData(QDate(2027, 3, 1));
            F.edDocumento->setText(QStringLiteral("11.222.333/0001-81"));
            F.resize(F.sizeHint().expandedTo(QSize(520, 0)));
            TPessoaTeste::Foto(F, "propostas-aceite-aprovada");
            F.btnGravar->click();
        },
        [&] { Lista->acRegistrarAceite->trigger(); });
    EXPECT_EQ(Estado(1), "3");
    EXPECT_EQ(Banco("SELECT c.documentocliente || '|' || to_char(p.dtinicio, 'YYYY-MM-DD') || '|' || k.codccusto"
                    " FROM gxr.cct_ccusto c JOIN gxr.ctcl_contrato k ON k.codccusto = c.codccusto"
                    " JOIN gxr.ctcl_planilha p ON p.codcontrato = k.codcontrato WHERE c.codccusto >= 1000"),
              "11222333000181|2027-03-01|" + Banco("SELECT max(codccusto) FROM gxr.cct_ccusto"));
    EXPECT_EQ(Banco("SELECT (SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula"
                    " WHERE c.codplanilha = p.codplanilha AND coalesce(c.codcelulapai, -1) = -1 ORDER BY m.ordem DESC LIMIT 1)"
                    " FROM gxr.ctcl_planilha p"),
              LsTotal);

    ASSERT_TRUE(Foca(1));
    ASSERT_TRUE(Lista->acEstornarAprovacao->isEnabled());
    FRoteiro.Responde(mrYes);
    Lista->acEstornarAprovacao->trigger();
    EXPECT_EQ(Estado(1), "1");
    EXPECT_EQ(Banco("SELECT (SELECT count(*) FROM gxr.cct_ccusto WHERE codccusto >= 1000) + (SELECT count(*) FROM gxr.ctcl_planilha)"
                    " + (SELECT count(*) FROM gxr.ctcl_contrato WHERE codccusto >= 1000)"),
              "0");
}

TEST_F(TPropPlanilhasAdmin, NovaVersaoEncerramentoCancelamentoDuplicacaoEDesbloqueio)
{
    // Sheet 2 rejected with a new version: version 3 is current, version 2 docks read only
    // with its reason.
    ASSERT_TRUE(Foca(2));
    TPessoaTeste::NaJanela<TFPROP_Planilha_Aceite>(
        [&](TFPROP_Planilha_Aceite &F) {
            F.rbReprovada->click();
            F.rbNovaVersao->click();
            F.edMotivo->Abrir(kvfaAbrir);
            F.edMotivo->SetEditValue(2);
            F.resize(F.sizeHint().expandedTo(QSize(520, 0)));
            TPessoaTeste::Foto(F, "propostas-aceite-reprovada");
            F.btnGravar->click();
        },
        [&] { Lista->acRegistrarAceite->trigger(); });
    EXPECT_EQ(Estado(2), "0");
    ASSERT_TRUE(Foca(2));
    EXPECT_EQ(Modulo->QVersoes->FieldByName("CODVERSAO").AsInteger(), 3);
    EXPECT_EQ(Modulo->QVersoes->FieldByName("POSICAOVERSAO").AsInteger(), 1);
    EXPECT_TRUE(Precificacao().endsWith(" edição")) << Precificacao().toStdString();
    Modulo->QVersoes->Next();
    EXPECT_EQ(Modulo->QVersoes->FieldByName("CODVERSAO").AsInteger(), 2);
    EXPECT_EQ(Modulo->QVersoes->FieldByName("MOTIVOREJEICAO").AsString(), "ESCOPO DIFERENTE DO PEDIDO");
    EXPECT_EQ(Precificacao(), "4 leitura");

    // Sent again and the negotiation closed: it leaves the list. Sheet 5 sent and cancelled.
    FRoteiro.Responde(mrYes);
    Lista->acAguardarAceite->trigger();
    ASSERT_TRUE(Foca(2));
    TPessoaTeste::NaJanela<TFPROP_Planilha_Aceite>(
        [&](TFPROP_Planilha_Aceite &F) {
            F.rbReprovada->click();
            F.rbEncerrar->click();
            F.edMotivo->Abrir(kvfaAbrir);
            F.edMotivo->SetEditValue(1);
            F.btnGravar->click();
        },
        [&] { Lista->acRegistrarAceite->trigger(); });
    EXPECT_EQ(Estado(2), "2");
    EXPECT_EQ(Codigos(), "1 3 4 5");
    ASSERT_TRUE(Foca(5));
    FRoteiro.Responde(mrYes).Responde(mrYes);
    Lista->acAguardarAceite->trigger();
    ASSERT_TRUE(Foca(5));
    Lista->acCancelarPlanilha->trigger();
    EXPECT_EQ(Estado(5), "4");

    // A copy of sheet 3 in development with the same total.
    ASSERT_TRUE(Foca(3));
    FRoteiro.Responde(mrYes);
    Lista->acDuplicarPlanilha->trigger();
    EXPECT_EQ(Banco("SELECT n.consstatus || '|' || (n.v_totalplanilha = o.v_totalplanilha) FROM gxr.vw_dvcl_proposta n,"
                    " gxr.vw_dvcl_proposta o WHERE n.codproposta > 100 AND o.codproposta = 3"),
              "0|true");

    // The blocked sheet 4 released by whoever holds 278.
    ASSERT_TRUE(Foca(4));
    ASSERT_TRUE(Lista->acDesbloquear->isEnabled());
    FRoteiro.Responde(mrYes);
    Lista->acDesbloquear->trigger();
    EXPECT_EQ(Estado(4), "0");
}

}  // namespace
