// "Empresas" driven offscreen on the demo database: a new company validated by its CNPJ (a
// company's document warns, a person's makes the company that person, an unknown one is read
// from the local CNPJ stand-in), saved in one transaction with its lists and details; a refused
// row that leaves nothing stored; the maker's rules as a system administrator who is not the
// maker's, on the server and on screen; the responsible dialog; the fiscal history.
#include "RegistroTeste.h"

#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "PCTB_Empresa.h"
#include "PCTB_EmpresaDetalhes.h"
#include "PCTB_Empresa_Cadastro.h"
#include "gxr_documentos.h"
#include "gxr_endereco.h"
#include "kvEditControls.h"
#include "kvEditorLogo.h"
#include "kvEmpresaTextos.h"
#include "kvPessoaTextos.h"
#include "kvErroBanco.h"
#include "kvFormEmpresaResponsavel.h"
#include "kvOracleDataSet.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Reads an answer stored under the fixtures' cnpj folder. FIXTURES_DIR has to be a string literal
// macro, since it is joined to the path at compile time. A file that does not open fails the test
// through EXPECT but does not stop it: the bytes then come back empty, and psNome in the message
// tells which file it was.
QByteArray Fixture(const char *psNome)
{
    QFile LArquivo(QStringLiteral(FIXTURES_DIR "/cnpj/") + QLatin1String(psNome));
    EXPECT_TRUE(LArquivo.open(QIODevice::ReadOnly)) << psNome;
    return LArquivo.readAll();
}

// The short name taken from a lookup is the trade name, trimmed, unless that holds nothing usable;
// then the legal name stands in. "  VIGIA SP " gives "VIGIA SP", while "********" and the empty
// name both give "VIGIA SEGURANCA LTDA".
TEST(PessoaTextos, ApelidoDaConsulta)
{
    // "** SEM NOME **" is here because it has letters between the asterisks: a check for names
    // made of asterisks alone would let it through.
    const struct {
        const char *sFantasia, *sEsperado;
    } LaCasos[] = {{"VIGIA", "VIGIA"}, {"********", "VIGIA SEGURANCA LTDA"}, {"** SEM NOME **", "VIGIA SEGURANCA LTDA"},
                   {"", "VIGIA SEGURANCA LTDA"}, {"  VIGIA SP ", "VIGIA SP"}};
    for (const auto &C : LaCasos)
        EXPECT_EQ(kvPessoaTextos::ApelidoDaConsulta(QLatin1String(C.sFantasia), QStringLiteral("VIGIA SEGURANCA LTDA")),
                  QLatin1String(C.sEsperado))
            << C.sFantasia;
}

// The companies' list; the CNPJ lookup answers from the local stand-in.
class TEmpresas : public TRegistroTeste<TdmPCTB_Empresa, TFPCTB_Empresa> {
protected:
    void Entra(const QString &psLogin = QString())
    {
        ASSERT_TRUE(FServidor.Ok());
        FInstalacao.Define(QStringLiteral("CNPJ/Endereco"), FServidor.Endereco() + QLatin1Char('/'));
        FServidor.Publica(QStringLiteral("v1/cnpj/45723174000110"), Fixture("asteriscos.json"));
        Abre("TdmPCTB_Empresa", 66, psLogin);
    }
    // This overload hides the base class's template of the same name, hence the qualified call.
    // The action is a plain function, so a test can open the form from whichever list action it
    // needs.
    void NaForma(const std::function<void(TFPCTB_empresa_cadastro &)> &pNaForma, const std::function<void()> &pAcao)
    {
        TRegistroTeste::NaForma<TFPCTB_empresa_cadastro>(pNaForma, pAcao);
    }
    void Foca(int piCodigo) { TRegistroTeste::Foca("CODEMPRESA", piCodigo); }
    // Sets the withholding rate of a tax through its dialog.
    void AlteraImposto(TFPCTB_empresa_cadastro &F, const char *psImposto, double pnAliquota)
    {
        // The dialog is opened by the grid's change action, which works on the dataset's current
        // row, so the cursor is first moved to the wanted tax. The new rate stays in QImposto
        // until the company itself is saved.
        TkvOracleDataSet &LImpostos = *Modulo->QImposto;
        for (LImpostos.First(); !LImpostos.Eof(); LImpostos.Next())
            if (LImpostos.FieldByName(QStringLiteral("IMPOSTO")).AsString() == QLatin1String(psImposto))
                break;
        // Reaching the end means no row carries that tax; stopping here keeps the dialog from
        // being opened on another one.
        ASSERT_FALSE(LImpostos.Eof()) << psImposto;
        TPessoaTeste::NaJanela<TFGXR_Empresa_CadImposto>(
            [pnAliquota](TFGXR_Empresa_CadImposto &D) {
                D.edAliquotaRet->setValue(pnAliquota);
                D.ActionGravar->trigger();
            },
            [&] { F.grImposto->AcaoAlterar->trigger(); });
    }
    // The offscreen screen is smaller than the form, which then opens maximised: the picture
    // shows it at its own size.
    static void Foto(TFPCTB_empresa_cadastro &F, const char *psNome)
    {
        F.showNormal();
        F.resize(F.minimumSize());
        TPessoaTeste::Foto(F, psNome);
    }
    // Goes the user's way: digits typed, then the button clicked. The field is cleared first
    // because a test may validate twice in the same form, and the second number would otherwise be
    // added to the first. It works only while the document is still editable, that is, before a
    // number has been accepted.
    void Valida(TFPCTB_empresa_cadastro &F, const char *psDigitos)
    {
        F.edCNPJ->clear();
        QTest::keyClicks(F.edCNPJ, QLatin1String(psDigitos));
        QTest::mouseClick(F.btnValidarDocumento, Qt::LeftButton);
    }
    // Members are destroyed in reverse order, so the settings that hold the server's address go
    // before the server does.
    TServidorHTTPLocal FServidor;
    TInstalacaoTeste FInstalacao;
};

// Takes two documents through one form. The first belongs to a company and is turned down, leaving
// the form as it was; the second belongs to a person who is not yet a company and is accepted,
// which locks the document and opens the data for typing.
TEST_F(TEmpresas, DocumentoDeEmpresaAvisaDePessoaViraEmpresa)
{
    Entra();
    // Counted before the form opens, to show at the end that the company reused the existing
    // person and did not create a second one.
    const QString LsPessoas = Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_pessoa"));
    NaForma(
        [&](TFPCTB_empresa_cadastro &F) {
            EXPECT_TRUE(F.btnValidarDocumento->isVisible());
            EXPECT_FALSE(F.grDadosEmpresa->isEnabled());
            // The first demo company's CNPJ: a warning, and the document stays to be changed.
            Valida(F, "11222333000181");
            // Ultima() below needs at least one message, so the test stops here if no warning came
            // up.
            ASSERT_FALSE(Roteiro.Mensagens().isEmpty());
            EXPECT_EQ(Roteiro.Ultima().sTituloJanela, F.windowTitle());
            EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("11.222.333/0001-81 já está cadastrado como empresa!"))
                << Roteiro.Ultima().sTexto.toStdString();
            // The document must stay open to typing after the warning, because the next validation
            // types into the same field.
            EXPECT_FALSE(F.edCNPJ->isReadOnly());
            EXPECT_TRUE(F.btnValidarDocumento->isVisible());
            EXPECT_FALSE(F.grDadosEmpresa->isEnabled());
            // The customer's CNPJ: the company is that person.
            Valida(F, "44555666000181");
            // Once accepted, the document can no longer change under the data read for it: the
            // field is read-only and the button is gone.
            EXPECT_TRUE(F.edCNPJ->isReadOnly());
            EXPECT_FALSE(F.btnValidarDocumento->isVisible());
            EXPECT_TRUE(F.grDadosEmpresa->isEnabled());
            // The company takes the code of the person, 3, which is why the queries after the save
            // look for codempresa 3.
            EXPECT_EQ(F.edCodEmpresa->text(), "3");
            EXPECT_EQ(F.edNome->text(), "CONDOMÍNIO EDIFÍCIO AURORA");
            QTest::keyClicks(F.edNomeRelatorio, QStringLiteral("AURORA"));
            F.ActionGravar->trigger();
            // The form closes itself only when the save goes through. If it is still visible, the
            // last message shown to the user is printed as the reason.
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // The matrix code equals the company's own code, 3, so a company saved without another matrix
    // is its own. concat_ws leaves out nulls, so a missing value would shorten the text and fail
    // the comparison.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', e.nome, e.nomerelatorio, e.situacao, e.codmatriz) "
                                   "FROM gxr.vw_glb_empresa e WHERE e.codempresa = 3")),
              "CONDOMÍNIO EDIFÍCIO AURORA|AURORA|Ativa|3");
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_pessoa")), LsPessoas);
    // Its taxes are there to be set.
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.ctb_parametroimposto WHERE codempresa = 3")), "6");
}

// Follows a company unknown to the database from the lookup to the stored rows. The person,
// address, document, parameter and logo are gathered in the form first and reach the database
// together when it is saved.
TEST_F(TEmpresas, CNPJDesconhecidoVemDaConsultaEGravaTudoJunto)
{
    Entra();
    // Declared outside the form's function because the size is compared with the database and the
    // list after the form has closed.
    qsizetype LBytesLogo = 0;
    NaForma(
        [&](TFPCTB_empresa_cadastro &F) {
            Valida(F, "45723174000110");
            EXPECT_EQ(F.edNome->text(), "VIGIA SEGURANCA PATRIMONIAL LTDA");
            // The short name comes out equal to the legal name, the same fallback that the
            // ApelidoDaConsulta cases check.
            EXPECT_EQ(F.edApelido->text(), "VIGIA SEGURANCA PATRIMONIAL LTDA");
            EXPECT_EQ(F.FpEndereco->QPesquisa->RecordCount(), 1);
            // The row read on the next line must exist, so this one stops the test while the
            // address count above does not.
            ASSERT_EQ(F.FpDocumentos->QPesquisa->RecordCount(), 1);
            EXPECT_EQ(F.FpDocumentos->QPesquisa->FieldByName(QStringLiteral("CODDOCUMENTO")).AsInteger(), 16);
            // A parameter through its dialog, held until the company is saved.
            TPessoaTeste::NaJanela<TFGXR_Empresa_CadParam>(
                [](TFGXR_Empresa_CadParam &D) {
                    QTest::keyClicks(D.edParamNome, QStringLiteral("portasmtp"));
                    QTest::keyClicks(D.edParamValor, QStringLiteral("587"));
                    D.ActionGravar->trigger();
                },
                [&] { F.grParametro->AcaoIncluir->trigger(); });
            // Saving the dialog only puts the row in the form's dataset; a count of 1 here would
            // mean it had been sent before the company existed.
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_empresaparam WHERE paramvalor = '587'")), "0");
            // A logo, held like the parameter.
            QImage LLogo(40, 20, QImage::Format_RGB32);
            // A new QImage has undefined pixels, so it is filled before being encoded.
            LLogo.fill(Qt::darkBlue);
            QBuffer LBytes;
            LBytes.open(QIODevice::WriteOnly);
            LLogo.save(&LBytes, "PNG");
            // Bytes that are no image are refused by the return value, and the valid logo can
            // still be set right after.
            EXPECT_FALSE(F.edLogo->DefineImagem("não é imagem", QStringLiteral("x.txt")));
            ASSERT_TRUE(F.edLogo->DefineImagem(LBytes.data(), QStringLiteral("vigia.png")));
            // The length of the encoded PNG, not of the pixels: it has to match length(l.logo) in
            // the database and the size of the field in the list.
            LBytesLogo = LBytes.data().size();
            // The tab is found through the grid's parent page, so the picture does not depend on
            // the order of the tabs.
            F.pcDetalhes->setCurrentIndex(F.pcDetalhes->indexOf(F.grParametro->parentWidget()));
            Foto(F, "empresa-nova");
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    const QString LsCodigo = Banco(QStringLiteral("SELECT codempresa FROM gxr.vw_glb_empresa WHERE documento = '45.723.174/0001-10'"));
    // The code is joined to the next query and used to find the row in the list, so an empty one
    // must stop the test.
    ASSERT_FALSE(LsCodigo.isEmpty());
    // One text checks what the save wrote in several tables. The last piece is the file name
    // followed directly by the logo's length: a logo of 150 bytes would give "vigia.png150". The
    // parameter's name is matched in lower case, as it was typed.
    EXPECT_EQ(Banco("SELECT concat_ws('|', e.nome, e.apelido, e.end_cidade, e.end_estado, "
                    "(SELECT d.nrdocumento FROM gxr.glb_pessoadoc d WHERE d.codpessoa = e.codempresa AND d.coddocumento = 16), "
                    "(SELECT p.paramvalor FROM gxr.glb_empresaparam p WHERE p.codempresa = e.codempresa AND p.paramnome = 'portasmtp'), "
                    "(SELECT l.arquivoorigem || length(l.logo) FROM gxr.glb_empresalogo l WHERE l.codempresa = e.codempresa)) "
                    "FROM gxr.vw_glb_empresa e WHERE e.codempresa = " + LsCodigo),
              "VIGIA SEGURANCA PATRIMONIAL LTDA|VIGIA SEGURANCA PATRIMONIAL LTDA|Campinas|SP|80.11-1-01|587|vigia.png"
                  + QString::number(LBytesLogo));
    // "Carregar Logos" brings the logos into the list.
    Lista->ckCarregaLogo->setChecked(true);
    // Ticking the box does not reload the rows already listed; the filter is cleared and applied
    // again so that the new company and its logo are read. Only then can the company be found by
    // its code.
    Lista->ActionRemoverFiltro->trigger();
    Lista->ActionFiltrar->trigger();
    Foca(LsCodigo.toInt());
    EXPECT_EQ(Modulo->QPesquisa->FieldByName(QStringLiteral("LOGOTIPO")).AsBytes().size(), LBytesLogo);
    TPessoaTeste::Foto(*Lista, "empresas-lista");
}

// The save fails on a detail row, after the rest of the company is ready to be stored. Nothing may
// remain in the database, yet the form must keep what was typed, so that removing the one wrong
// row is enough to save again.
TEST_F(TEmpresas, LinhaRecusadaNaoDeixaEmpresaEMantemAsLinhas)
{
    Entra();
    const QString LsPessoas = Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_pessoa"));
    NaForma(
        [&](TFPCTB_empresa_cadastro &F) {
            Valida(F, "45723174000110");
            // This address is added beside the one brought by the lookup; its city is not
            // registered, and that is what the server refuses.
            F.FpEndereco->Adicionar(QStringLiteral("RUA X"), QStringLiteral("1"), QString(), QStringLiteral("CENTRO"),
                                    QStringLiteral("SP"), QStringLiteral("CIDADE QUE NAO EXISTE"), QStringLiteral("01000-000"));
            TkvOracleDataSet &LParametros = *Modulo->QParametro;
            // The parameter goes straight into the dataset, without the dialog, since only the
            // company's save is under test here.
            LParametros.Append();
            LParametros.FieldByName(QStringLiteral("PARAMNOME")).SetValue(QStringLiteral("DIASLANCPLANTAO"));
            LParametros.FieldByName(QStringLiteral("PARAMVALOR")).SetValue(QStringLiteral("3"));
            LParametros.Post();
            F.ActionGravar->trigger();
            // A refused save leaves the form open; the rest of the test works on it, so it stops
            // here if the form has closed.
            ASSERT_TRUE(F.isVisible());
            EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Cidade não encontrada: CIDADE QUE NAO EXISTE / SP."))
                << Roteiro.Ultima().sTexto.toStdString();
            // The person is the first thing a new company needs, so an unchanged count shows that
            // the failed save was undone as a whole.
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_pessoa")), LsPessoas);
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_empresaparam WHERE paramvalor = '3'")), "0");
            // Every typed row is still there; without the wrong address the save goes through.
            TkvOracleDataSet &LEnderecos = *F.FpEndereco->QPesquisa;
            // Two rows: the one from the lookup and the one with the unknown city.
            EXPECT_EQ(LEnderecos.RecordCount(), 2);
            // The rows must still count as unsent after the failure. Were they marked as sent, the
            // second save would skip them and the company would be stored without its address.
            EXPECT_TRUE(LEnderecos.UpdatesPending());
            EXPECT_EQ(F.FpDocumentos->QPesquisa->RecordCount(), 1);
            EXPECT_EQ(LParametros.RecordCount(), 1);
            // The cursor may be on either address after the failed save, and Delete acts on the
            // current row, so the wrong one is looked up by its city.
            for (LEnderecos.First(); !LEnderecos.Eof(); LEnderecos.Next())
                if (LEnderecos.FieldByName(QStringLiteral("END_CIDADE")).AsString() == QLatin1String("CIDADE QUE NAO EXISTE"))
                    break;
            LEnderecos.Delete();
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // The joins repeat the company for each pair of address and parameter, hence the DISTINCT in
    // the counts. "1|1|3" means one company, one address and the parameter value 3: neither the
    // first attempt nor the removed row left anything.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', count(DISTINCT e.codempresa), count(DISTINCT a.item), "
                                   "string_agg(DISTINCT p.paramvalor, ','))"
                                   " FROM gxr.vw_glb_empresa e JOIN gxr.glb_pessoaendereco a ON a.codpessoa = e.codempresa"
                                   " JOIN gxr.glb_empresaparam p ON p.codempresa = e.codempresa"
                                   " WHERE e.documento = '45.723.174/0001-10'")),
              "1|1|3");
}

// Checks the same rules twice with a login that is not the maker's: first by calling the package
// directly, where the server must refuse, then in the form, where the locked fields and actions
// must agree with it.
TEST_F(TEmpresas, RegrasDoFabricanteNoServidorENaTela)
{
    Entra(QStringLiteral("joao"));
    // The list is taken by value, so the caller's own is left as it was, and the copy is returned
    // after the call.
    auto Chama = [this](const char *psMembro, QVariantList paValores) {
        TkvChamadaPacote::Executa(Sessao(), MembroPkgpessoa(psMembro), paValores);
        return paValores;
    };
    // Expects the call to fail with error 20201; another code or an accepted call fails the test.
    // The rollback runs in both cases, so that one attempt leaves nothing behind for the next.
    auto Recusa = [&](const char *psMembro, const QVariantList &paValores, const char *psTexto) {
        try {
            Chama(psMembro, paValores);
            ADD_FAILURE() << psTexto << ": not refused";
        } catch (const EkvErroBanco &E) {
            EXPECT_EQ(E.ErrorCode(), 20201) << psTexto;
        }
        Sessao().Rollback();
    };
    const QVariant N;
    // EMPRESACAD: action, code, situation, group, report name, complement, name, short name,
    // document, optant, correction.
    Recusa("EMPRESACAD", {"I", N, 51, 0, N, N, "NOVA LTDA", "NOVA", "45.723.174/0001-10", 190, 0}, "new company");
    // Apart from the situation, 54 where the accepted call further down has 51, the name and
    // document are the company's own, so the refusal can only come from the situation.
    Recusa("EMPRESACAD", {"U", 1, 54, 0, N, N, "Kova Serviços Gerais Ltda", "KOVA", "11.222.333/0001-81", 190, 0},
           "situation");
    // Here the situation is back to 51 and only the name differs: "Gerais" is left out.
    Recusa("EMPRESACAD", {"U", 1, 51, 0, N, N, "Kova Serviços Ltda", "KOVA", "11.222.333/0001-81", 190, 0}, "name");
    // A change to a parameter is addressed by its row id, which is read from the database first;
    // the insertion two calls below passes null in its place.
    const QString LsNaoPublico = Banco(QStringLiteral("SELECT rowid FROM gxr.glb_empresaparam WHERE paramnome = 'SPED_NIRE'"));
    Recusa("CADEMPRESAPARAMETRO", {"U", LsNaoPublico, 1, 0, "SPED_NIRE", "1"}, "non-public parameter");
    Recusa("CADEMPRESAPARAMETRO", {"I", N, 1, 0, "SPED_DATAARQUIVO", "2026-01-01"}, "new non-public parameter");
    // The rest of a company's data is an administrator's.
    Chama("EMPRESACAD", {"U", 1, 51, 0, "KOVA MATRIZ", N, "Kova Serviços Gerais Ltda", "KOVA", "11.222.333/0001-81", 190, 0});
    // Chama does not commit, and the form opened below works on this same company, so the accepted
    // change is made final first.
    Sessao().Commit();
    EXPECT_EQ(Banco(QStringLiteral("SELECT nomerelatorio FROM gxr.glb_empresa WHERE codempresa = 1")), "KOVA MATRIZ");

    // On screen: no new company; situation and name locked; a non-public parameter only shown,
    // a public one saved with the company.
    EXPECT_FALSE(Lista->ActionNovo->isEnabled());
    Foca(1);
    NaForma(
        [&](TFPCTB_empresa_cadastro &F) {
            EXPECT_FALSE(F.edSituacao->isEnabled());
            EXPECT_FALSE(F.edNome->isEnabled());
            EXPECT_TRUE(F.edApelido->isEnabled());
            TkvOracleDataSet &LParametros = *Modulo->QParametro;
            // The change action opens the row under the cursor, so the cursor is placed on the
            // non-public parameter first.
            for (LParametros.First(); !LParametros.Eof(); LParametros.Next())
                if (LParametros.FieldByName(QStringLiteral("PARAMNOME")).AsString() == QLatin1String("SPED_NIRE"))
                    break;
            TPessoaTeste::NaJanela<TFGXR_Empresa_CadParam>(
                [](TFGXR_Empresa_CadParam &D) {
                    // Although opened by the change action, the dialog comes up in consultation
                    // mode and without its save button, so it is left through the return action.
                    EXPECT_EQ(D.TipoAcao(), tacConsultar);
                    EXPECT_FALSE(D.cxButtonGravar->isVisible());
                    D.ActionRetornar->trigger();
                },
                [&] { F.grParametro->AcaoAlterar->trigger(); });
            TPessoaTeste::NaJanela<TFGXR_Empresa_CadParam>(
                [](TFGXR_Empresa_CadParam &D) {
                    // This login cannot choose whether the parameter is public; the query at the
                    // end finds conspublico 1 for it.
                    EXPECT_FALSE(D.edConsPublico->isEnabled());
                    QTest::keyClicks(D.edParamNome, QStringLiteral("DIASLANCPLANTAO_RH"));
                    QTest::keyClicks(D.edParamValor, QStringLiteral("5"));
                    D.ActionGravar->trigger();
                },
                [&] { F.grParametro->AcaoIncluir->trigger(); });
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', conspublico, paramvalor) FROM gxr.glb_empresaparam "
                                   "WHERE codempresa = 1 AND paramnome = 'DIASLANCPLANTAO_RH'")),
              "1|5");
}

// Unlike the parameters, a responsible is written by its own dialog, so the database is queried
// while the company's form is still open, and that form is then cancelled. The second half changes
// a company's name through the package and looks at the history this leaves.
TEST_F(TEmpresas, ResponsavelEHistoricoFiscal)
{
    Entra();
    Foca(1);
    NaForma(
        [&](TFPCTB_empresa_cadastro &F) {
            F.pcDetalhes->setCurrentIndex(0);
            EXPECT_EQ(Modulo->QResponsavel->RecordCount(), 1);
            TPessoaTeste::NaJanela<TkvFormEmpresaResponsavel>(
                [&](TkvFormEmpresaResponsavel &D) {
                    EXPECT_EQ(D.windowTitle(), "Incluindo responsável");
                    EXPECT_FALSE(D.btnExcluir->isVisible());
                    // A known CPF makes that person the responsible; "Trocar documento" starts over.
                    QTest::keyClicks(D.edCPF, QStringLiteral("52998224725"));
                    // The same button has two uses: with a new CPF it looks the person up, and
                    // once one is found its caption changes and the next click clears the name and
                    // frees the CPF.
                    QTest::mouseClick(D.btnValidarDocumento, Qt::LeftButton);
                    EXPECT_EQ(D.edNome->text(), "CARLOS ALBERTO MENDES");
                    EXPECT_EQ(D.btnValidarDocumento->text(), "Trocar documento");
                    QTest::mouseClick(D.btnValidarDocumento, Qt::LeftButton);
                    EXPECT_TRUE(D.edNome->text().isEmpty());
                    EXPECT_TRUE(D.edCPF->isEnabled());
                    QTest::keyClicks(D.edCPF, QStringLiteral("11144477735"));
                    QTest::mouseClick(D.btnValidarDocumento, Qt::LeftButton);
                    // No registered person has this CPF, so the name is typed by hand.
                    QTest::keyClicks(D.edNome, QStringLiteral("MARTA SOUZA LIMA"));
                    QTest::keyClicks(D.edEmail, QStringLiteral("marta@kova.com.br"));
                    // Sets the key and not the text; the view shows 182 as CONTADOR in the query
                    // below.
                    D.edConsTpResponsab->SetEditValue(182);
                    TPessoaTeste::Foto(D, "empresa-responsavel");
                    QTest::mouseClick(D.btnGravar, Qt::LeftButton);
                    EXPECT_FALSE(D.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
                },
                [&] { F.grResponsavel->AcaoIncluir->trigger(); });
            // Committed by the dialog, whatever the company form does next.
            EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', r.v_nome, r.v_cpfcompleto, r.v_tpresponsabilidade, r.email) "
                                           "FROM gxr.vw_glb_empresarespons r WHERE r.codempresa = 1 AND r.constpresponsab = 182")),
                      "MARTA SOUZA LIMA|111.444.777-35|CONTADOR|marta@kova.com.br");
            // Removing a responsible asks first; the removal is committed by the dialog too.
            Roteiro.Responde(mrYes);
            TPessoaTeste::NaJanela<TkvFormEmpresaResponsavel>(
                [&](TkvFormEmpresaResponsavel &D) {
                    EXPECT_EQ(D.windowTitle(), "Excluir responsável");
                    EXPECT_FALSE(D.btnGravar->isVisible());
                    // Checked before the removal is confirmed: the row just included must be the
                    // current one, or the company's first responsible would be removed.
                    EXPECT_EQ(D.edNome->text(), "MARTA SOUZA LIMA");
                    QTest::mouseClick(D.btnExcluir, Qt::LeftButton);
                    EXPECT_FALSE(D.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
                },
                [&] { F.grResponsavel->AcaoExcluir->trigger(); });
            EXPECT_EQ(Roteiro.Ultima().sTituloJanela, "Excluir responsável");
            // Only the responsible that the company had at the start remains.
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_empresarespons WHERE codempresa = 1")), "1");
            F.pcDetalhes->setCurrentIndex(0);
            Foto(F, "empresa-edicao");
            F.ActionCancelar->trigger();
        },
        [&] { Lista->ActionAlterar->trigger(); });

    // A new name keeps the old one, with the address of then, in the fiscal history.
    QVariantList LaValores{"U", 2, 51, 0, QVariant(), QVariant(), "Kova Vigilância Ltda", "KOVA SEG",
                           "11.444.777/0001-61", 190, 0};
    // Company 2 keeps its document and changes only its name, so the history row has the old name
    // with the same document.
    TkvChamadaPacote::Executa(Sessao(), MembroPkgpessoa("EMPRESACAD"), LaValores);
    Sessao().Commit();
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', nome, documento, endereco) FROM gxr.vw_glb_pessoahistfiscal "
                                   "WHERE codpessoa = 2")).toStdString(),
              "Kova Segurança Ltda|11.444.777/0001-61|RUA BARÃO DE JAGUARA, 250 / CENTRO - Campinas / SP / 13015-001");
    // Viewing the company shows that history; nothing can change, the tabs can be browsed.
    Lista->ActionRemoverFiltro->trigger();
    // The name was changed behind the list's back, so the list is read again before the company is
    // looked for.
    Lista->ActionFiltrar->trigger();
    Foca(2);
    NaForma(
        [&](TFPCTB_empresa_cadastro &F) {
            EXPECT_TRUE(F.pcDetalhes->isTabVisible(F.pcDetalhes->indexOf(F.grHistFiscal->parentWidget())));
            EXPECT_EQ(Modulo->QHistFiscal->RecordCount(), 1);
            EXPECT_TRUE(F.grParametro->SomenteLeitura());
            // The tabs stay enabled so that they can be browsed; it is the grids inside them that
            // are read-only, while the company's data is disabled as a group.
            EXPECT_TRUE(F.pcDetalhes->isEnabled());
            EXPECT_FALSE(F.grDadosEmpresa->isEnabled());
            EXPECT_FALSE(F.cxButtonGravar->isVisible());
        },
        [&] { Lista->ActionConsultar->trigger(); });
}

// Sets two ways of saving side by side. Events, shareholder structures and partners are written by
// their dialogs and survive cancelling the form; a tax rate is held by the form and is lost with
// it. The form is opened twice, first cancelled and then saved, to show both outcomes for the
// rate.
TEST_F(TEmpresas, DetalhesDeEmpresaGravadaVaoNaHora)
{
    Entra();
    Foca(1);
    NaForma(
        [&](TFPCTB_empresa_cadastro &F) {
            // An accounting event: changed only, written by PKGCTB at once.
            F.pcDetalhes->setCurrentIndex(F.pcDetalhes->indexOf(F.grEvento->parentWidget()));
            ASSERT_EQ(Modulo->QEvento->RecordCount(), 4);
            TPessoaTeste::NaJanela<TFGXR_Empresa_CadEventoCtb>(
                [](TFGXR_Empresa_CadEventoCtb &D) {
                    EXPECT_FALSE(D.edEvento->text().isEmpty());
                    QTest::keyClicks(D.edDiaVencimento, QStringLiteral("10"));
                    D.edCodTipoDocumento->SetEditValue(2);
                    TPessoaTeste::Foto(D, "empresa-evento");
                    D.ActionGravar->trigger();
                },
                [&] { F.grEvento->AcaoAlterar->trigger(); });
            // The grid of events has no include action at all, so the pointer is null and must not
            // be triggered.
            EXPECT_EQ(F.grEvento->AcaoIncluir, nullptr);
            // A shareholder structure, then a partner of it.
            TPessoaTeste::NaJanela<TFPCTB_empresa_cadastroQuadroSocio>(
                [](TFPCTB_empresa_cadastroQuadroSocio &D) {
                    D.edDtAlteracao->SetData(QDate(2025, 3, 1));
                    D.ActionGravar->trigger();
                },
                [&] { F.grQuadro->AcaoIncluir->trigger(); });
            // A partner belongs to a structure, so the test goes on only if the structure just
            // saved is there.
            ASSERT_EQ(Modulo->QQuadro->RecordCount(), 1);
            TPessoaTeste::NaJanela<TFPCTB_empresa_cadastroSocio>(
                [](TFPCTB_empresa_cadastroSocio &D) {
                    // Code 4 is an existing person, whose name the last query returns.
                    D.edCodSocio->SetEditValue(4);
                    D.edPercCapital->setValue(62.5);
                    D.ActionGravar->trigger();
                },
                [&] { F.grSocio->AcaoIncluir->trigger(); });
            EXPECT_EQ(Modulo->QSocio->RecordCount(), 1);
            // A tax rate waits for the company's save: cancelled here, it is not stored.
            AlteraImposto(F, "ISS", 5);
            F.ActionCancelar->trigger();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // 605 is the code of the ISS row changed above. The count covers all companies, so "0" also
    // shows that no rate was set for this tax beforehand.
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.ctb_parametroimposto WHERE aliquotaret IS NOT NULL "
                                   "AND consimposto = 605")),
              "0");
    // The list still has company 1 selected, so the form opens on it again without a new search.
    NaForma(
        [&](TFPCTB_empresa_cadastro &F) {
            AlteraImposto(F, "ISS", 5);
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // The rate set as 5 is read back with four decimals, and it belongs to company 1.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', codempresa, aliquotaret) FROM gxr.ctb_parametroimposto "
                                   "WHERE aliquotaret IS NOT NULL AND consimposto = 605")),
              "1|5.0000");
    // Committed by their dialogs, though the company's form was cancelled.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', e.diavencimento, e.tipodocumento) FROM gxr.vw_ctb_parametroevento e "
                                   "WHERE e.codempresa = 1 AND e.diavencimento IS NOT NULL")),
              "10|GUIA DE RECOLHIMENTO");
    // The partner is reached through its structure's code, so this also shows that the two rows
    // were linked. The date set as 2025-03-01 reads 01/03/2025, and 62.5 comes back as 62.5000.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', to_char(q.dtalteracao, 'DD/MM/YYYY'), s.nome, s.ind, s.perccapital) "
                                   "FROM gxr.vw_glb_empresaquadro q JOIN gxr.vw_glb_empresaquadrosocio s ON s.codquadro = q.codquadro "
                                   "WHERE q.codempresa = 1")),
              "01/03/2025|CARLOS ALBERTO MENDES|PF|62.5000");
}

}  // namespace
